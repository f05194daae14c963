// The headless backend's screen: draws a render list into an RGBA image on the CPU, for
// screenshots and picture tests, and writes images as PNG files. Relies on FlattenToQuads (the
// quads every backend draws), the TextureStore and stb_image_write. Must never need a window, a
// GPU or any SDL/GL header.
#pragma once

#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/render_list.h"
#include "platform/render/textures.h"

namespace vx {

class SoftwareRasterizer {
 public:
  // The frame as a list.width x list.height image (row 0 is the top of the screen). Textures are
  // sampled bilinearly with clamped edges (a flat quad's texels count as white), multiplied by the
  // quad colour and blended source-over with straight alpha. A size outside 1..16384 gives an
  // empty image.
  Image Render(const RenderList& list, const TextureStore& textures, const FontAtlas* font);

 private:
  std::vector<QuadCmd> quads_;  // reused from frame to frame
};

// Writes image as an 8-bit RGBA PNG, replacing path only once the whole file is written.
// False with *error naming the path when the image is empty or the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string* error);

}  // namespace vx

// CPU-side images that sprites, glyphs and the render list refer to by TextureId. Textures are
// added at start-up (atlases, font) and never change afterwards, so a backend uploads each one
// once. Id 0 is always a 1 x 1 white image, used for untextured quads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_list.h"

namespace vx {

// 8-bit RGBA, rows top to bottom, not premultiplied.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class TextureStore {
 public:
  TextureStore();
  // Takes the image and returns its id. An empty image becomes a 1 x 1 white one.
  TextureId Add(Image image, std::string name = {});
  // The image of id; an unknown id gives the white image.
  const Image& Get(TextureId id) const;
  const std::string& Name(TextureId id) const;
  std::size_t Count() const { return images_.size(); }

 private:
  std::vector<Image> images_;
  std::vector<std::string> names_;
};

}  // namespace vx

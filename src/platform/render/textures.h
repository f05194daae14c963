// CPU-side images that sprites, glyphs and the render list refer to by TextureId. Textures are
// added at start-up (atlases, font) and now and then later (pictures drawn while playing); a
// texture's picture never changes, so a backend uploads each one once. A texture no longer needed
// is released: its picture is freed, its id is listed as released so that a backend frees its copy
// too, and the id is never given out again. Id 0 is always a 1 x 1 white image, used for
// untextured quads.
#pragma once

#include <cstdint>
#include <memory>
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
  // Shares the image with whoever else holds it (prepared content installed into many engines),
  // so its pixels exist once; null or empty becomes the white image.
  TextureId Add(std::shared_ptr<const Image> image, std::string name = {});
  // The image of id; an unknown id gives the white image.
  const Image& Get(TextureId id) const;
  const std::string& Name(TextureId id) const;
  std::size_t Count() const { return images_.size(); }
  // Frees the picture of id for good: the white image stands in for it from now on. Releasing id
  // 0, an unknown id or one already released does nothing.
  void Release(TextureId id);
  // The ids released so far, in the order they were released.
  const std::vector<TextureId>& Released() const { return released_; }

 private:
  std::vector<std::shared_ptr<const Image>> images_;
  std::vector<std::string> names_;
  std::vector<TextureId> released_;
};

}  // namespace vx

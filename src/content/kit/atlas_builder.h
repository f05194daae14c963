// AtlasBuilder and PackedAtlas: the drawn pictures of the content with their sprite size and
// pivot, each cut to the box of its visible pixels (transparent margins cost memory twice, in the
// page and in the GPU's copy), are packed onto shelves of a few large atlas pages (PackedAtlas, plain data that can be
// kept and installed into many engines); installing adds each page to a TextureStore once and
// registers one sprite per picture in the SpriteStore, so the renderer draws the merge field from a
// handful of textures. A page's pixels are shared by the atlas and every store it is installed in,
// never copied, and never change once packed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/render/textures.h"

namespace vx::content {

struct PackedAtlas {
  struct Placed {
    std::string name;
    std::size_t page = 0;
    Rect uv;  // within its page, as sprites keep it
    Vec2 size, pivot;
    Rect drawn{0, 0, 1, 1};  // the part of the picture on the page, as sprites keep it
  };
  std::vector<std::shared_ptr<const Image>> pages;
  std::vector<Placed> sprites;
};

class AtlasBuilder {
 public:
  explicit AtlasBuilder(int pageSize = 2048) : pageSize_(pageSize) {}

  // Queues a picture as sprite name: size in world units at scale 1, pivot 0..1 from the
  // bottom-left corner. Only its visible pixels and a transparent texel around them are kept, and
  // the sprite draws exactly the pixels the whole picture would. A picture larger than a page
  // throws std::invalid_argument.
  void Add(std::string name, Image image, Vec2 size, Vec2 pivot);

  // Packs the queued pictures, tallest first; full pages are square, the last one only as tall as
  // its pictures (textures that clamp at their edges may have any size). The builder is empty
  // afterwards.
  PackedAtlas Pack();

 private:
  struct Entry {
    std::string name;
    Image image;
    Vec2 size, pivot;
    Rect texels;  // the part of image the sprite shows, texels from its top-left corner
    Rect drawn;
  };
  int pageSize_;
  std::vector<Entry> entries_;
};

// Adds the pages (shared, not copied) as textures named pageName + "_" + index and their sprites;
// returns the sprites by name.
std::unordered_map<std::string, const Sprite*> InstallAtlas(const PackedAtlas& atlas, TextureStore& textures,
                                                            SpriteStore& sprites, const std::string& pageName);

}  // namespace vx::content

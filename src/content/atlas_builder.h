// AtlasBuilder: gathers the drawn pictures of the content with their sprite size and pivot, packs
// them onto shelves of a few large atlas pages, adds each page to the TextureStore once and
// registers one sprite per picture in the SpriteStore, so the renderer draws the merge field from
// a handful of textures. Relies on TextureStore and SpriteStore; it never changes a page after
// adding it and keeps no image once Finish has run.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/render/textures.h"

namespace vx::content {

class AtlasBuilder {
 public:
  explicit AtlasBuilder(int pageSize = 2048) : pageSize_(pageSize) {}

  // Queues a picture as sprite name: size in world units at scale 1, pivot 0..1 from the
  // bottom-left corner. A picture larger than a page throws std::invalid_argument.
  void Add(std::string name, Image image, Vec2 size, Vec2 pivot);

  // Packs the queued pictures (tallest first), adds the pages as textures named
  // pageName + "_" + index and returns the sprites by name. The builder is empty afterwards.
  std::unordered_map<std::string, const Sprite*> Finish(TextureStore& textures, SpriteStore& sprites,
                                                        const std::string& pageName);

  // How many pages the last Finish added.
  std::size_t LastPageCount() const { return lastPages_; }

 private:
  struct Entry {
    std::string name;
    Image image;
    Vec2 size, pivot;
  };
  int pageSize_;
  std::vector<Entry> entries_;
  std::size_t lastPages_ = 0;
};

}  // namespace vx::content

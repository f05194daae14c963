#include "content/kit/atlas_builder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace vx::content {

namespace {

struct Placement {
  std::size_t page = 0;
  int x = 0, y = 0;
};

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

void AtlasBuilder::Add(std::string name, Image image, Vec2 size, Vec2 pivot) {
  if (image.width > pageSize_ || image.height > pageSize_ || image.width <= 0 || image.height <= 0)
    throw std::invalid_argument("atlas picture \"" + name + "\" does not fit a page");
  entries_.push_back({std::move(name), std::move(image), size, pivot});
}

PackedAtlas AtlasBuilder::Pack() {
  PackedAtlas out;
  if (entries_.empty()) return out;
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries_[a].image.height > entries_[b].image.height; });

  // Shelves: left to right along a shelf as tall as its first (tallest) picture, shelves top to bottom.
  std::vector<Placement> placements(entries_.size());
  std::vector<int> pageHeights{0};
  int x = 0, shelfY = 0, shelfHeight = 0;
  for (std::size_t index : order) {
    const Image& img = entries_[index].image;
    if (x + img.width > pageSize_) {
      shelfY += shelfHeight;
      x = shelfHeight = 0;
    }
    if (shelfY + img.height > pageSize_) {
      pageHeights.push_back(0);
      x = shelfY = shelfHeight = 0;
    }
    placements[index] = {pageHeights.size() - 1, x, shelfY};
    x += img.width;
    shelfHeight = std::max(shelfHeight, img.height);
    pageHeights.back() = std::max(pageHeights.back(), shelfY + img.height);
  }

  std::vector<Image> pages(pageHeights.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Image& page = pages[i];
    page.width = pageSize_;
    page.height = i + 1 < pages.size() ? pageSize_ : std::min(pageSize_, NextPowerOfTwo(pageHeights[i]));
    page.rgba.assign(std::size_t(page.width) * page.height * 4, 0);
  }
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const Entry& e = entries_[index];
    const Placement& at = placements[index];
    Image& page = pages[at.page];
    for (int row = 0; row < e.image.height; ++row)
      std::memcpy(&page.rgba[(std::size_t(at.y + row) * page.width + at.x) * 4],
                  &e.image.rgba[std::size_t(row) * e.image.width * 4], std::size_t(e.image.width) * 4);
    const float w = float(page.width), h = float(page.height);
    out.sprites.push_back({e.name, at.page,
                           Rect{float(at.x) / w, float(at.y) / h, float(e.image.width) / w, float(e.image.height) / h},
                           e.size, e.pivot});
  }
  for (Image& page : pages) out.pages.push_back(std::make_shared<const Image>(std::move(page)));
  entries_.clear();
  return out;
}

std::unordered_map<std::string, const Sprite*> InstallAtlas(const PackedAtlas& atlas, TextureStore& textures,
                                                            SpriteStore& sprites, const std::string& pageName) {
  std::vector<TextureId> ids;
  for (std::size_t i = 0; i < atlas.pages.size(); ++i)
    ids.push_back(textures.Add(atlas.pages[i], pageName + "_" + std::to_string(i)));
  std::unordered_map<std::string, const Sprite*> out;
  for (const PackedAtlas::Placed& p : atlas.sprites)
    out[p.name] = sprites.Add(Sprite{p.name, ids[p.page], p.uv, p.size, p.pivot});
  return out;
}

}  // namespace vx::content

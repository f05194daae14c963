/*
 * Packs queued pictures onto shared texture pages and returns sprites that point into them. Finish
 * first assigns each picture a page and position, then copies the pixels, and last registers pages
 * and sprites. Placing and copying are separate passes because the last page's height is known
 * only once everything is placed. Placements are indexed like entries_, not in sorted order, so
 * the later passes walk entries_ directly.
 */
#include "content/atlas_builder.h"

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
  // Finish relies on this check: a picture that passes it fits on a fresh page, so the packing
  // loop needs no failure path.
  if (image.width > pageSize_ || image.height > pageSize_ || image.width <= 0 || image.height <= 0)
    throw std::invalid_argument("atlas picture \"" + name + "\" does not fit a page");
  entries_.push_back({std::move(name), std::move(image), size, pivot});
}

std::unordered_map<std::string, const Sprite*> AtlasBuilder::Finish(TextureStore& textures, SpriteStore& sprites,
                                                                    const std::string& pageName) {
  lastPages_ = 0;
  if (entries_.empty()) return {};
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices leaves the entries in place; the stable sort keeps equal heights in the order
  // they were added.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries_[a].image.height > entries_[b].image.height; });

  // Shelves: left to right along a shelf as tall as its first (tallest) picture, shelves top to bottom.
  std::vector<Placement> placements(entries_.size());
  std::vector<int> pageHeights{0};
  int x = 0, shelfY = 0, shelfHeight = 0;
  for (std::size_t index : order) {
    const Image& img = entries_[index].image;
    // With 2048-pixel pages and pictures 1000, 1000 and 100 wide, the third would end at 2100, so
    // it opens a new shelf.
    if (x + img.width > pageSize_) {
      shelfY += shelfHeight;
      x = shelfHeight = 0;
    }
    // Only the first picture of a shelf can trip this, since those after it are no taller.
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
    // Full pages stay square; the last one is only as tall as it needs (a power of two).
    pages[i].width = pageSize_;
    // A last page filled to 600 rows becomes 1024 high; min caps the result when the page size is
    // not a power of two.
    pages[i].height = i + 1 < pages.size() ? pageSize_ : std::min(pageSize_, NextPowerOfTwo(pageHeights[i]));
    pages[i].rgba.assign(std::size_t(pages[i].width) * pages[i].height * 4, 0);
  }
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const Image& img = entries_[index].image;
    Image& page = pages[placements[index].page];
    for (int row = 0; row < img.height; ++row)
      std::memcpy(&page.rgba[(std::size_t(placements[index].y + row) * page.width + placements[index].x) * 4],
                  &img.rgba[std::size_t(row) * img.width * 4], std::size_t(img.width) * 4);
  }

  std::vector<TextureId> ids;
  std::vector<Vec2> pageSizes;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Noted before the move below gives the page away, because the sprite rectangles are fractions
    // of these sizes.
    pageSizes.push_back({float(pages[i].width), float(pages[i].height)});
    ids.push_back(textures.Add(std::move(pages[i]), pageName + "_" + std::to_string(i)));
  }
  std::unordered_map<std::string, const Sprite*> out;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const Entry& e = entries_[index];
    const Placement& at = placements[index];
    const Vec2 pageSize = pageSizes[at.page];
    Sprite sprite{e.name, ids[at.page],
                  Rect{float(at.x) / pageSize.x, float(at.y) / pageSize.y, float(e.image.width) / pageSize.x,
                       float(e.image.height) / pageSize.y},
                  e.size, e.pivot};
    // If a name was queued twice, the map keeps the later sprite.
    out[e.name] = sprites.Add(std::move(sprite));
  }
  lastPages_ = pages.size();
  entries_.clear();
  return out;
}

}  // namespace vx::content

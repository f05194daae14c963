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

struct Cut {
  Rect texels;  // of the cut picture, from its top-left corner
  Rect drawn;   // of the whole picture, from its bottom-left corner
};

// Cuts image to the box of its pixels with alpha above 0 grown by a transparent texel on every
// side that has one, and returns the part of the cut image the sprite shows and which part of the
// picture that is. Filtering in the outer half of a kept transparent texel reads the texel beyond
// it, another picture's now, so the part shown stops half a texel inside; in the whole picture
// those pixels read only transparent texels and drew nothing either. A picture without a visible
// pixel is kept whole.
Cut TrimToVisible(Image& image) {
  const float w = float(image.width), h = float(image.height);
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.rgba[(std::size_t(y) * image.width + x) * 4 + 3] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {{0, 0, w, h}, {0, 0, 1, 1}};
  // Half a texel in from each side that keeps a transparent texel.
  const float left = x0 > 0 ? 0.5f : 0, top = y0 > 0 ? 0.5f : 0;
  const float right = x1 + 1 < image.width ? 0.5f : 0, bottom = y1 + 1 < image.height ? 0.5f : 0;
  x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0);
  x1 = std::min(x1 + 1, image.width - 1), y1 = std::min(y1 + 1, image.height - 1);
  const float keptW = float(x1 - x0 + 1), keptH = float(y1 - y0 + 1);
  const Cut cut{{left, top, keptW - left - right, keptH - top - bottom},
                {(float(x0) + left) / w, (h - float(y1 + 1) + bottom) / h, (keptW - left - right) / w,
                 (keptH - top - bottom) / h}};
  Image kept{x1 - x0 + 1, y1 - y0 + 1, {}};
  kept.rgba.resize(std::size_t(kept.width) * kept.height * 4);
  for (int row = 0; row < kept.height; ++row)
    std::memcpy(&kept.rgba[std::size_t(row) * kept.width * 4],
                &image.rgba[(std::size_t(y0 + row) * image.width + x0) * 4], std::size_t(kept.width) * 4);
  image = std::move(kept);
  return cut;
}

}  // namespace

void AtlasBuilder::Add(std::string name, Image image, Vec2 size, Vec2 pivot) {
  if (image.width > pageSize_ || image.height > pageSize_ || image.width <= 0 || image.height <= 0)
    throw std::invalid_argument("atlas picture \"" + name + "\" does not fit a page");
  const Cut cut = TrimToVisible(image);
  entries_.push_back({std::move(name), std::move(image), size, pivot, cut.texels, cut.drawn});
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
    page.height = i + 1 < pages.size() ? pageSize_ : pageHeights[i];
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
    out.sprites.push_back(
        {e.name, at.page,
         Rect{(float(at.x) + e.texels.x) / w, (float(at.y) + e.texels.y) / h, e.texels.w / w, e.texels.h / h}, e.size,
         e.pivot, e.drawn});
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
    out[p.name] = sprites.Add(Sprite{p.name, ids[p.page], p.uv, p.size, p.pivot, p.drawn});
  return out;
}

}  // namespace vx::content

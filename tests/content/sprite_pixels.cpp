/*
 * Rebuilds a sprite's untrimmed picture from its atlas page and averages it down to 256 numbers
 * that tests can compare. Both ThumbnailOf overloads end in ThumbnailOfCell: one goes through
 * CellOf, the other wraps a plain image as a cell at offset 0. Colours stay multiplied by alpha in
 * a thumbnail, and MeanColour divides that out again.
 */
#include "sprite_pixels.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vx::testing {

Cell CellOf(const TextureStore& textures, const Sprite& sprite) {
  const Image& page = textures.Get(sprite.texture);
  const float pw = float(page.width), ph = float(page.height);
  // drawn is the kept part as a fraction of the whole: 30 kept pixels at drawn.w 0.75 give w = 40.
  // Neither drawn.w nor drawn.h may be 0.
  const int w = int(std::lround(sprite.uv.w * pw / sprite.drawn.w));
  const int h = int(std::lround(sprite.uv.h * ph / sprite.drawn.h));
  // Whole-picture pixel (x, y) is page pixel (x + dx, y + dy).
  const int dx = int(std::lround(sprite.uv.x * pw - sprite.drawn.x * float(w)));
  // drawn.y counts from the bottom, page rows from the top: drawn.y 0.25 with drawn.h 0.5 leaves a
  // quarter of the height blank above.
  const int dy = int(std::lround(sprite.uv.y * ph - (1 - sprite.drawn.y - sprite.drawn.h) * float(h)));
  const int keptX0 = int(std::floor(sprite.uv.x * pw)), keptX1 = int(std::ceil((sprite.uv.x + sprite.uv.w) * pw));
  const int keptY0 = int(std::floor(sprite.uv.y * ph)), keptY1 = int(std::ceil((sprite.uv.y + sprite.uv.h) * ph));
  Image whole{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int px = x + dx, py = y + dy;
      // Keeps neighbours on the page out of the trimmed margin; skipped pixels keep their zero
      // bytes.
      if (px < keptX0 || px >= keptX1 || py < keptY0 || py >= keptY1) continue;
      std::copy_n(&page.rgba[(std::size_t(py) * page.width + std::size_t(px)) * 4], 4,
                  &whole.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]);
    }
  return {std::move(whole), 0, 0, w, h};
}

namespace {

Thumbnail ThumbnailOfCell(const Cell& cell) {
  Thumbnail t{};
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x) {
      const std::uint8_t* p = cell.At(x, y);
      const float a = p[3] / 255.0f;
      float* out = &t[(std::size_t(y * 8 / cell.h) * 8 + std::size_t(x * 8 / cell.w)) * 4];
      for (int c = 0; c < 3; ++c) out[c] += p[c] / 255.0f * a;
      out[3] += a;
    }
  // The mean pixel count per cell: 40 x 40 pixels give 1600 / 64 = 25.
  for (float& v : t) v /= float(cell.w * cell.h) / 64.0f;
  return t;
}

}  // namespace

Thumbnail ThumbnailOf(const TextureStore& textures, const Sprite& sprite) {
  return ThumbnailOfCell(CellOf(textures, sprite));
}

Thumbnail ThumbnailOf(const Image& picture) {
  return ThumbnailOfCell(Cell{picture, 0, 0, picture.width, picture.height});
}

Color MeanColour(const Thumbnail& t) {
  float sum[4] = {};
  for (std::size_t i = 0; i < t.size(); ++i) sum[i % 4] += t[i];
  if (sum[3] <= 0) return {0, 0, 0, 0};
  return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] / 64};
}

float Difference(const Thumbnail& a, const Thumbnail& b) {
  float sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / float(a.size());
}

}  // namespace vx::testing

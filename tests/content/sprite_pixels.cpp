#include "sprite_pixels.h"

#include <cmath>

namespace vx::testing {

Cell CellOf(const TextureStore& textures, const Sprite& sprite) {
  const Image& page = textures.Get(sprite.texture);
  return {page, int(std::lround(sprite.uv.x * float(page.width))), int(std::lround(sprite.uv.y * float(page.height))),
          int(std::lround(sprite.uv.w * float(page.width))), int(std::lround(sprite.uv.h * float(page.height)))};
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

/*
 * Draws small RGBA pictures by stacking shapes on a transparent square. Most shapes are signed
 * distance functions that Paint samples at pixel centres, turns into coverage and blends over what
 * is already there, so later shapes cover earlier ones. The spark skips the distance step and
 * blends its own falloff.
 */
#include "app/demo/demo_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vx::demo {

namespace {

// Coverage of a signed distance (pixels, negative inside) with a one-pixel soft edge.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

// Source-over blending with straight alpha: the mixed colour is divided by the resulting alpha.
// Opaque white at coverage 0.5 on an empty pixel therefore stores 255, 255, 255 with alpha 128,
// not grey.
void Blend(Image& img, int x, int y, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
  const float dstA = p[3] / 255.0f;
  const float outA = a + dstA * (1 - a);
  const float src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    const float dst = p[i] / 255.0f;
    const float v = outA > 0 ? (src[i] * a + dst * dstA * (1 - a)) / outA : 0;
    p[i] = std::uint8_t(std::lround(Clamp01(v) * 255));
  }
  p[3] = std::uint8_t(std::lround(Clamp01(outA) * 255));
}

// Paints every pixel with the coverage that distance(x, y) gives.
void Paint(Image& img, Color c, const std::function<float(float, float)>& distance) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) Blend(img, x, y, c, Coverage(distance(x + 0.5f, y + 0.5f)));
}

Image Blank(int size) { return Image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)}; }

// Signed distance to a square of half side half with rounded corners. With half 10 and radius 2, a
// point 12 right of the centre gives qx = 4 and qy = -8, so 4 + 0 - 2 = 2 pixels outside.
float RoundedBox(float px, float py, float cx, float cy, float half, float radius) {
  const float qx = std::fabs(px - cx) - (half - radius), qy = std::fabs(py - cy) - (half - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Zero on the outline but only approximate elsewhere: with rx 10 and ry 5, a point 12 to the right
// gives 0.2 * 5 = 1 although it lies 2 pixels out. Both radii must be above zero.
float Ellipse(float px, float py, float cx, float cy, float rx, float ry) {
  const float dx = (px - cx) / rx, dy = (py - cy) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}

}  // namespace

Image TileImage(int size, Color fill, Color border) {
  Image img = Blank(size);
  const float c = size * 0.5f;
  // The border is a full shape, and the smaller fill painted over it leaves only a rim: at size
  // 128 the half sides are 63 and 53.76.
  Paint(img, border, [&](float x, float y) { return RoundedBox(x, y, c, c, c - 1, size * 0.18f); });
  Paint(img, fill, [&](float x, float y) { return RoundedBox(x, y, c, c, c - size * 0.08f, size * 0.13f); });
  return img;
}

Image BlobImage(int size, Color body, float squash, bool blink) {
  Image img = Blank(size);
  const float c = size * 0.5f;
  const float rx = size * 0.36f * (1 + 0.15f * squash), ry = size * 0.36f * (1 - 0.15f * squash);
  const float cy = size * 0.9f - ry;  // feet stay on the ground line (image rows grow downwards)
  const Color shade{body.r * 0.6f, body.g * 0.6f, body.b * 0.6f, 1};
  // The shade is slightly larger and 2 pixels lower than the body, so it shows as a dark rim that
  // is thickest underneath.
  Paint(img, shade, [&](float x, float y) { return Ellipse(x, y, c, cy + 2, rx, ry); });
  Paint(img, body, [&](float x, float y) { return Ellipse(x, y, c, cy, rx - 1.5f, ry - 1.5f); });
  const float eyeY = cy - ry * 0.25f, eyeDx = rx * 0.38f, eyeR = size * 0.07f;
  for (float side : {-1.0f, 1.0f}) {
    const float ex = c + side * eyeDx;
    if (blink) {
      Paint(img, Color::Black(), [&](float x, float y) { return Ellipse(x, y, ex, eyeY, eyeR, eyeR * 0.25f); });
      continue;
    }
    Paint(img, Color::White(), [&](float x, float y) { return Ellipse(x, y, ex, eyeY, eyeR, eyeR * 1.2f); });
    Paint(img, Color::Black(), [&](float x, float y) { return Ellipse(x, y, ex, eyeY + eyeR * 0.2f, eyeR * 0.5f, eyeR * 0.6f); });
  }
  return img;
}

Image SparkImage(int size) {
  Image img = Blank(size);
  const float c = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      // Squared falloff: full at the centre, 0.25 halfway out, and nothing from the radius on,
      // which keeps the corners empty.
      Blend(img, x, y, Color{1, 0.95f, 0.6f, 1}, Clamp01(1 - d) * Clamp01(1 - d));
    }
  return img;
}

}  // namespace vx::demo

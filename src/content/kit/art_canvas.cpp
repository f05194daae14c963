#include "content/kit/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vx::content {

namespace {

// Stretches of empty or solid pixels are skipped by this part of the distance the shape claims;
// the rest allows for distances that are only close to exact (ellipses, spirals, squashed frames).
constexpr float kSkipFraction = 0.8f;

}  // namespace

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Shade(Color c, float factor) {
  if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  return Mix(c, {1, 1, 1, c.a}, std::min(factor - 1, 1.0f));
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

ArtCanvas::ArtCanvas(int width, int height, Color matte) {
  image_.width = width;
  image_.height = height;
  image_.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  const std::uint8_t rgb[3] = {std::uint8_t(Clamp01(matte.r) * 255.0f + 0.5f),
                               std::uint8_t(Clamp01(matte.g) * 255.0f + 0.5f),
                               std::uint8_t(Clamp01(matte.b) * 255.0f + 0.5f)};
  for (std::size_t i = 0; i < image_.rgba.size(); i += 4) {
    image_.rgba[i] = rgb[0], image_.rgba[i + 1] = rgb[1], image_.rgba[i + 2] = rgb[2], image_.rgba[i + 3] = 0;
  }
}

void ArtCanvas::SetTransform(const Affine2& shapeToPixel) {
  toPixel_ = shapeToPixel;
  toShape_ = shapeToPixel.Inverse();
  pixelsPerUnit_ = std::sqrt(std::fabs(shapeToPixel.a * shapeToPixel.d - shapeToPixel.b * shapeToPixel.c));
}

inline void ArtCanvas::Blend(int x, int y, Color c, float alpha) {
  // A shape with no inside left (an outline as wide as the sprite) has no coverage: NaN paints
  // nothing, as 0 does.
  if (!(alpha > 0)) return;
  std::uint8_t* p = &image_.rgba[(std::size_t(y) * std::size_t(image_.width) + std::size_t(x)) * 4];
  const auto byte = [](float v) { return std::uint8_t(Clamp01(v) * 255.0f + 0.5f); };
  if (p[3] == 0 || alpha >= 1) {  // nothing below shows through
    p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(alpha);
    return;
  }
  const float dstA = p[3] * (1.0f / 255.0f);
  const float outA = alpha + dstA * (1 - alpha);
  const float keep = dstA * (1 - alpha) * (1.0f / 255.0f), inverseOut = 1.0f / outA;
  p[0] = byte((c.r * alpha + p[0] * keep) * inverseOut);
  p[1] = byte((c.g * alpha + p[1] * keep) * inverseOut);
  p[2] = byte((c.b * alpha + p[2] * keep) * inverseOut);
  p[3] = byte(outA);
}

void ArtCanvas::Fill(const Sdf& shape, const Paint& paint) {
  const float edge = std::max(paint.edge, 1.0f);
  const float reach = paint.outlineWidth + 0.5f * edge + 0.5f;  // no pixel farther out than this is painted
  const Rect b = shape.Bounds();
  const float margin = reach / pixelsPerUnit_;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 corner : {Vec2{b.x - margin, b.y - margin}, Vec2{b.x + b.w + margin, b.y - margin},
                      Vec2{b.x - margin, b.y + b.h + margin}, Vec2{b.x + b.w + margin, b.y + b.h + margin}}) {
    const Vec2 p = toPixel_.Apply(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Held to the canvas before they become ints: an outline or shape of any size (a scene file's
  // 1e30) paints at most the whole canvas.
  const auto inside = [](float v, int low, int high) {
    return v > float(low) ? (v < float(high) ? int(v) : high) : low;
  };
  const int px0 = inside(std::floor(x0), 1, image_.width - 1), px1 = inside(std::ceil(x1), 1, image_.width - 1);
  const int py0 = inside(std::floor(y0), 1, image_.height - 1), py1 = inside(std::ceil(y1), 1, image_.height - 1);
  const float top = b.y + b.h, inverseHeight = 1.0f / std::max(b.h, 1e-6f), inverseEdge = 1.0f / edge;
  const auto coverage = [inverseEdge](float d) { return Clamp01(0.5f - d * inverseEdge); };

  // Pixels this deep inside are fully covered and unshaded: only their fill colour is needed.
  const float shadeReach = paint.shaded ? std::hypot(paint.shadeShift.x, paint.shadeShift.y) * pixelsPerUnit_ : 0;
  const float solidDepth = 0.5f * edge + shadeReach + 0.5f;
  const auto fillAt = [&](Vec2 q) {
    return paint.gradient ? Mix(paint.fill, paint.fillBottom, Clamp01((top - q.y) * inverseHeight)) : paint.fill;
  };
  const Vec2 step{toShape_.a, toShape_.b};  // one pixel to the right, in shape space

  // The shade reads the distance at the pixel the shade shift leads to. When that pixel lies in
  // a lower row, the rows are painted bottom up and each pixel's distance is kept, so the shade
  // costs no second look at the shape: a pixel skipped as empty counts as far outside, one filled
  // in a solid run as deep inside. The shift is rounded to whole pixels for that.
  const Vec2 shiftPixels = toPixel_.ApplyVector(paint.shadeShift);
  const int shiftX = int(std::lround(shiftPixels.x)), shiftY = int(std::lround(shiftPixels.y));
  const bool kept = paint.shaded && shiftY > 0;
  const int boxWidth = std::max(px1 - px0, 0), boxHeight = std::max(py1 - py0, 0);
  constexpr float kFarOutside = 1e6f, kDeepInside = -1e6f;
  if (kept) distances_.assign(std::size_t(boxWidth) * std::size_t(boxHeight), kFarOutside);
  const auto keep = [&](int x, int y, float d) {
    if (kept) distances_[std::size_t(y - py0) * std::size_t(boxWidth) + std::size_t(x - px0)] = d;
  };
  const auto shiftedDistance = [&](int x, int y, Vec2 q) {
    const int sx = x + shiftX, sy = y + shiftY;
    if (!kept || sx < 0 || sy < 0 || sx >= image_.width || sy >= image_.height)
      return shape(q + paint.shadeShift) * pixelsPerUnit_;
    if (sx < px0 || sx >= px1 || sy >= py1) return kFarOutside;  // beyond the reach of the shape
    return distances_[std::size_t(sy - py0) * std::size_t(boxWidth) + std::size_t(sx - px0)];
  };

  for (int row = 0; row < boxHeight; ++row) {
    const int y = kept ? py1 - 1 - row : py0 + row;
    for (int x = px0; x < px1; ++x) {
      const Vec2 q = toShape_.Apply({float(x) + 0.5f, float(y) + 0.5f});
      // Outside the bounds by more than the reach: no need to ask the shape.
      const float beyond = DistanceOutside(b, q) * pixelsPerUnit_;
      if (beyond > reach) {
        x += int((beyond - reach) * kSkipFraction);
        continue;
      }
      const float d = shape(q) * pixelsPerUnit_;
      keep(x, y, d);
      const float outer = coverage(d - paint.outlineWidth);
      if (outer <= 0) {
        const float gap = d - reach;
        if (gap > 2) x += int(gap * kSkipFraction);
        continue;
      }
      if (d < -solidDepth) {  // this pixel and a run after it lie wholly inside
        const int run = std::min(int((-d - solidDepth) * kSkipFraction), px1 - 1 - x);
        Vec2 at = q;
        for (int k = 0; k <= run; ++k, at = at + step) {
          const Color fill = fillAt(at);
          Blend(x + k, y, fill, fill.a * paint.opacity);
          if (k > 0) keep(x + k, y, kDeepInside);
        }
        x += run;
        continue;
      }
      const float inner = paint.outlineWidth > 0 ? coverage(d) : outer;
      Color fill = fillAt(q);
      if (paint.shaded && inner > 0) {
        const float amount = Clamp01(0.5f + shiftedDistance(x, y, q)) * paint.shade.a;
        fill = Mix(fill, WithAlpha(paint.shade, fill.a), amount);
      }
      const Color colour = inner >= outer ? fill : Mix(paint.outline, fill, inner / outer);
      Blend(x, y, colour, outer * colour.a * paint.opacity);
    }
  }
}

}  // namespace vx::content

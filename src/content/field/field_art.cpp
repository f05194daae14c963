#include "content/field/field_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

// Tiles are laid out on a 128-pixel square, centre (64, 64), y up; the tint comes from PlaceObj.
constexpr float kTileDesign = 128;

// A small fixed sequence of pseudo-random numbers in [0, 1), so the texture is the same every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
  }

 private:
  std::uint32_t state_;
};

void SetDesignTransform(ArtCanvas& canvas, int pixels, float design) {
  const float s = float(pixels) / design;
  canvas.SetTransform({s, 0, 0, -s, 0, float(pixels)});
}

}  // namespace

Image DrawFloorTile(TileStyle style, int pixels) {
  ArtCanvas canvas(pixels, pixels, {0.8f, 0.82f, 0.88f, 1});
  SetDesignTransform(canvas, pixels, kTileDesign);
  const Sdf tile = RoundedBox({64, 64}, {59, 59}, 22);
  Paint base;
  base.fill = {0.97f, 0.97f, 1.0f, 1};
  base.gradient = true;
  base.fillBottom = {0.84f, 0.86f, 0.91f, 1};
  base.shaded = true;
  base.shade = {0.7f, 0.72f, 0.8f, 0.9f};
  base.shadeShift = {0, -7};
  canvas.Fill(tile, base);
  // A soft inner face, a little lighter, gives the tile a bevel.
  Paint face = Flat({1, 1, 1, 0.35f});
  face.edge = 10;
  canvas.Fill(RoundedBox({64, 67}, {46, 44}, 16), face);
  const Sdf inside = Grow(tile, -5);
  switch (style) {
    case TileStyle::Striped:
      for (int i = -3; i <= 3; ++i) {
        const float o = 28.0f * float(i);
        canvas.Fill(Intersect(inside, Capsule({o - 60, 4}, {o + 60, 124}, 4.5f)), Color{0.55f, 0.6f, 0.72f, 0.09f});
      }
      break;
    case TileStyle::Speckled: {
      Scatter random(7);
      for (int i = 0; i < 26; ++i) {
        const Vec2 at{14 + 100 * random.Next(), 14 + 100 * random.Next()};
        canvas.Fill(Circle(at, 1.6f + 2.4f * random.Next()), Color{0.5f, 0.55f, 0.68f, 0.12f});
      }
      break;
    }
    default:
      canvas.Fill(Arc({64, 64}, 34, 135, 28, 2.2f), Color{1, 1, 1, 0.4f});  // a faint glint
      break;
  }
  return canvas.Take();
}

Image DrawLitCue(int pixels) {
  ArtCanvas canvas(pixels, pixels, {0.1f, 0.1f, 0.2f, 0});
  SetDesignTransform(canvas, pixels, kTileDesign);
  // Dark outside and white inside, so the frame reads on a light or a dark tile colour.
  const Sdf outer = RoundedBox({64, 64}, {61, 61}, 24);
  canvas.Fill(Subtract(outer, Grow(outer, -12)), Color{0.1f, 0.1f, 0.2f, 0.9f});
  canvas.Fill(Subtract(Grow(outer, -3), Grow(outer, -9)), Color{1, 1, 1, 1});
  return canvas.Take();
}

Image DrawStunCue(int pixels) {
  ArtCanvas canvas(pixels, pixels, {0.1f, 0.1f, 0.25f, 0});
  SetDesignTransform(canvas, pixels, kTileDesign);
  const Sdf inside = RoundedBox({64, 64}, {55, 55}, 19);
  for (int i = -4; i <= 4; ++i) {
    const float o = 24.0f * float(i);
    canvas.Fill(Intersect(inside, Capsule({o - 70, -6}, {o + 70, 134}, 5)), Color{0.1f, 0.1f, 0.25f, 0.55f});
  }
  return canvas.Take();
}

Image DrawCornerTile(TileStyle style, int pixels) {
  ArtCanvas canvas(pixels, pixels, {0.55f, 0.58f, 0.68f, 1});
  SetDesignTransform(canvas, pixels, 32);
  Paint stone;
  stone.fill = {1, 1, 1, 1};
  stone.gradient = true;
  stone.fillBottom = {0.78f, 0.8f, 0.88f, 1};
  stone.outlineWidth = 1.2f * float(pixels) / 32;
  stone.outline = {0.55f, 0.58f, 0.68f, 0.8f};
  if (style == TileStyle::Diamond) {
    canvas.Fill(Polygon({{16, 28}, {28, 16}, {16, 4}, {4, 16}}), stone);
    canvas.Fill(Polygon({{16, 25}, {22, 19}, {16, 16}, {10, 19}}), Color{1, 1, 1, 0.6f});
  } else {
    canvas.Fill(Circle({16, 16}, 10), stone);
    canvas.Fill(Circle({13, 19}, 3.5f), Color{1, 1, 1, 0.7f});
  }
  return canvas.Take();
}

Image DrawSpark(SparkShape shape, int pixels) {
  ArtCanvas canvas(pixels, pixels, Color::White());
  SetDesignTransform(canvas, pixels, 32);
  const float s = float(pixels) / 32;
  Paint halo = Flat({1, 1, 1, 0.7f});
  halo.edge = 16 * s;
  canvas.Fill(Circle({16, 16}, 7), halo);
  if (shape == SparkShape::Star) {
    Paint rays = Flat(Color::White());
    rays.edge = 1.5f * s;
    canvas.Fill(Star({16, 16}, 14, 3.2f, 4, 90), rays);
  } else {
    Paint core = Flat(Color::White());
    core.edge = 6 * s;
    canvas.Fill(Circle({16, 16}, 4), core);
  }
  return canvas.Take();
}

Image DrawBackdrop(const BackdropEntry& entry) {
  // As much wider than tall as the entry's size, so that wide windows show no edge.
  const int n = entry.pixels;
  const float w = float(n) * entry.size.x / entry.size.y;
  ArtCanvas canvas(std::max(1, int(std::lround(w))), n, entry.bottom);
  SetDesignTransform(canvas, n, float(n));
  Paint sky;
  sky.fill = entry.top;
  sky.gradient = true;
  sky.fillBottom = entry.bottom;
  // Wider than the image, so no left or right edge is ever anti-aliased into it.
  canvas.Fill(RoundedBox({w * 0.5f, float(n) * 0.5f}, {w, float(n) * 0.5f}, 0), sky);
  Scatter random(11);
  for (int i = 0; i < int(std::lround(float(entry.glows) * w / float(n))); ++i) {
    const Vec2 at{w * random.Next(), float(n) * (0.15f + 0.85f * random.Next())};
    const float radius = float(n) * (0.03f + 0.09f * random.Next());
    Paint light = Flat(WithAlpha(entry.glow, entry.glow.a * (0.25f + 0.5f * random.Next())));
    light.edge = radius * 1.6f;
    canvas.Fill(Circle(at, radius * 0.4f), light);
  }
  // Two low, soft hills of the bottom colour give the lower half some depth.
  Paint hill = Flat(WithAlpha(Shade(entry.bottom, 0.8f), 0.6f));
  hill.edge = float(n) * 0.02f;
  const float middle = (w - float(n)) * 0.5f;
  canvas.Fill(Ellipse({middle + float(n) * 0.2f, 0}, {float(n) * 0.55f, float(n) * 0.2f}), hill);
  canvas.Fill(Ellipse({middle + float(n) * 0.85f, float(n) * 0.02f}, {float(n) * 0.5f, float(n) * 0.16f}), hill);
  return canvas.Take();
}

}  // namespace vx::content

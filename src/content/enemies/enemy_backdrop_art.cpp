#include "content/enemies/enemy_backdrop_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/seamless_union.h"
#include "content/kit/sdf.h"
#include "platform/random.h"

namespace vx::content {

namespace {

// Backdrops are laid out on a 1000 x 1000 square, y up from the bottom edge.
constexpr float kDesign = 1000;

void UseDesignSpace(ArtCanvas& canvas, int pixels) {
  const float s = float(pixels) / kDesign;
  canvas.SetTransform({s, 0, 0, -s, 0, float(pixels)});
}

// A wider-than-the-image box from y0 to y1 (an image up to width design units wide), so no left or
// right edge is ever anti-aliased in.
Sdf Band(float y0, float y1, float width = kDesign) {
  return RoundedBox({width * 0.5f, (y0 + y1) * 0.5f}, {width, (y1 - y0) * 0.5f}, 0);
}

// A rolling ridge across width: overlapping ellipses centred on the baseline, heights between the
// two given.
Sdf Ridge(SeededRandom& random, float baseline, Vec2 halfWidths, Vec2 heights, float width) {
  std::vector<Sdf> hills;
  for (float x = -150; x < width + 150;) {
    const float w = random.Range(halfWidths.x, halfWidths.y);
    hills.push_back(Ellipse({x + w * 0.6f, baseline}, {w, random.Range(heights.x, heights.y)}));
    x += w * 1.1f;
  }
  return SeamlessUnion(hills, 4);
}

// ---- the themes' silhouettes, each standing with its foot at y = foot ----------------------

void Toadstool(ArtCanvas& canvas, float x, float foot, float height, Color c, Color glow) {
  const float capW = height * 0.55f, capH = height * 0.32f, top = foot + height;
  canvas.Fill(
      SeamlessUnion({Taper({x, foot - 40}, {x - height * 0.04f, top - capH * 0.6f}, height * 0.09f, height * 0.07f),
                     Intersect(Ellipse({x, top - capH}, {capW, capH}), Above(top - capH * 1.05f))},
                    3),
      Soft(c, 1.5f));
  for (int i = 0; i < 3; ++i)
    canvas.Fill(
        Circle({x - capW * 0.45f + capW * 0.45f * float(i), top - capH * (i == 1 ? 0.45f : 0.7f)}, capH * 0.11f),
        Soft(glow, 2.5f));
}

void Mesa(ArtCanvas& canvas, float x, float foot, float height, Color c, Color glow) {
  const float w = height * 0.6f;
  const Sdf rock = Grow(Polygon({{x - w, foot - 40},
                                 {x - w * 0.7f, foot + height},
                                 {x + w * 0.66f, foot + height},
                                 {x + w * 1.05f, foot - 40}}),
                        4);
  canvas.Fill(rock, Soft(c, 1.5f));
  for (float band : {0.35f, 0.62f})  // layers of the rock
    canvas.Fill(Intersect(rock, Band(foot + height * band - 3, foot + height * band + 3)), Soft(Shade(c, 0.82f), 1.5f));
  canvas.Fill(Intersect(rock, Band(foot + height - 2, foot + height + 10)), Soft(WithAlpha(glow, 0.35f), 2));
}

void Grave(ArtCanvas& canvas, float x, float foot, float height, Color c, Color) {
  if (height > 105) {  // a bare tree
    canvas.Fill(SeamlessUnion({Taper({x, foot - 40}, {x + 6, foot + height}, 14, 4),
                               Taper({x + 3, foot + height * 0.55f}, {x + height * 0.35f, foot + height * 0.85f}, 7, 2),
                               Taper({x + 4, foot + height * 0.7f}, {x - height * 0.3f, foot + height * 0.95f}, 6, 2),
                               Taper({x - height * 0.12f, foot + height * 0.85f},
                                     {x - height * 0.2f, foot + height * 1.08f}, 3, 1)},
                              3),
                Soft(c, 1.5f));
    return;
  }
  if (int(x) % 2)  // a cross
    canvas.Fill(SeamlessUnion({RoundedBox({x, foot + height * 0.5f}, {9, height * 0.5f + 20}, 3),
                               RoundedBox({x, foot + height * 0.72f}, {height * 0.3f, 8}, 3)},
                              3),
                Soft(c, 1.5f));
  else  // a headstone
    canvas.Fill(SeamlessUnion({RoundedBox({x, foot + height * 0.3f}, {height * 0.3f, height * 0.3f + 20}, 4),
                               Circle({x, foot + height * 0.6f}, height * 0.3f)},
                              3),
                Soft(c, 1.5f));
}

void Reeds(ArtCanvas& canvas, float x, float foot, float height, Color c, Color glow) {
  std::vector<Sdf> stalks;
  for (int i = -2; i <= 2; ++i) {
    const float lean = float(i) * height * 0.06f, h = height * (1 - 0.12f * float(i * i));
    const Vec2 tip{x + lean * 1.6f + float(i) * 12, foot + h};
    stalks.push_back(Capsule({x + float(i) * 10, foot - 40}, tip, 3.5f));
    if (i % 2 == 0) stalks.push_back(Capsule(tip - Vec2{lean * 0.1f, 50}, tip - Vec2{0, 12}, 9));
  }
  stalks.push_back(Ellipse({x + height * 0.35f, foot}, {height * 0.3f, height * 0.22f}));  // a bush beside them
  canvas.Fill(SeamlessUnion(stalks, 3), Soft(c, 1.5f));
  canvas.Fill(Circle({x + height * 0.3f, foot + height * 0.12f}, 5), Soft(glow, 3));
}

void Chimney(ArtCanvas& canvas, float x, float foot, float height, Color c, Color glow) {
  const float w = height * 0.09f + 10;
  canvas.Fill(SeamlessUnion({RoundedBox({x, foot + height * 0.5f - 20}, {w, height * 0.5f + 20}, 2),
                             RoundedBox({x, foot + height - 6}, {w + 8, 8}, 2),
                             RoundedBox({x + w * 3, foot + height * 0.18f}, {w * 3, height * 0.18f + 40}, 2)},
                            3),
              Soft(c, 1.5f));
  for (int i = 0; i < 3; ++i)  // lit windows of the low shed
    canvas.Fill(RoundedBox({x + w * (1.6f + 1.4f * float(i)), foot + height * 0.2f}, {w * 0.35f, w * 0.45f}, 2),
                Soft(glow, 2));
  for (int i = 0; i < 3; ++i)  // smoke
    canvas.Fill(Circle({x + 14 + 26 * float(i), foot + height + 40 + 55 * float(i)}, 26 + 12 * float(i)),
                Soft(WithAlpha(Mix(c, glow, 0.35f), 0.45f - 0.1f * float(i)), 30));
}

using PropDraw = void (*)(ArtCanvas&, float x, float foot, float height, Color c, Color glow);

PropDraw PropOf(LandscapeProps props) {
  static constexpr PropDraw kProps[] = {Toadstool, Mesa, Grave, Reeds, Chimney};
  return kProps[static_cast<int>(props)];
}

}  // namespace

Image DrawLandscape(const LandscapeEntry& e) {
  // The image is as much wider than tall as the entry's size: the middle square is the scene a
  // phone shows, the wings carry it on for wide windows.
  const float aspect = e.size.x / e.size.y;
  const int width = std::max(1, int(std::lround(float(e.pixels) * aspect)));
  ArtCanvas canvas(width, e.pixels, e.ground);
  UseDesignSpace(canvas, e.pixels);
  const float px = float(e.pixels) / kDesign;  // canvas pixels per design unit
  const float designWidth = kDesign * aspect;
  const float middle = (designWidth - kDesign) * 0.5f;  // where the phone's square begins
  const float horizon = e.horizon * kDesign;
  SeededRandom random(e.pixels + static_cast<std::uint64_t>(e.props) * 7919);

  canvas.Fill(Band(horizon - 60, kDesign + 10, designWidth), Gradient(e.skyTop, e.skyBottom));
  for (int i = 0; i < int(std::lround(float(e.sparkles) * aspect)); ++i) {
    const Vec2 at{random.Range(0.0f, designWidth), random.Range(horizon + 120, kDesign - 10)};
    canvas.Fill(Circle(at, random.Range(1.5f, 3.5f)),
                Soft(WithAlpha(e.sparkle, e.sparkle.a * random.Range(0.4f, 1.0f)), 2.5f));
  }
  if (e.sun.a > 0) {
    const Vec2 sun{middle + kDesign * 0.36f, horizon + 190};  // left of the enemy, low over the hills
    canvas.Fill(Circle(sun, 40), Soft(WithAlpha(e.sun, e.sun.a * 0.35f), 150 * px));
    canvas.Fill(Circle(sun, 30), Soft(e.sun, 2));
  }
  // A haze over the horizon sets the far hills back.
  canvas.Fill(Band(horizon - 20, horizon + 140, designWidth), Soft(WithAlpha(e.skyBottom, 0.5f), 90 * px));
  canvas.Fill(Ridge(random, horizon + 60, {150, 230}, {40, 100}, designWidth), Soft(e.farHills, 2));

  const Color prop = Mix(e.farHills, e.nearHills, 0.55f);
  const PropDraw draw = PropOf(e.props);
  // Spread over the phone's square, with most in its middle, and on at that spacing over the wings.
  std::vector<float> xs;
  for (float x = 90 - middle; x < 90; x += 240) xs.push_back(x);
  for (float x : {90, 200, 300, 395, 610, 700, 800, 915}) xs.push_back(x);
  for (float x = 915 + 240; x < kDesign + middle; x += 240) xs.push_back(x);
  for (float x : xs) {
    const float height = random.Range(60.0f, 130.0f) * (std::fabs(x - 500) > 300 ? 1.3f : 1.0f);
    draw(canvas, middle + x + random.Range(-25.0f, 25.0f), horizon + random.Range(10.0f, 40.0f), height, prop,
         e.sparkle);
  }
  canvas.Fill(Ridge(random, horizon, {200, 280}, {45, 80}, designWidth), Soft(e.nearHills, 2));
  canvas.Fill(Band(-10, horizon, designWidth), Gradient(Shade(e.nearHills, 0.92f), e.ground));
  // Soft pools of light on the ground.
  for (int i = 0; i < int(std::lround(4 * aspect)); ++i) {
    const Vec2 at{random.Range(100.0f, designWidth - 100), random.Range(horizon * 0.35f, horizon * 0.85f)};
    canvas.Fill(Ellipse(at, {random.Range(60.0f, 120.0f), random.Range(14.0f, 24.0f)}),
                Soft(WithAlpha(Shade(e.nearHills, 1.15f), 0.35f), 30 * px));
  }
  return canvas.Take();
}

Image DrawBossBackdrop(const BossBackdropEntry& e) {
  ArtCanvas canvas(e.pixels, e.pixels, e.edge);
  UseDesignSpace(canvas, e.pixels);
  const float px = float(e.pixels) / kDesign;
  // The boss stands on the middle of the backdrop: the rays burst from behind its chest.
  const Vec2 c{kDesign * 0.5f, kDesign * 0.61f};
  canvas.Fill(Band(-10, kDesign + 10), Flat(e.rayB));
  const float step = 360.0f / float(e.rays);
  for (int i = 0; i < e.rays; i += 2) {
    const float a = step * float(i);
    canvas.Fill(Polygon({c, Polar(c, 1200, a - step * 0.5f), Polar(c, 1200, a + step * 0.5f)}), Soft(e.rayA, 2));
  }
  canvas.Fill(Circle(c, 90), Soft(WithAlpha(e.centre, 0.9f), 420 * px));
  canvas.Fill(Circle(c, 70), Soft(e.centre, 90 * px));
  // The vignette: dark at the edges, clear in the middle.
  canvas.Fill(Subtract(Band(-400, kDesign + 400), Circle(c, 380)), Soft(e.edge, 380 * px));
  return canvas.Take();
}

}  // namespace vx::content

#include "content/mutants/badge_art.h"

#include "content/kit/art_canvas.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

// Both pictures are laid out on a 64-unit square, centre (32, 32), y up.
constexpr float kDesign = 64;

ArtCanvas DesignCanvas(int pixels, Color matte) {
  ArtCanvas canvas(pixels, pixels, matte);
  const float s = float(pixels) / kDesign;
  canvas.SetTransform({s, 0, 0, -s, 0, float(pixels)});
  return canvas;
}

}  // namespace

Image DrawBadgePlate(int pixels) {
  // The outline is a dark rim outside the tinted one, so the badge stands out on any tile.
  constexpr Color kOutline{0.07f, 0.05f, 0.11f, 1};
  ArtCanvas canvas = DesignCanvas(pixels, kOutline);
  const Vec2 c{32, 32};
  Paint rim = Gradient(Color::White(), {0.78f, 0.78f, 0.8f, 1});
  rim.outlineWidth = 2.5f * float(pixels) / kDesign;
  rim.outline = kOutline;
  canvas.Fill(Circle(c, 27), rim);
  // The face: dark enough under any rim colour for a white number.
  canvas.Fill(Circle(c, 20.5f), Gradient({0.34f, 0.32f, 0.4f, 1}, {0.2f, 0.18f, 0.26f, 1}));
  // A light catch on the rim's top left.
  canvas.Fill(Intersect(Subtract(Circle(c, 26), Circle(c, 21.5f)), Above(40)), Flat({1, 1, 1, 0.55f}));
  return canvas.Take();
}

Image DrawBadgeHalo(int pixels) {
  ArtCanvas canvas = DesignCanvas(pixels, Color::White());
  const Vec2 c{32, 32};
  canvas.Fill(Circle(c, 20), Soft({1, 1, 1, 0.5f}, 11 * float(pixels) / kDesign));
  canvas.Fill(Subtract(Circle(c, 27), Circle(c, 25)), Soft({1, 1, 1, 0.85f}, 2 * float(pixels) / kDesign));
  return canvas.Take();
}

}  // namespace vx::content

/*
 * Draws one small picture for an upgrade row by stacking filled shapes on a canvas, back to front.
 * DrawUpgradeSymbol makes a fresh canvas, sets the transform from layout units to pixels and lets
 * a switch pick one drawing function; the finished image is then taken from the canvas. Shapes are
 * given in layout units and go through the transform, while outline widths are in canvas pixels,
 * which is why the scale s is handed to each drawing function. A later Fill covers an earlier one,
 * and the drawings use that order to hide joints.
 */
#include "content/icons/icon_art.h"

#include "content/items/item_paint.h"
#include "content/kit/art_canvas.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

// Symbols are laid out on a 128-unit square, y up, lit from the top left like the items.
constexpr float kDesign = 128;
constexpr Vec2 kCentre{64, 64};
constexpr Color kWhite = Color::White();
constexpr Color kInk{0.11f, 0.09f, 0.16f, 1};
constexpr Color kGold{1.0f, 0.85f, 0.30f, 1};
constexpr Color kMutant{0.55f, 0.89f, 0.42f, 1};
constexpr Color kSecondMutant{0.37f, 0.82f, 0.79f, 1};

Paint Solid(Color c, float s, float outline = kItemOutline) { return ItemSolid(c, s, outline); }

// A round little mutant (the first level's kind) standing on foot, scaled by size.
void Mutant(ArtCanvas& canvas, Vec2 foot, float size, Color c, float s) {
  // Offsets from foot grow with size, so the whole figure scales about the point it stands on. The
  // outline does not: it stays kItemOutline units wide, so mutants of different sizes get equal
  // outlines.
  const auto at = [&](float x, float y) { return foot + Vec2{x * size, y * size}; };
  const Sdf body =
      SmoothUnion(Ellipse(at(0, 16), Vec2{32, 18} * size), Ellipse(at(0, 30), Vec2{22, 24} * size), 8 * size);
  // Body first, then the shine, eyes and mouth on top of it.
  canvas.Fill(body, Solid(c, s));
  canvas.Fill(Ellipse(at(-10, 44), Vec2{7, 4} * size), WithAlpha(kWhite, 0.5f));
  for (float x : {-10.0f, 10.0f}) {
    canvas.Fill(Circle(at(x, 30), 7 * size), Solid(kWhite, s, 1.5f));
    // The pupil sits one unit right of and below the eye's centre and the glint up and right of
    // that, which gives both eyes the same sideways look.
    canvas.Fill(Circle(at(x + 1, 29), 3.6f * size), kInk);
    canvas.Fill(Circle(at(x + 2, 31), 1.2f * size), kWhite);
  }
  // The mouth is the bottom of a circle: 55 degrees to each side of straight down.
  canvas.Fill(Arc(at(0, 22), 6 * size, -90, 55, 1.4f * size), kInk);
}

// An arrow pointing up, its tip at tip.
Sdf UpArrow(Vec2 tip, float halfWidth, float length) {
  // The shaft starts halfWidth below the tip while the head reaches 1.1 times halfWidth, so the
  // two overlap and join without a gap. With tip y 112, halfWidth 16 and length 50 the head ends
  // at 94.4 and the shaft runs from 96 down to 46.
  return Union(Polygon({tip, tip + Vec2{halfWidth, -halfWidth * 1.1f}, tip + Vec2{-halfWidth, -halfWidth * 1.1f}}),
               RoundedBox(tip + Vec2{0, -halfWidth - length / 2}, {halfWidth * 0.42f, length / 2}, 2));
}

void DrawRisingMutant(ArtCanvas& canvas, float s) {
  Mutant(canvas, {50, 16}, 1.15f, kMutant, s);
  canvas.Fill(UpArrow({104, 112}, 16, 50), Solid(kGold, s));
}

void DrawStopwatch(ArtCanvas& canvas, float s) {
  const Color case_{1.0f, 0.66f, 0.28f, 1};
  const Vec2 c{68, 56};
  for (float y : {48.0f, 64.0f, 80.0f})  // hurrying off to the left
    canvas.Fill(Capsule({6 + (y == 64 ? 0.0f : 6.0f), y}, {22, y}, 3), Solid(kWhite, s, 2));
  // The crown and the side button come before the case, so that the case covers their lower ends.
  canvas.Fill(RoundedBox(c + Vec2{0, 46}, {9, 6}, 2), Solid(case_, s, 2.4f));
  canvas.Fill(Rotate(RoundedBox(c + Vec2{0, 44}, {5, 5}, 1.5f), c, -42), Solid(case_, s, 2.4f));
  canvas.Fill(Circle(c, 40), Solid(case_, s));
  canvas.Fill(Circle(c, 31), Gradient(kWhite, Color{0.86f, 0.89f, 0.96f, 1}));
  for (int k = 0; k < 12; ++k) {
    const float a = 90 - 30.0f * float(k);
    // Angles fall by 30 degrees per tick, so k runs clockwise from twelve. Where k % 3 is 0
    // (twelve, three, six, nine) the tick starts nearer the centre, at 22 instead of 25, and is
    // thicker.
    canvas.Fill(Capsule(Polar(c, k % 3 ? 25.0f : 22.0f, a), Polar(c, 28, a), k % 3 ? 1.0f : 1.8f), kInk);
  }
  canvas.Fill(Capsule(c, Polar(c, 18, 90), 2.6f), kInk);
  canvas.Fill(Capsule(c, Polar(c, 24, 20), 1.6f), Color{0.9f, 0.2f, 0.2f, 1});
  // The hub comes after the hands to cover the point where they meet.
  canvas.Fill(Circle(c, 4), kInk);
  canvas.Fill(Arc(c, 35, 135, 30, 2.5f), WithAlpha(kWhite, 0.6f));
}

void DrawTwoMutants(ArtCanvas& canvas, float s) {
  // The rear mutant is drawn first, smaller and with its foot 30 units higher, so the front one
  // overlaps it.
  Mutant(canvas, {82, 42}, 0.95f, kSecondMutant, s);
  Mutant(canvas, {46, 12}, 1.1f, kMutant, s);
}

void DrawRankStar(ArtCanvas& canvas, float s) {
  const Color chevron{1.0f, 0.95f, 0.84f, 1};
  for (float y : {14.0f, 38.0f})
    canvas.Fill(Union(Capsule({26, y}, {64, y + 18}, 7), Capsule({64, y + 18}, {102, y}, 7)), Solid(chevron, s));
  // The star comes after the chevrons and lies over them. Each chevron is a union of two capsules,
  // which gives it one outline with no line across its peak.
  canvas.Fill(Star({64, 90}, 32, 14, 5, 90), Solid(kGold, s));
  canvas.Fill(Star({60, 94}, 10, 4, 4, 90), WithAlpha(kWhite, 0.7f));
}

void DrawSword(ArtCanvas& canvas, float s) {
  // Laid out upright, then turned to lie across the square.
  const auto turned = [&](const Sdf& upright) { return Rotate(upright, kCentre, -40); };
  const Color steel{0.90f, 0.93f, 1.0f, 1};
  const Color hilt{0.95f, 0.69f, 0.20f, 1};
  // Each part must go through turned, or it would come away from the rest. The order hides the
  // joints: the guard covers the blade's end and the top of the grip, the pommel the bottom of the
  // grip.
  canvas.Fill(turned(Polygon({{64, 122}, {75, 108}, {75, 44}, {53, 44}, {53, 108}})), Solid(steel, s));
  canvas.Fill(turned(Capsule({61, 106}, {61, 50}, 2)), WithAlpha(kWhite, 0.75f));
  canvas.Fill(turned(RoundedBox({64, 26}, {6, 12}, 2)), Solid(Color{0.55f, 0.35f, 0.24f, 1}, s, 2.4f));
  canvas.Fill(turned(RoundedBox({64, 42}, {26, 6}, 3)), Solid(hilt, s));
  canvas.Fill(turned(Circle({64, 10}, 8)), Solid(hilt, s));
}

void DrawFastThrow(ArtCanvas& canvas, float s) {
  const Color ball{1.0f, 0.54f, 0.24f, 1};
  const Vec2 c{84, 64};
  // The first pair is spelled out to fix the element type; the braced ones follow it. The middle
  // line starts furthest left, and the lines stop at x 56, the ball's left edge.
  for (const auto& [y, from] : {std::pair{44.0f, 20.0f}, {64.0f, 6.0f}, {84.0f, 20.0f}})
    canvas.Fill(Capsule({from, y}, {c.x - 28, y}, 4.5f), Solid(kWhite, s, 2));
  canvas.Fill(Circle(c, 28), Solid(ball, s));
  canvas.Fill(Arc(c, 20, 130, 35, 3.5f), WithAlpha(kWhite, 0.6f));
  canvas.Fill(Circle(c + Vec2{-10, 12}, 4), WithAlpha(kWhite, 0.8f));
}

void DrawCrosshair(ArtCanvas& canvas, float s) {
  const Color red{0.95f, 0.27f, 0.27f, 1};
  const Sdf ring = Subtract(Circle(kCentre, 44), Circle(kCentre, 33));
  canvas.Fill(ring, Solid(red, s));
  canvas.Fill(Subtract(Circle(kCentre, 24), Circle(kCentre, 15)), Solid(kWhite, s, 2));
  canvas.Fill(Circle(kCentre, 9), Solid(red, s, 2));
  // The bars come last to cross the red ring. With their round ends they reach 58 + 4.5 = 62.5
  // units from the centre, just inside the 64 available.
  for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
    canvas.Fill(Capsule(Polar(kCentre, 28, a), Polar(kCentre, 58, a), 4.5f), Solid(kWhite, s, 2));
}

void DrawExplosion(ArtCanvas& canvas, float s) {
  canvas.Fill(Star(kCentre, 60, 34, 11, 90), Solid(Color{1.0f, 0.36f, 0.18f, 1}, s));
  // Eleven points stand about 32.7 degrees apart, so turning this star by 16 degrees puts its tips
  // over the notches of the one behind.
  canvas.Fill(Star(kCentre, 42, 24, 11, 106), Solid(Color{1.0f, 0.72f, 0.20f, 1}, s, 2));
  canvas.Fill(Circle(kCentre, 16), Solid(Color{1.0f, 0.96f, 0.72f, 1}, s, 2));
}

void DrawStrikeBurst(ArtCanvas& canvas, float s) {
  canvas.Fill(Subtract(Circle(kCentre, 50), Circle(kCentre, 42)), Solid(Color{1.0f, 0.78f, 0.25f, 1}, s, 2));
  // The four long points reach 50 units, the outer edge of the ring, and are drawn over it.
  canvas.Fill(Star(kCentre, 50, 12, 4, 90), Solid(Color{1.0f, 0.95f, 0.63f, 1}, s));
  canvas.Fill(Circle(kCentre, 9), WithAlpha(kWhite, 0.9f));
  for (const Vec2 at : {Vec2{20, 104}, Vec2{108, 100}, Vec2{104, 24}})
    canvas.Fill(Star(at, 11, 4.5f, 5, 90), Solid(kGold, s, 2));
}

void DrawLightning(ArtCanvas& canvas, float s) {
  const Color cloud{0.42f, 0.48f, 0.72f, 1};
  const Color bolt{0.86f, 0.95f, 1.0f, 1};
  canvas.Fill(Ellipse({64, 10}, {34, 7}), Solid(Color{0.5f, 0.78f, 1.0f, 1}, s, 2));
  // The bolt's flat top at y 96 is covered by the cloud drawn next; its tip at (48, 10) lands on
  // the glow drawn before it.
  canvas.Fill(Polygon({{72, 96}, {40, 54}, {62, 54}, {48, 10}, {92, 66}, {68, 66}, {86, 96}}), Solid(bolt, s));
  canvas.Fill(
      Union({Circle({42, 100}, 17), Circle({66, 110}, 20), Circle({90, 100}, 16), RoundedBox({66, 94}, {40, 8}, 8)}),
      Solid(cloud, s));
  canvas.Fill(Capsule({50, 112}, {64, 120}, 3), WithAlpha(kWhite, 0.45f));
}

}  // namespace

Image DrawUpgradeSymbol(UpgradeSymbol symbol, int pixels) {
  ArtCanvas canvas(pixels, pixels, kInk);
  const float s = float(pixels) / kDesign;
  // Flips y, since the layout counts upwards and pixel rows count down. At 256 pixels s is 2, and
  // the point (64, 122) lands on pixel (128, 12). The drawing functions rely on this transform and
  // leave it as it is.
  canvas.SetTransform({s, 0, 0, -s, 0, float(pixels)});
  // There is no default: a value outside the enum leaves the canvas as it was created.
  switch (symbol) {
    case UpgradeSymbol::RisingMutant:
      DrawRisingMutant(canvas, s);
      break;
    case UpgradeSymbol::Stopwatch:
      DrawStopwatch(canvas, s);
      break;
    case UpgradeSymbol::TwoMutants:
      DrawTwoMutants(canvas, s);
      break;
    case UpgradeSymbol::RankStar:
      DrawRankStar(canvas, s);
      break;
    case UpgradeSymbol::Sword:
      DrawSword(canvas, s);
      break;
    case UpgradeSymbol::FastThrow:
      DrawFastThrow(canvas, s);
      break;
    case UpgradeSymbol::Crosshair:
      DrawCrosshair(canvas, s);
      break;
    case UpgradeSymbol::Explosion:
      DrawExplosion(canvas, s);
      break;
    case UpgradeSymbol::StrikeBurst:
      DrawStrikeBurst(canvas, s);
      break;
    case UpgradeSymbol::Lightning:
      DrawLightning(canvas, s);
      break;
  }
  return canvas.Take();
}

}  // namespace vx::content

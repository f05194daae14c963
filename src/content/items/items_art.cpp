/*
 * Draws the field's items as single frames of a looping idle motion, and the small pictures used
 * for effects. A frame's beat, a swing between -1 and 1 from IdleBeat, drives lift, squash, glow
 * and twinkles, so frames drawn over a full round join up without a jump. Each item function makes
 * a canvas, draws the shadow in resting coordinates, then sets a moved transform and paints the
 * item back to front. The canvas transform is the state they share: Shadow, Move and PaintChest
 * each replace it, so what is drawn next depends on which of them ran last. Sizes of shapes are in
 * layout units, but outlines and most soft edges are scaled to pixels by s.
 */
#include "content/items/items_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/items/chest_art.h"
#include "content/items/item_paint.h"
#include "content/kit/art_canvas.h"
#include "content/kit/creature_kit.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// Items are laid out on a 128-unit square, y up; particle pictures on a 32-unit one.
constexpr float kDesign = 128;
constexpr Vec2 kCentre{64, 64};
// Motions that turn or squash use this point, so that the item's foot stays on the tile while the
// rest moves.
constexpr Vec2 kGround{64, 20};  // where an item stands: its shadow and the pivot of its idle motion
constexpr float kSparkDesign = 32;
constexpr Vec2 kSparkCentre{16, 16};
constexpr Color kWhite = Color::White();
constexpr Color kGold{1.0f, 0.85f, 0.30f, 1};
constexpr Color kGoldRim{0.95f, 0.65f, 0.09f, 1};

// Flips y so that layouts count upwards. A 64-pixel picture of a 32-unit layout has s = 2, and the
// layout's top, y 32, lands on pixel row 0.
Affine2 DesignToPixels(int pixels, float design) {
  const float s = float(pixels) / design;
  return {s, 0, 0, -s, 0, float(pixels)};
}

// Shapes drawn next are moved by lift, tilted by degrees and squashed about pivot: the idle motion.
void Move(ArtCanvas& canvas, int pixels, Vec2 pivot, Vec2 lift, float degrees, Vec2 squash) {
  // Read from right to left: bring the pivot to the origin, squash and turn there, put it back at
  // pivot + lift, then go to pixels. It starts from the resting transform on each call, so calls
  // do not add up.
  canvas.SetTransform(DesignToPixels(pixels, kDesign) * Affine2::Trs(pivot + lift, degrees, squash) *
                      Affine2::Trs(pivot * -1.0f, 0, {1, 1}));
}

// A twinkle's radius: it flares on the up half of the swing (on the down half when mirrored).
float Flare(float beat, float radius, bool mirrored = false) {
  // For radius 9 a beat of 0.5 gives 4.5, and a beat of 0 or below gives 0. Mirrored swaps the two
  // halves, which lets two twinkles take turns.
  return radius * std::max(0.0f, mirrored ? -beat : beat);
}

void Twinkle(ArtCanvas& canvas, Vec2 at, float radius, float s) {
  // Skips twinkles too small to read as a star. With a full radius of 9 nothing shows until the
  // beat passes 1/6, and a flare of 0 never reaches the shapes below.
  if (radius < 1.5f) return;
  canvas.Fill(Circle(at, radius * 0.8f), Soft(WithAlpha(kWhite, 0.45f), radius * s));
  canvas.Fill(Star(at, radius, radius * 0.22f, 4, 90), Soft(kWhite, 1.2f));
}

// The soft shadow an item casts on its tile, smaller while the item is lifted.
void Shadow(ArtCanvas& canvas, int pixels, float s, float width) {
  // Sets the resting transform itself, so the shadow stays on the ground however the item moves.
  // That transform stays in force until the next Move, and the glows drawn in between rely on it.
  canvas.SetTransform(DesignToPixels(pixels, kDesign));
  canvas.Fill(Ellipse(kGround + Vec2{0, -3}, {width, width * 0.16f}), Soft(WithAlpha(Color::Black(), 0.28f), 6 * s));
}

// A part of the circle (centre, radius) about direction degrees, bounded to that part only (an
// arc's own bounds cover its whole circle, and every pixel inside them costs a look).
Sdf ArcPart(Vec2 centre, float radius, float degrees, float halfAperture, float thickness) {
  // Half the chord of the arc plus its thickness. Radius 38 with 32 degrees to each side gives 38
  // * 0.53 + 2, about 22 units, in place of a box round the whole circle.
  const float reach = radius * std::sin(std::min(halfAperture, 90.0f) * std::numbers::pi_v<float> / 180) + thickness;
  return Intersect(Arc(centre, radius, degrees, halfAperture, thickness),
                   RoundedBox(Polar(centre, radius, degrees), {reach, reach}, 0));
}

// A gear of teeth teeth turned by degrees, with a hole of hole radius.
Sdf Gear(Vec2 c, float radius, int teeth, float degrees, float hole) {
  // The disc ends at 0.8 of the radius and the teeth reach from 0.64 to 1.08 of it, so their roots
  // sink into the disc. The hole is cut after the union, through the joined shape. A radius of 25
  // therefore gives teeth out to 27.
  std::vector<Sdf> parts{Circle(c, radius * 0.8f)};
  const float tooth = radius * 0.22f;
  for (int k = 0; k < teeth; ++k)
    parts.push_back(Rotate(RoundedBox(c + Vec2{0, radius * 0.86f}, {tooth, radius * 0.22f}, tooth * 0.4f), c,
                           degrees + 360.0f * float(k) / float(teeth)));
  return Subtract(Union(parts), Circle(c, hole));
}

// ---- the symbols of the boost bubbles, centred on q ----------------------------------------------

void DrawEgg(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s) {
  // A wide ellipse low down blended with a narrower one above gives the egg its blunt base and
  // slimmer top.
  const Sdf egg = SmoothUnion(Ellipse(q + Vec2{0, -5}, {19, 17}), Ellipse(q + Vec2{0, 5}, {14, 19}), 6);
  canvas.Fill(egg, ItemSolid(b.symbol, s));
  // The spots are clipped to the egg, so one near the edge cannot spill over the outline.
  for (const auto& [at, r] : {std::pair{Vec2{-7, 2}, 4.0f}, {Vec2{7, -8}, 5.0f}, {Vec2{5, 11}, 3.0f}})
    canvas.Fill(Intersect(egg, Circle(q + at, r)), WithAlpha(b.accent, 0.85f));
  canvas.Fill(Ellipse(q + Vec2{-6, 12}, {3.5f, 5.5f}), WithAlpha(kWhite, 0.6f));
  // A plus badge: one more.
  const Vec2 badge = q + Vec2{16, -13};
  // The badge comes after the egg and overlaps its lower right.
  canvas.Fill(Circle(badge, 9.5f), ItemSolid(b.accent, s, 2.5f));
  canvas.Fill(Union(RoundedBox(badge, {6, 1.9f}, 1), RoundedBox(badge, {1.9f, 6}, 1)), kWhite);
}

void DrawChevrons(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s) {
  for (float y : {9.0f, 0.0f, -9.0f})  // speed lines trailing behind
    canvas.Fill(Capsule(q + Vec2{-31 + std::fabs(y) * 0.4f, y}, q + Vec2{-21, y}, 2.2f), ItemSolid(b.accent, s, 1.5f));
  for (float x : {-8.0f, 9.0f}) {
    // The tips fall at x 0 and 17, and the right chevron is drawn over the left. Joining both arms
    // before filling keeps an outline from crossing the tip.
    const Vec2 tip = q + Vec2{x + 8, 0};
    canvas.Fill(Union(Capsule(q + Vec2{x - 6, 15}, tip, 5.5f), Capsule(tip, q + Vec2{x - 6, -15}, 5.5f)),
                ItemSolid(b.symbol, s));
  }
}

void DrawStar(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s) {
  // A ten-pointed star in the accent colour serves as a backing that shows around the five-pointed
  // one.
  canvas.Fill(Star(q, 29, 17, 10, 90), ItemSolid(b.accent, s, 2.2f));
  canvas.Fill(Star(q + Vec2{0, -1}, 21, 9.5f, 5, 90), ItemSolid(b.symbol, s));
  canvas.Fill(Circle(q + Vec2{-5, 5}, 3.2f), WithAlpha(kWhite, 0.75f));
}

void DrawSword(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s) {
  // Laid out upright, then turned to lie across the bubble.
  const auto turned = [&](const Sdf& upright) { return Rotate(upright, q, -42); };
  const auto at = [&](float x, float y) { return q + Vec2{x, y}; };
  // Blade, grip, guard, pommel: the guard covers the lower end of the blade and the top of the
  // grip, the pommel the bottom of the grip. The parts share one pivot and angle, without which
  // they would come apart.
  canvas.Fill(turned(Polygon({at(0, 30), at(6, 22), at(6, -3), at(-6, -3), at(-6, 22)})), ItemSolid(b.symbol, s));
  canvas.Fill(turned(Capsule(at(-1.5f, 21), at(-1.5f, 1), 1.4f)), WithAlpha(kWhite, 0.7f));
  canvas.Fill(turned(RoundedBox(at(0, -14), {3.4f, 6}, 1.5f)), ItemSolid(Shade(b.accent, 0.8f), s, 2.4f));
  canvas.Fill(turned(RoundedBox(at(0, -6), {14, 3.4f}, 2.6f)), ItemSolid(b.accent, s, 2.4f));
  canvas.Fill(turned(Circle(at(0, -23), 5)), ItemSolid(b.accent, s, 2.4f));
}

void DrawCoinSymbol(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s) {
  // The second coin lies behind, darker and shifted down to the right, so the front one stands out
  // from it.
  canvas.Fill(Circle(q + Vec2{8, -6}, 17), ItemSolid(Shade(b.symbol, 0.85f), s));
  const Vec2 face = q + Vec2{-4, 3};
  canvas.Fill(Circle(face, 19), ItemSolid(b.symbol, s));
  canvas.Fill(Subtract(Circle(face, 15), Circle(face, 12.5f)), WithAlpha(b.accent, 0.9f));
  canvas.Fill(Star(face, 9, 4, 5, 90), ItemSolid(b.accent, s, 1.4f));
  // The streak runs past the edge of the coin and is clipped to its face.
  canvas.Fill(Intersect(Circle(face, 19), Capsule(face + Vec2{-20, 4}, face + Vec2{-4, 22}, 3.5f)),
              WithAlpha(kWhite, 0.55f));
}

void DrawGearSymbol(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s, float beat) {
  // Turns by up to 12 degrees each way. With 8 teeth standing 45 degrees apart, that reads as
  // rocking and not as spinning.
  canvas.Fill(Gear(q, 25, 8, 12 * beat, 7), ItemSolid(b.symbol, s));  // rocking to and fro
  // The ring's inner edge is the same 7 units as the gear's hole, so the hole stays open.
  canvas.Fill(Subtract(Circle(q, 12), Circle(q, 7)), ItemSolid(b.accent, s, 1.5f));
}

// Only the gear uses beat in its own shape. The other symbols move through q and the canvas
// transform alone.
void DrawSymbol(ArtCanvas& canvas, const BoostItemEntry& b, Vec2 q, float s, float beat) {
  switch (b.icon) {
    case BoostIcon::Egg:
      return DrawEgg(canvas, b, q, s);
    case BoostIcon::Chevrons:
      return DrawChevrons(canvas, b, q, s);
    case BoostIcon::Star:
      return DrawStar(canvas, b, q, s);
    case BoostIcon::Sword:
      return DrawSword(canvas, b, q, s);
    case BoostIcon::Coin:
      return DrawCoinSymbol(canvas, b, q, s);
    case BoostIcon::Gear:
      return DrawGearSymbol(canvas, b, q, s, beat);
  }
}

}  // namespace

// ---- items ---------------------------------------------------------------------------------------

float IdleBeat(int index, int frames) { return std::sin(kTau * float(index) / float(frames)); }

Image DrawBoostItem(const BoostItemEntry& boost, int pixels, float beat) {
  ArtCanvas canvas(pixels, pixels, CreatureKit::Outline(boost.bubble));
  const float s = float(pixels) / kDesign;
  // Narrower while the bubble is up: 28 units at the top of the swing and 32 at the bottom.
  Shadow(canvas, pixels, s, 30 - 2 * beat);
  // The bubble floats up and down a little, its symbol a little more.
  Move(canvas, pixels, kCentre, {0, 3 + 2 * beat}, 0, {1, 1});
  constexpr float kRadius = 45;
  // Drawn after the move, so this glow travels with the bubble. It brightens from 0.25 to 0.55
  // over the swing.
  canvas.Fill(Circle(kCentre, kRadius + 4),
              Soft(WithAlpha(Mix(boost.bubble, kWhite, 0.35f), 0.4f + 0.15f * beat), 22 * s));
  Paint body = ItemSolid(boost.bubble, s);
  // Replaces the two fill colours of the usual item paint with slightly see-through ones, so that
  // a little of the glow behind shows in the bubble. Outline and shading stay as ItemSolid set
  // them.
  body.fill = WithAlpha(Shade(boost.bubble, 1.3f), 0.94f);
  body.fillBottom = WithAlpha(Shade(boost.bubble, 0.8f), 0.97f);
  canvas.Fill(Circle(kCentre, kRadius), body);
  canvas.Fill(Circle(kCentre + Vec2{0, -6}, 30), Soft(WithAlpha(Shade(boost.bubble, 1.5f), 0.45f), 20 * s));
  // The symbol's own 1.5 units add to the bubble's 2, so it swings 3.5 units each way and seems to
  // float inside.
  DrawSymbol(canvas, boost, kCentre + Vec2{0, 1.5f * beat}, s, beat);
  canvas.Fill(ArcPart(kCentre, kRadius - 7, -55, 32, 2), WithAlpha(kWhite, 0.3f));  // light bounced up from below
  // The reflections come after the symbol, so that it appears to lie behind the bubble's surface.
  canvas.Fill(ArcPart(kCentre, kRadius - 8, 132, 26, 4.5f), WithAlpha(kWhite, 0.75f));
  canvas.Fill(Circle(Polar(kCentre, kRadius - 8, 172), 3.4f), WithAlpha(kWhite, 0.8f));
  Twinkle(canvas, kCentre + Vec2{32, 30}, Flare(beat, 9), s);
  return canvas.Take();
}

Image DrawPresent(const PresentEntry& present, int pixels, float beat) {
  ArtCanvas canvas(pixels, pixels, CreatureKit::Outline(present.box));
  const float s = float(pixels) / kDesign;
  // A small hop, leaning while up, and a squash on landing.
  const float hop = std::max(0.0f, beat);
  // At most one of hop and land is above 0, so the box is either in the air or squashed; at beat 0
  // it simply stands.
  const float land = std::max(0.0f, -beat);
  Shadow(canvas, pixels, s, 40 - 4 * hop);
  // Drawn before the move, so this glow stays put while the box hops through it.
  canvas.Fill(Circle(kCentre, 52), Soft(WithAlpha(Mix(present.ribbon, kWhite, 0.3f), 0.2f + 0.12f * hop), 24 * s));
  // At beat 1 the box is 4 units up and tilted by 2.5 degrees. At beat -1 it is 4 percent wider
  // and 5 percent lower, pressed towards the ground point and not its own middle.
  Move(canvas, pixels, kGround, {0, 4 * hop}, -2.5f * hop, {1 + 0.04f * land, 1 - 0.05f * land});

  const Sdf box = RoundedBox({64, 44}, {35, 25}, 5);
  canvas.Fill(box, ItemSolid(present.box, s));
  // The lid's shadow on the box: the strip starts at y 62, and the lid drawn later covers it from
  // 64.5 up, leaving a thin dark line.
  canvas.Fill(Intersect(box, RoundedBox({64, 66}, {36, 4}, 0)), WithAlpha(Shade(present.box, 0.6f), 0.45f));
  // An outline of 0 and the clipping let the ribbon lie flat on the box, without a border of its
  // own.
  canvas.Fill(Intersect(box, RoundedBox({64, 44}, {7, 26}, 0)), ItemSolid(present.ribbon, s, 0));
  const Sdf lid = RoundedBox({64, 74}, {41, 9.5f}, 4.5f);
  canvas.Fill(lid, ItemSolid(Shade(present.box, 1.06f), s));
  canvas.Fill(Intersect(lid, RoundedBox({64, 74}, {7.5f, 11}, 0)), ItemSolid(present.ribbon, s, 0));
  canvas.Fill(Capsule({30, 79}, {52, 79}, 1.8f), WithAlpha(kWhite, 0.45f));
  canvas.Fill(Capsule({35, 24}, {35, 58}, 1.8f), WithAlpha(kWhite, 0.22f));

  // The bow: two loops and their tails about a knot.
  const Vec2 knot{64, 88};
  for (float side : {-1.0f, 1.0f}) {
    // side mirrors the bow. The tails come first, the loops over them, and the knot after the loop
    // ends to hide where they meet.
    canvas.Fill(Taper(knot, knot + Vec2{side * 14, -14}, 4, 3), ItemSolid(Shade(present.ribbon, 0.92f), s, 2.4f));
    const Vec2 loop = knot + Vec2{side * 14, 6};
    canvas.Fill(Rotate(Ellipse(loop, {14, 8.5f}), loop, side * 24), ItemSolid(present.ribbon, s, 2.6f));
    // Turned about the loop's centre and not its own, so the dark inside stays in place within the
    // tilted loop.
    canvas.Fill(Rotate(Ellipse(loop + Vec2{side * 1.5f, 0}, {7, 3.2f}), loop, side * 24),
                WithAlpha(Shade(present.ribbon, 0.55f), 0.85f));
  }
  canvas.Fill(RoundedBox(knot, {6.5f, 6}, 3), ItemSolid(Shade(present.ribbon, 1.05f), s, 2.4f));
  Twinkle(canvas, {100, 96}, Flare(beat, 8), s);
  return canvas.Take();
}

Image DrawChest(const ChestEntry& chest, int pixels, float beat) {
  ArtCanvas canvas(pixels, pixels, CreatureKit::Outline(chest.body));
  const float s = float(pixels) / kDesign;
  // The beat moved to the range 0 to 1, for glows that fade and swell but do not vanish.
  const float pulse = 0.5f + 0.5f * beat;
  const int tier = chest.tier;
  // Higher tiers stand larger and glow.
  const float scale = 0.84f + 0.08f * float(tier - 1);
  // Scaled like the chest: about 37 units for tier 1 and 44 for tier 3.
  Shadow(canvas, pixels, s, 44 * scale);
  if (tier > 1)
    canvas.Fill(Circle({64, 62}, 50 * scale),
                Soft(WithAlpha(Mix(chest.trim, kWhite, 0.3f), (tier == 3 ? 0.38f : 0.18f) + 0.14f * pulse), 24 * s));
  // The chest box stands on the ground point, its body about 83 design units wide at tier 1,
  // breathing a little.
  const float fit = 0.82f * scale;
  const float breath = 0.018f * beat;
  // Puts the chest's foot at the origin, scales it and sets it on the ground point, so that
  // breathing never lifts it. It widens by the same share as it flattens, up to 1.8 percent.
  const Affine2 motion = DesignToPixels(pixels, kDesign) *
                         Affine2::Trs(kGround, 0, {fit * (1 + breath), fit * (1 - breath)}) *
                         Affine2::Trs(kChestFoot * -1.0f, 0, {1, 1});
  // Pixels per unit of the chest box, so that outlines shrink with the chest. The breath is left
  // out, which keeps their width the same from frame to frame.
  PaintChest(canvas, chest, ChestPart::Closed, motion, s * fit);
  // This glow uses chest box units and needs the transform that PaintChest leaves behind, so it
  // must come before the reset below.
  if (tier == 3)  // light leaking from the seam
    canvas.Fill(Capsule({20, kChestSeam + 1}, {140, kChestSeam + 1}, 1.5f),
                Soft(WithAlpha(Mix(chest.trim, kWhite, 0.7f), 0.45f + 0.4f * pulse), 8 * s));

  canvas.SetTransform(DesignToPixels(pixels, kDesign));
  const Vec2 twinkles[] = {{102, 92}, {26, 86}};
  // Tier 1 gets no twinkle, tier 2 one and tier 3 two. The second is mirrored and flares while the
  // first is dark. There are two places, enough for three tiers.
  for (int k = 0; k + 1 < tier; ++k) Twinkle(canvas, twinkles[k], Flare(beat, 8, k == 1), s);
  return canvas.Take();
}

// ---- effect pictures -----------------------------------------------------------------------------

Image DrawItemSpark(ItemSpark spark) {
  // The layout is the same 32 units at each size, so s runs from 1 for the smallest pictures to 3
  // for the ring.
  const int pixels = spark == ItemSpark::Ring ? 96 : spark == ItemSpark::Glow ? 64 : spark == ItemSpark::Coin ? 48 : 32;
  ArtCanvas canvas(pixels, pixels, spark == ItemSpark::Coin ? CreatureKit::Outline(kGoldRim) : kWhite);
  canvas.SetTransform(DesignToPixels(pixels, kSparkDesign));
  const float s = float(pixels) / kSparkDesign;
  const Vec2 c = kSparkCentre;
  // The soft halo goes underneath, the crisp white shape over it.
  const auto haloed = [&](const Sdf& shape) {
    canvas.Fill(Circle(c, 7), Soft(WithAlpha(kWhite, 0.5f), 12 * s));
    canvas.Fill(shape, Soft(kWhite, 1.2f));
  };
  // dy shifts the chevron up or down; the two used below stand 8 units apart.
  const auto chevron = [&](float dy) {
    return Union(Capsule({7, 12 + dy}, {16, 21 + dy}, 2.8f), Capsule({16, 21 + dy}, {25, 12 + dy}, 2.8f));
  };
  switch (spark) {
    case ItemSpark::Glow:
      canvas.Fill(Circle(c, 7), Soft(WithAlpha(kWhite, 0.7f), 16 * s));
      canvas.Fill(Circle(c, 4), Soft(kWhite, 6 * s));
      break;
    case ItemSpark::Star:
      haloed(Star(c, 14, 3.2f, 4, 90));
      break;
    case ItemSpark::Plus:
      haloed(Union(RoundedBox(c, {10, 3.2f}, 1.6f), RoundedBox(c, {3.2f, 10}, 1.6f)));
      break;
    case ItemSpark::Chevron:
      haloed(Union(chevron(2), chevron(-6)));
      break;
    case ItemSpark::Flame:
      // The triangle blends into the round base, which gives a drop shape with its point up.
      haloed(SmoothUnion(Circle({16, 11}, 7.5f), Polygon({{16, 29}, {23, 12}, {9, 12}}), 3));
      break;
    case ItemSpark::Gear:
      haloed(Gear(c, 12, 8, 0, 3.5f));
      break;
    case ItemSpark::Coin:
      // The coin has colours of its own, unlike the other pictures here, which are white.
      canvas.Fill(Circle(c, 12.5f), ItemSolid(kGold, s, 1.4f));
      canvas.Fill(Subtract(Circle(c, 9.5f), Circle(c, 8)), WithAlpha(kGoldRim, 0.9f));
      canvas.Fill(Star(c, 5.5f, 2.4f, 5, 90), Flat(kGoldRim));
      canvas.Fill(Intersect(Circle(c, 12.5f), Capsule(c + Vec2{-13, 3}, c + Vec2{-3, 13}, 2.2f)),
                  WithAlpha(kWhite, 0.6f));
      break;
    case ItemSpark::Ring:
      canvas.Fill(Subtract(Circle(c, 14), Circle(c, 11.5f)), Soft(kWhite, 1.5f * s));
      canvas.Fill(Subtract(Circle(c, 13), Circle(c, 9)), Soft(WithAlpha(kWhite, 0.35f), 3 * s));
      break;
  }
  return canvas.Take();
}

Image DrawEdgeGlow(const EdgeGlowEntry& glow, int index) {
  const float w = float(glow.pixels.x), h = float(glow.pixels.y);
  ArtCanvas canvas(glow.pixels.x, glow.pixels.y, kWhite);
  canvas.SetTransform({1, 0, 0, -1, 0, h});
  // Full strength at index 0, falling to 1 - pulse halfway through the frames and rising again, so
  // the loop closes. With a pulse of 0.4 and 8 frames, index 4 gives 0.6. frames must not be 0.
  const float brightness = 1 - glow.pulse * (0.5f - 0.5f * std::cos(kTau * float(index) / float(glow.frames)));
  // At a height of 100 the bands keep full height from y 20 to 80 and fade towards both ends.
  const float ends = h * 0.2f;  // how far in from each end the band is at full strength
  // A wide ramp across the band and a brighter one along its right side.
  canvas.Fill(RoundedBox({w, h * 0.5f}, {w * 0.5f, h * 0.5f - ends}, 0),
              Soft(WithAlpha(kWhite, 0.55f * brightness), w));
  // Both boxes are centred on the right edge, so half of each lies outside the picture and the
  // light is strongest there. The two strengths, 0.55 and 0.45, add up to 1 before brightness.
  canvas.Fill(RoundedBox({w, h * 0.5f}, {w * 0.2f, h * 0.5f - ends}, 0),
              Soft(WithAlpha(kWhite, 0.45f * brightness), w * 0.5f));
  return canvas.Take();
}

}  // namespace vx::content

#include "content/effects/effects_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/creature_kit.h"
#include "content/kit/seamless_union.h"
#include "content/field/field_art.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Pickups are laid out on a 64-unit square, markers on a 96-unit (stun) or 128-unit (hand) one,
// all centred, y up; the canvas maps that onto the picture's pixels.
constexpr float kPickupDesign = 64;
constexpr Vec2 kPickupCentre{32, 32};
constexpr float kStunDesign = 96;
constexpr float kHandDesign = 128;
constexpr Vec2 kPress{44, 96};  // where the hand's fingertip touches when pressed
constexpr Color kWhite = Color::White();

// Shape units to pixels for a square picture of pixels whose side spans design units.
float SetDesign(ArtCanvas& canvas, int pixels, float design) {
  const float s = float(pixels) / design;
  canvas.SetTransform({s, 0, 0, -s, 0, float(pixels)});
  return s;
}

// An outlined part lit from the top: lighter at the top, darker at the bottom.
Paint Solid(Color c, float scale, float outline = 2) {
  Paint p;
  p.fill = Shade(c, 1.2f);
  p.gradient = true;
  p.fillBottom = Shade(c, 0.82f);
  p.outlineWidth = outline * scale;
  p.outline = CreatureKit::Outline(c);
  return p;
}

// A star polygon squeezed horizontally by squeeze (a star on a turned coin).
Sdf SqueezedStar(Vec2 centre, float outer, float inner, int points, float squeeze) {
  std::vector<Vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    const Vec2 p = Polar({0, 0}, i % 2 ? inner : outer, 90 + 180.0f * float(i) / float(points));
    outline.push_back({centre.x + p.x * squeeze, centre.y + p.y});
  }
  return Polygon(std::move(outline));
}

void Sparkle(ArtCanvas& canvas, Vec2 at, float radius, float scale) {
  canvas.Fill(Circle(at, radius * 0.9f), Soft(WithAlpha(kWhite, 0.5f), radius * scale));
  canvas.Fill(Star(at, radius, radius * 0.25f, 4, 90), Soft(kWhite, 1.2f));
}

}  // namespace

// ---- pickups -------------------------------------------------------------------------------------

float CoinTurn(const CoinEntry& coin, int face) {
  return coin.faces > 1 ? coin.maxTurn * float(face) / float(coin.faces - 1) : 0;
}

Image DrawCoin(const CoinEntry& coin, float turnDegrees) {
  ArtCanvas canvas(coin.pixels, coin.pixels, CreatureKit::Outline(coin.rim));
  const float s = SetDesign(canvas, coin.pixels, kPickupDesign);
  constexpr float kRadius = 27, kThickness = 7;
  const float squeeze = std::cos(turnDegrees * kDegrees);
  const float edge = std::sin(turnDegrees * kDegrees) * kThickness;
  // The face turns left, so the milled edge shows on its right.
  const Vec2 face = kPickupCentre - Vec2{edge * 0.5f, 0}, back = kPickupCentre + Vec2{edge * 0.5f, 0};
  const Vec2 radii{kRadius * squeeze, kRadius};
  const Sdf front = Ellipse(face, radii);
  std::vector<Sdf> body{front, Ellipse(back, radii)};
  if (edge > 0.5f) body.push_back(RoundedBox(kPickupCentre, {edge * 0.5f, kRadius}, 0));
  const Color edgeColour = Shade(coin.rim, 0.78f);
  canvas.Fill(SeamlessUnion(body, 1), Solid(edgeColour, s));
  for (int i = -3; i <= 3 && edge > 2; ++i)  // the milling on the edge
    canvas.Fill(Intersect(Ellipse(back, radii),
                          Capsule(back + Vec2{-2, 8.0f * float(i) - 2}, back + Vec2{edge, 8.0f * float(i) - 2}, 0.9f)),
                WithAlpha(Shade(edgeColour, 0.7f), 0.7f));

  Paint rim = Solid(coin.rim, s, 0);
  canvas.Fill(front, rim);
  Paint inner;
  inner.fill = Shade(coin.face, 0.95f);
  inner.gradient = true;
  inner.fillBottom = Shade(coin.face, 1.15f);  // sunk into the rim: lit from below
  const Sdf innerFace = Ellipse(face, radii * 0.76f);
  canvas.Fill(Grow(innerFace, 1.2f), WithAlpha(Shade(coin.rim, 0.7f), 0.8f));
  canvas.Fill(innerFace, inner);
  Paint emblem = Solid(coin.rim, s, 0);
  emblem.outlineWidth = 1.2f * s;
  emblem.outline = WithAlpha(Shade(coin.rim, 0.6f), 0.8f);
  canvas.Fill(SqueezedStar(face + Vec2{0, -0.5f}, 11, 4.8f, 5, squeeze), emblem);
  // A glint across the upper left of the face.
  canvas.Fill(Intersect(front, Capsule(face + Vec2{-30 * squeeze, 6}, face + Vec2{-4 * squeeze, 32}, 4)),
              WithAlpha(kWhite, 0.55f));
  if (squeeze > 0.6f) Sparkle(canvas, face + Vec2{-13 * squeeze, 15}, 6, s);
  return canvas.Take();
}

Image DrawCrystal(const CrystalEntry& crystal) {
  ArtCanvas canvas(crystal.pixels, crystal.pixels, CreatureKit::Outline(crystal.body));
  const float s = SetDesign(canvas, crystal.pixels, kPickupDesign);
  constexpr float kTilt = -12;
  const auto turned = [&](std::vector<Vec2> points) {
    return Rotate(Polygon(std::move(points)), kPickupCentre, kTilt);
  };
  const Sdf gem = turned({{32, 61}, {49, 45}, {49, 19}, {32, 3}, {15, 19}, {15, 45}});
  canvas.Fill(gem, Solid(crystal.body, s));
  const Color lit = Mix(crystal.body, crystal.light, 0.6f), dark = Shade(crystal.body, 0.72f);
  canvas.Fill(turned({{32, 61}, {49, 45}, {40, 40}, {24, 40}, {15, 45}}), WithAlpha(crystal.light, 0.9f));
  canvas.Fill(turned({{15, 45}, {24, 40}, {24, 22}, {15, 19}}), WithAlpha(lit, 0.9f));
  canvas.Fill(turned({{40, 40}, {49, 45}, {49, 19}, {40, 22}}), WithAlpha(dark, 0.9f));
  canvas.Fill(turned({{32, 3}, {15, 19}, {24, 22}, {40, 22}, {49, 19}}), WithAlpha(Shade(crystal.body, 0.6f), 0.9f));
  Sparkle(canvas, kPickupCentre + Vec2{-9, 17}, 7, s);
  return canvas.Take();
}

Image DrawBanner(const BannerEntry& banner) {
  // Laid out 64 units high and as wide as the picture's shape, y up.
  constexpr float kHigh = 64;
  const float wide = kHigh * float(banner.pixelsWide) / float(banner.pixelsHigh);
  ArtCanvas canvas(banner.pixelsWide, banner.pixelsHigh, CreatureKit::Outline(banner.ribbon));
  const float s = float(banner.pixelsHigh) / kHigh;
  canvas.SetTransform({s, 0, 0, -s, 0, float(banner.pixelsHigh)});
  const Color tail = Shade(banner.ribbon, 0.7f), fold = Shade(banner.ribbon, 0.45f);
  for (const float side : {-1.0f, 1.0f}) {
    const auto at = [&](float x, float y) { return Vec2{side < 0 ? x : wide - x, y}; };
    canvas.Fill(Polygon({at(3, 6), at(40, 6), at(40, 40), at(3, 40), at(15, 23)}), Solid(tail, s));
    canvas.Fill(Polygon({at(26, 14), at(40, 6), at(40, 14)}), Flat(fold));  // the fold under the band
  }
  const Sdf band = RoundedBox({wide / 2, 36}, {wide / 2 - 26, 24}, 5);
  canvas.Fill(band, Solid(banner.ribbon, s));
  canvas.Fill(Intersect(band, RoundedBox({wide / 2, 53}, {wide / 2 - 30, 4}, 3)), WithAlpha(kWhite, 0.28f));
  for (const float y : {18.0f, 55.0f})
    for (float x = 34; x < wide - 34; x += 9)
      canvas.Fill(Capsule({x, y}, {x + 4.5f, y}, 0.9f), WithAlpha(Shade(banner.ribbon, 1.6f), 0.6f));
  return canvas.Take();
}

Image DrawKey(const KeyEntry& key) {
  ArtCanvas canvas(key.pixels, key.pixels, CreatureKit::Outline(key.metal));
  const float s = SetDesign(canvas, key.pixels, kPickupDesign);
  constexpr float kTilt = 38;
  const auto turned = [&](const Sdf& shape) { return Rotate(shape, kPickupCentre, kTilt); };
  const Vec2 bow{17, 32};
  const Sdf metal =
      turned(SeamlessUnion({Circle(bow, 12), Capsule({26, 32}, {56, 32}, 3.6f), RoundedBox({28, 32}, {3, 6.5f}, 2),
                            RoundedBox({51, 25}, {2.8f, 6}, 1.2f), RoundedBox({43.5f, 26}, {2.8f, 4.5f}, 1.2f)},
                           1.2f));
  canvas.Fill(metal, Solid(key.metal, s));
  canvas.Fill(turned(Capsule({30, 33.5f}, {54, 33.5f}, 1)), WithAlpha(kWhite, 0.45f));
  Paint gem = Solid(key.gem, s, 1.4f);
  canvas.Fill(turned(Circle(bow, 5.8f)), gem);
  canvas.Fill(turned(Circle(bow + Vec2{-1.8f, 2}, 2)), WithAlpha(kWhite, 0.8f));
  canvas.Fill(Intersect(turned(Circle(bow, 12)), turned(Arc(bow, 9, 135, 40, 1.3f))), WithAlpha(kWhite, 0.5f));
  return canvas.Take();
}

// ---- particle pictures ---------------------------------------------------------------------------

Image DrawEffectSprite(EffectSprite sprite) {
  switch (sprite) {
    case EffectSprite::Glow:
      return DrawSpark(SparkShape::Glow, 32);
    case EffectSprite::Star:
      return DrawSpark(SparkShape::Star, 32);
    default:
      break;
  }
  const int pixels = sprite == EffectSprite::Shard ? 32 : sprite == EffectSprite::Smoke ? 48 : 96;
  ArtCanvas canvas(pixels, pixels, kWhite);
  const float s = SetDesign(canvas, pixels, 32);
  const Vec2 c{16, 16};
  switch (sprite) {
    case EffectSprite::Shard:
      canvas.Fill(Circle(c, 6), Soft(WithAlpha(kWhite, 0.5f), 10 * s));
      canvas.Fill(Polygon({{16, 27}, {21, 16}, {16, 5}, {11, 16}}), Soft(kWhite, 1.2f));
      break;
    case EffectSprite::Smoke: {
      // A puff of overlapping rounds, soft at the rim, a little denser in the middle.
      const Sdf puff = SeamlessUnion({Circle({13, 14}, 7), Circle({20, 15}, 6), Circle({16, 20}, 6.5f),
                                      Circle({11, 19}, 4.5f), Circle({21, 20}, 4)},
                                     2);
      canvas.Fill(puff, Soft(WithAlpha(kWhite, 0.8f), 5 * s));
      canvas.Fill(Circle({15, 17}, 4), Soft(WithAlpha(kWhite, 0.5f), 6 * s));
      break;
    }
    case EffectSprite::Ring:
      canvas.Fill(Subtract(Circle(c, 14), Circle(c, 11.5f)), Soft(kWhite, 1.5f * s));
      canvas.Fill(Subtract(Circle(c, 13), Circle(c, 9)), Soft(WithAlpha(kWhite, 0.35f), 3 * s));
      break;
    case EffectSprite::Bolt: {
      // A lightning strike, clear of the picture's edges so that its glow is never cut off.
      const Sdf bolt =
          Polygon({{18, 28}, {11.5f, 17.5f}, {15.5f, 17.5f}, {11, 5}, {21.5f, 19.5f}, {17, 19.5f}, {21.5f, 28}});
      canvas.Fill(Grow(bolt, 1), Soft(WithAlpha(kWhite, 0.45f), 4 * s));
      canvas.Fill(bolt, Soft(kWhite, 1.2f));
      break;
    }
    default:
      break;
  }
  return canvas.Take();
}

// ---- markers -------------------------------------------------------------------------------------

Image DrawStunFrame(const MarkerEntry& stun, int frame) {
  ArtCanvas canvas(stun.pixels, stun.pixels, CreatureKit::Outline(stun.main));
  const float s = SetDesign(canvas, stun.pixels, kStunDesign);
  const Vec2 c{48, 44};
  const Vec2 orbit{33, 11};
  // Three alike stars: a third of a turn closes the loop.
  const float spin = 120.0f * float(frame) / float(stun.frames);
  struct Placed {
    Vec2 at;
    float depth, angle;  // depth: -1 behind the ring's far side .. 1 nearest
  };
  std::vector<Placed> stars;
  for (int k = 0; k < 3; ++k) {
    const float a = spin + 120.0f * float(k) + 90;
    const Vec2 on = Polar({0, 0}, 1, a);
    stars.push_back({{c.x + on.x * orbit.x, c.y + on.y * orbit.y}, -on.y, a});
  }
  std::sort(stars.begin(), stars.end(), [](const Placed& p, const Placed& q) { return p.depth < q.depth; });
  const auto drawStar = [&](const Placed& p) {
    const float r = 10.5f + 2.5f * p.depth;
    Paint paint = Solid(Mix(stun.main, Shade(stun.main, 0.75f), 0.5f * (1 - p.depth) * 0.5f), s, 1.6f);
    canvas.Fill(Star(p.at, r, r * 0.45f, 5, 90 + p.angle * 1.5f), paint);
    canvas.Fill(Circle(p.at + Vec2{-r * 0.2f, r * 0.2f}, r * 0.18f), WithAlpha(kWhite, 0.7f));
  };
  for (const Placed& p : stars)
    if (p.depth < 0) drawStar(p);
  canvas.Fill(Subtract(Ellipse(c, orbit + Vec2{2, 2}), Ellipse(c, orbit - Vec2{1.5f, 1.5f})),
              Soft(stun.accent, 1.5f * s));
  for (const Placed& p : stars)
    if (p.depth >= 0) drawStar(p);
  return canvas.Take();
}

Vec2 HandPivot() { return {kPress.x / kHandDesign, kPress.y / kHandDesign}; }

Image DrawHandFrame(const MarkerEntry& hand, int frame) {
  ArtCanvas canvas(hand.pixels, hand.pixels, CreatureKit::Outline(hand.main));
  const float s = SetDesign(canvas, hand.pixels, kHandDesign);
  // Up, on the way down, pressed, on the way up: lift in design units.
  const float phase = float(frame) / float(hand.frames);
  const float lift = 10 * (0.5f + 0.5f * std::cos(phase * 2 * std::numbers::pi_v<float>));
  if (lift < 3) {  // pressing: a ring where the finger touches
    const float grow = 3 - lift;
    canvas.Fill(Subtract(Circle(kPress, 9 + grow * 2), Circle(kPress, 6.5f + grow * 2)),
                Soft(WithAlpha(kWhite, 0.85f), 1.5f * s));
  }
  // The hand is laid out pointing straight up with its fingertip at tip, then tilted about the
  // tip so that it reaches in from the lower right.
  const Vec2 tip = kPress + Vec2{0, lift};
  const auto part = [&](const Sdf& upright) { return Rotate(upright, tip, 20); };
  const auto from = [&](float x, float y) { return tip + Vec2{x, y}; };

  canvas.Fill(part(RoundedBox(from(14, -79), {19, 8}, 4)), Solid(hand.accent, s));
  // The index finger up, the other three curled into the palm with their knuckles bulging out on
  // the right, and the thumb folded across them.
  const Sdf palm =
      SeamlessUnion({Capsule(from(0, -7), from(0, -40), 7), RoundedBox(from(11, -52), {18, 17}, 10),
                     Capsule(from(10, -41), from(30, -41), 6.2f), Capsule(from(10, -52.5f), from(31, -52.5f), 6.2f),
                     Capsule(from(10, -63.5f), from(28, -63.5f), 5.8f)},
                    1.5f);
  canvas.Fill(part(palm), Solid(hand.main, s, 2.4f));
  const Color crease = WithAlpha(CreatureKit::Outline(hand.main), 0.55f);
  for (float y : {-47.0f, -58.0f}) canvas.Fill(part(Capsule(from(20, y), from(34, y), 1.1f)), crease);
  canvas.Fill(part(Capsule(from(-3, -16), from(3, -16), 0.9f)), crease);  // the finger's joint
  canvas.Fill(part(Taper(from(-7, -61), from(15, -50), 6, 5)), Solid(hand.main, s, 2.2f));
  canvas.Fill(part(Capsule(from(-3.5f, -5), from(-3.5f, -22), 2.2f)), WithAlpha(kWhite, 0.45f));
  return canvas.Take();
}

}  // namespace vx::content

/*
 * Paints treasure chests from layered shapes, and the white light that goes with opening one.
 * PaintChest sets the canvas transform and picks the painters for the wanted part; DrawChestPart
 * wraps it to make a picture of the whole chest box. The closed and the open chest are built from
 * the same body painter, so the body looks alike in both. Coordinates are units of the chest box,
 * while outlines and soft edges are scaled to pixels by s, which must therefore agree with the
 * transform. Painting runs from back to front, and several parts count on a later one to cover
 * their edges.
 */
#include "content/items/chest_art.h"

#include <cmath>
#include <vector>

#include "content/items/item_paint.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

constexpr Color kWhite = Color::White();
// What the chests hold, in the colours of the coin and crystal pickups.
constexpr Color kCoin{1.0f, 0.85f, 0.30f, 1};
constexpr Color kCrystal{0.37f, 0.89f, 1.0f, 1};
// The middles of the two metal bands, 36 units either side of the chest's centre line. Body and
// lid share them, so that the bands meet at the seam.
constexpr float kBandX[] = {44, 116};

// Covers x 20 to 140 and y 8 to 60: it stands at the height of kChestFoot and ends at the seam.
Sdf BodyShape() { return RoundedBox({80, 34}, {60, 26}, 6); }

// The closed lid: a low dome over the seam.
Sdf LidShape() {
  // An ellipse centred on the seam and cut off below it leaves a dome 34 units high, up to y 94.
  // The flat box adds a rim from y 57 to 65.
  return Union(Intersect(Ellipse({80, kChestSeam}, {62, 34}), Above(kChestSeam)),
               RoundedBox({80, kChestSeam + 1}, {62, 4}, 2));
}

// Planks for wood (seams and a little grain), a shine for metal, on the part's shape.
void Material(ArtCanvas& canvas, const ChestEntry& chest, const Sdf& shape, const std::vector<float>& seams,
              Vec2 shineFrom, Vec2 shineTo) {
  // Wood uses seams and ignores the shine points; metal does the reverse.
  if (chest.material == ChestMaterial::Wood) {
    const Color seam = WithAlpha(Shade(chest.body, 0.55f), 0.7f);
    // Clipping to the shape lets one fixed line length serve both parts. On the lid at y 76 the
    // dome reaches only from about x 25 to 135, so the line from 20 to 140 would stick out.
    for (float y : seams) canvas.Fill(Intersect(shape, Capsule({20, y}, {140, y}, 1.2f)), seam);
    const Color grain = WithAlpha(Shade(chest.body, 0.72f), 0.45f);
    for (float y : seams) {
      canvas.Fill(Intersect(shape, Capsule({28, y + 7}, {50, y + 7}, 0.8f)), grain);
      canvas.Fill(Intersect(shape, Capsule({92, y - 6}, {112, y - 6}, 0.8f)), grain);
    }
    return;
  }
  canvas.Fill(Intersect(shape, Capsule(shineFrom, shineTo, 4)), WithAlpha(kWhite, 0.32f));
  // A thinner, fainter streak beside the first, 12 units to the right.
  canvas.Fill(Intersect(shape, Capsule(shineFrom + Vec2{12, 0}, shineTo + Vec2{12, 0}, 1.5f)),
              WithAlpha(kWhite, 0.25f));
}

void Gem(ArtCanvas& canvas, const ChestEntry& chest, Vec2 at, Vec2 half, float s) {
  canvas.Fill(Polygon({at + Vec2{0, half.y}, at + Vec2{half.x, 0}, at + Vec2{0, -half.y}, at + Vec2{-half.x, 0}}),
              ItemSolid(chest.gem, s, 2));
  // Lightens the upper right quarter of the diamond as its lit facet.
  canvas.Fill(Polygon({at + Vec2{0, half.y}, at + Vec2{half.x, 0}, at}), WithAlpha(kWhite, 0.45f));
}

void PaintBody(ArtCanvas& canvas, const ChestEntry& chest, float s) {
  const Sdf body = BodyShape();
  canvas.Fill(body, ItemSolid(chest.body, s));
  Material(canvas, chest, body, {26, 43}, {30, 12}, {50, 56});
  canvas.Fill(Intersect(body, Capsule({26, 16}, {26, 52}, 1.8f)), WithAlpha(kWhite, 0.18f));
  const Paint trim = ItemSolid(chest.trim, s, 2.4f);
  // A metal strip along the foot marks tiers 2 and 3.
  if (chest.tier > 1) canvas.Fill(RoundedBox({80, 12}, {61, 3.5f}, 1.5f), trim);
  const Paint rivet = ItemSolid(Shade(chest.trim, 1.15f), s, 1.2f);
  for (float x : kBandX) {
    canvas.Fill(RoundedBox({x, 34}, {6, 26}, 1.5f), trim);
    // The rivets sit 10 units in from each end of the band, leaving its middle free for the gem of
    // tier 3.
    for (float y : {18.0f, 50.0f}) canvas.Fill(Circle({x, y}, 2.2f), rivet);
    if (chest.tier == 3) Gem(canvas, chest, {x, 34}, {5, 6.5f}, s);
  }
  // The lock: larger and brighter on the higher tiers.
  const float grow = 1.5f * float(chest.tier - 1);
  // The plate grows sideways and downwards while its top stays at y 57, just below the seam: at
  // tier 1 it runs from 35 to 57, at tier 3 from 32 to 57.
  canvas.Fill(RoundedBox({80, 46 - grow / 2}, {10 + grow, 11 + grow / 2}, 3), ItemSolid(chest.trim, s, 2.4f));
  canvas.Fill(Union(Circle({80, 48}, 3), RoundedBox({80, 43.5f}, {1.4f, 3.5f}, 0.6f)),
              CreatureKit::Outline(chest.trim));
}

void PaintLid(ArtCanvas& canvas, const ChestEntry& chest, float s) {
  const Sdf lid = LidShape();
  canvas.Fill(lid, ItemSolid(Shade(chest.body, 1.08f), s));
  Material(canvas, chest, lid, {76}, {38, 68}, {58, 90});
  const Paint trim = ItemSolid(chest.trim, s, 2.4f);
  // The band boxes reach up to y 102, beyond the dome, and are cut to its curve.
  for (float x : kBandX) canvas.Fill(Intersect(lid, RoundedBox({x, 80}, {6, 22}, 0)), trim);
  canvas.Fill(RoundedBox({80, kChestSeam + 1}, {63, 4.5f}, 2), trim);
  canvas.Fill(Intersect(lid, Capsule({40, 82}, {60, 89}, 2.2f)), WithAlpha(kWhite, 0.4f));
  // The clasp runs from y 53 to 67, over the seam and onto the lock plate, so a closed chest needs
  // its lid painted after its body.
  canvas.Fill(RoundedBox({80, kChestSeam}, {6, 7}, 2), ItemSolid(Shade(chest.trim, 0.9f), s, 2));
  // The gem of tier 3 reaches y 104 and so rises 10 units above the dome.
  if (chest.tier == 3) Gem(canvas, chest, {80, 93}, {10, 11}, s);
  else if (chest.tier == 2) canvas.Fill(Circle({80, 82}, 4.5f), ItemSolid(chest.gem, s, 2));
}

// What the chest holds piled in its mouth: coins, crystals, or both for the top tier.
void PaintHoard(ArtCanvas& canvas, const ChestEntry& chest, float s) {
  canvas.Fill(Ellipse({80, 66}, {54, 14}), Soft(WithAlpha(Mix(kCoin, kWhite, 0.5f), 0.55f), 12 * s));
  // Listed from the outside in and rising, so that the later, higher pieces lie over the lower
  // ones; the last two fill gaps at the front.
  constexpr Vec2 kPile[] = {{40, 61}, {120, 61}, {54, 66}, {106, 66}, {68, 70}, {92, 70}, {80, 73}, {62, 62}, {98, 62}};
  int k = 0;
  for (Vec2 at : kPile) {
    // The counter moves on only for tier 3, where pieces alternate starting with a coin: five
    // coins and four crystals. Tier 1 gets coins alone and tier 2 crystals alone.
    const bool crystal = chest.tier == 2 || (chest.tier == 3 && k++ % 2 == 1);
    if (crystal) {
      canvas.Fill(Polygon({at + Vec2{0, 9}, at + Vec2{6, 0}, at + Vec2{0, -9}, at + Vec2{-6, 0}}),
                  ItemSolid(kCrystal, s, 2));
      canvas.Fill(Polygon({at + Vec2{0, 9}, at + Vec2{6, 0}, at}), WithAlpha(kWhite, 0.55f));
    } else {
      canvas.Fill(Circle(at, 7), ItemSolid(kCoin, s, 2));
      canvas.Fill(Subtract(Circle(at, 4.6f), Circle(at, 3.2f)), WithAlpha(Shade(kCoin, 0.7f), 0.8f));
    }
  }
}

// The open chest: its lid swung back behind it, showing its inner face, the dark mouth, the hoard
// and the body in front.
void PaintOpened(ArtCanvas& canvas, const ChestEntry& chest, float s) {
  const Sdf back = RoundedBox({80, 95}, {58, 33}, 14);
  canvas.Fill(back, ItemSolid(Shade(chest.body, 0.85f), s));
  // Its inner face, in the shadow at the top and lit from the hoard below.
  canvas.Fill(RoundedBox({80, 93}, {47, 24}, 10), Gradient(Shade(chest.body, 0.42f), Shade(chest.body, 0.66f)));
  canvas.Fill(Ellipse({80, 72}, {44, 12}), Soft(WithAlpha(Mix(kCoin, kWhite, 0.4f), 0.35f), 14 * s));
  const Paint trim = ItemSolid(chest.trim, s, 2.4f);
  // The lid is turned over, so its metal edge is now at the top. The clasp on it reaches y 134,
  // just inside the box height of 136.
  canvas.Fill(RoundedBox({80, 125}, {57, 4}, 2), trim);
  canvas.Fill(RoundedBox({80, 128}, {6, 6}, 2), ItemSolid(Shade(chest.trim, 0.9f), s, 2));
  canvas.Fill(RoundedBox({80, kChestSeam}, {57, 7}, 4), Flat(Shade(chest.body, 0.28f)));
  // The hoard must come before the body, which covers what lies below the seam. A coin at y 61
  // with radius 7 then shows only its part above 60, as if sunk in the chest.
  PaintHoard(canvas, chest, s);
  PaintBody(canvas, chest, s);
}

Affine2 BoxToPixels(float s, int height) { return {s, 0, 0, -s, 0, float(height)}; }

// Keeps the proportions of the chest box: 320 pixels wide gives 272 high.
int BoxHeight(int pixelsWide) { return int(std::lround(float(pixelsWide) * kChestBox.y / kChestBox.x)); }

}  // namespace

void PaintChest(ArtCanvas& canvas, const ChestEntry& chest, ChestPart part, const Affine2& toPixels, float s) {
  // Replaces the transform the canvas had and leaves this one in place, so a caller drawing on in
  // other units must set its own again.
  canvas.SetTransform(toPixels);
  switch (part) {
    case ChestPart::Closed:
      PaintBody(canvas, chest, s);
      PaintLid(canvas, chest, s);
      return;
    case ChestPart::Lid:
      return PaintLid(canvas, chest, s);
    case ChestPart::Body:
      return PaintBody(canvas, chest, s);
    case ChestPart::Opened:
      return PaintOpened(canvas, chest, s);
  }
}

Image DrawChestPart(const ChestEntry& chest, ChestPart part, int pixelsWide) {
  // Parts drawn at one width get equal sizes and scales, which is what makes their pictures line
  // up.
  const int height = BoxHeight(pixelsWide);
  ArtCanvas canvas(pixelsWide, height, CreatureKit::Outline(chest.body));
  const float s = float(pixelsWide) / kChestBox.x;
  PaintChest(canvas, chest, part, BoxToPixels(s, height), s);
  return canvas.Take();
}

Image DrawChestLeak(int pixelsWide) {
  const int height = BoxHeight(pixelsWide);
  ArtCanvas canvas(pixelsWide, height, kWhite);
  const float s = float(pixelsWide) / kChestBox.x;
  canvas.SetTransform(BoxToPixels(s, height));
  const float y = kChestSeam + 1;
  // A wide faint glow first, then a thin bright line over it.
  canvas.Fill(RoundedBox({80, y}, {62, 7}, 5), Soft(WithAlpha(kWhite, 0.5f), 16 * s));
  canvas.Fill(RoundedBox({80, y}, {56, 2.2f}, 2), Soft(WithAlpha(kWhite, 0.95f), 4 * s));
  // Short rays through the gap, leaning outwards from the middle.
  for (float x : {30.0f, 52.0f, 68.0f, 92.0f, 108.0f, 130.0f})
    for (float up : {1.0f, -1.0f}) {
      // Upward rays shorten away from the middle: 31.6 units at x 68, 24 at x 30. Downward ones
      // are 14 throughout.
      const float reach = up > 0 ? 34 - std::fabs(x - 80) * 0.2f : 14;
      canvas.Fill(Taper({x, y}, {x + (x - 80) * 0.35f, y + up * reach}, 2.6f, 0.4f),
                  Soft(WithAlpha(kWhite, up > 0 ? 0.7f : 0.45f), 3 * s));
    }
  return canvas.Take();
}

Image DrawChestRays(int pixels) {
  ArtCanvas canvas(pixels, pixels, kWhite);
  const float h = float(pixels) / 2;
  // Units here are pixels with y up, not the chest box; sizes are fractions of h so that the
  // picture looks alike at any size.
  canvas.SetTransform({1, 0, 0, -1, 0, float(pixels)});
  const Vec2 c{h, h};
  // An even count keeps long and short rays alternating all the way round.
  constexpr int kRays = 14;
  // Each ray in three layers of falling length, so that it fades towards its end.
  for (int k = 0; k < kRays; ++k) {
    const float a = 360.0f * float(k) / kRays + 90;
    const float width = k % 2 ? 5.0f : 8.0f;  // long and short rays in turn
    const float reach = (k % 2 ? 0.78f : 0.97f) * h;
    // The layers share the centre, so the inner 42 percent of a ray is painted three times, the
    // part up to 70 percent twice and the end once.
    for (float part : {1.0f, 0.7f, 0.42f})
      canvas.Fill(Polygon({c, Polar(c, reach * part, a - width), Polar(c, reach * part, a + width)}),
                  Soft(WithAlpha(kWhite, 0.34f), 0.05f * h));
  }
  // Covers the middle, where the points of the rays crowd together.
  canvas.Fill(Circle(c, 0.4f * h), Soft(WithAlpha(kWhite, 0.9f), 0.4f * h));
  return canvas.Take();
}

}  // namespace vx::content

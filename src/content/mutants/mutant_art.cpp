/*
 * Draws one frame of a creature from its entry and pose. DrawMutantFrame sets up a canvas and a
 * CreatureKit, then PlanOf turns the entry's shape into a body plan, whose draw function lays down
 * parts in order, later ones covering earlier ones. Movement comes from the pose alone: Wave turns
 * its phase into sway, bend or flicker, and some plans also react to the mood or to being held.
 * MutantMouth reads the same plan table, so the mouth position kept there has to agree with the
 * one each plan gives its face.
 */
#include "content/mutants/mutant_art.h"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/creature_kit.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

// Creature space is laid out for a frame of this many pixels; other frame sizes scale it.
constexpr float kDesignCell = 128;
constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr Color kWhite{0.98f, 0.97f, 1.0f, 1};

// A phase that goes from 0 to 1 ends on the value it began with, so an animation cycle closes
// without a jump. offset is in turns too.
float Wave(const CreaturePose& p, float offset) { return std::sin(kTau * (p.phase + offset)); }

// ---- the ten body plans ------------------------------------------------------------------------
// Each draws back to front: parts behind the body, feet and arms, the body, its patches, the face.
// features (1..3) adds the plan's extra parts: more tiers, spikes, horns, antennae, tentacles,
// wing fingers, crown points, armour, shards or flame tongues.

FaceLayout Face(std::vector<Vec2> eyes, float eyeRadius, Vec2 mouth, float mouthWidth, bool fangs = false) {
  // Fields not set here keep their defaults; DrawArmoured adds its glowing eyes afterwards.
  FaceLayout f;
  f.eyes = std::move(eyes);
  f.eyeRadius = eyeRadius;
  f.mouth = mouth;
  f.mouthWidth = mouthWidth;
  f.fangs = fangs;
  return f;
}

// Tier i (0 the lowest) of a blob's soft-serve top, leaning with sway.
struct BlobTier {
  Vec2 centre, radii;
  Sdf Shape() const { return Ellipse(centre, radii); }
};
// Higher tiers are smaller and lean further: tier 0 is centred at height 43 with radii 28 by 11,
// tier 2 at 67 with radii 13 by 8. DrawBlob calls this several times with the same sway, so its
// creases land exactly on its tiers.
BlobTier TierOf(int i, float sway) {
  const float f = float(i);
  return {{sway * (f + 1) * 0.6f, 43 + 12 * f}, {28 - 7.5f * f, 11 - 1.5f * f}};
}

// A jelly dome that grows soft-serve tiers; bubbles float inside.
void DrawBlob(CreatureKit& kit, const MutantEntry& m) {
  const CreaturePose& pose = kit.Pose();
  const float sway = Wave(pose, 0) * 2;
  if (pose.dangling) {  // dripping while held
    // The drips come first so that the body covers their roots.
    kit.OnGround();
    for (float side : {-1.0f, 1.0f})
      kit.Part(Taper({side * 14, 8}, {side * 14 + pose.feetSwing, -7}, 6, 3.5f), m.colors.body);
  }
  kit.OnBody();
  Sdf body = SmoothUnion(Ellipse({0, 24}, {38, 23}), RoundedBox({0, 7}, {37, 7}, 7), 8);
  for (int i = 0; i < m.features; ++i) body = SmoothUnion(body, TierOf(i, sway).Shape(), 5);
  // Needs features to be at least 1. With 3 features the last tier ends at 67 + 8 = 75.
  const BlobTier last = TierOf(m.features - 1, sway);
  const float top = last.centre.y + last.radii.y;
  // The tip leans one step more than the last tier, carrying the curve of the stack on upwards.
  body = SmoothUnion(body, Circle({sway * float(m.features + 1) * 0.6f, top + 1}, 4.5f), 5);
  kit.Part(body, m.colors.body);
  for (int i = 0; i < m.features; ++i) {  // the crease under each tier
    const BlobTier tier = TierOf(i, sway);
    // A band 1.8 wide around the tier. The next step keeps its lower part, under height 39.15 for
    // tier 0, and clips it to the body so that no crease shows outside.
    const Sdf rim = Subtract(Grow(tier.Shape(), 1.8f), tier.Shape());
    kit.Patch(Intersect(Intersect(rim, Below(tier.centre.y - tier.radii.y * 0.35f)), body), Shade(m.colors.body, 0.72f),
              0.8f);
  }
  const Vec2 bubbles[] = {{-22, 14}, {24, 22}, {17, 8}};
  // One bubble per feature, so features must not exceed the three positions above. The radii
  // shrink from 4.5 to 2.5.
  for (int i = 0; i < m.features; ++i) {
    kit.Patch(Circle(bubbles[i], 4.5f - float(i)), m.colors.belly, 0.8f);
    kit.Shine(Circle(bubbles[i] + Vec2{-1.2f, 1.2f}, 1.4f), 0.8f);
  }
  kit.Shine(Rotate(Ellipse({-20, 34}, {9, 4.5f}), {-20, 34}, 35), 0.5f);
  kit.Face(Face({{-12, 27}, {12, 27}}, 8.5f, {0, 13}, 16));
  kit.DizzyStars(top + 6);
}

// A round body ringed with spikes; more spikes per level.
void DrawSpiky(CreatureKit& kit, const MutantEntry& m) {
  kit.OnBody();
  const Vec2 c{0, 32};
  const int count = 3 + 2 * m.features;
  // Half the angle a spike's base covers: 16 degrees for 5 spikes, about 11 for 9. The added 5
  // keeps neighbouring bases touching or overlapping as they grow in number.
  const float half = 55.0f / float(count) + 5;
  std::vector<Sdf> spikes;
  for (int i = 0; i < count; ++i) {
    // Spreads the spikes over the arc from 10 to 170 degrees, leaving the underside free: five
    // stand at 26, 58, 90, 122 and 154.
    const float a = 10 + 160.0f * (float(i) + 0.5f) / float(count);
    // The bases sit at radius 24, inside the body's 30, so the body drawn later hides them and 15
    // units of each tip stick out.
    spikes.push_back(Polygon({Polar(c, 24, a - half), Polar(c, 45, a), Polar(c, 24, a + half)}));
  }
  kit.Part(Union(spikes), m.colors.accent);
  kit.Arms({24, 28}, m.colors.body);
  kit.Feet(14, Shade(m.colors.body, 0.85f));
  const Sdf body = Circle(c, 30);
  kit.Part(body, m.colors.body);
  kit.Patch(Intersect(body, Ellipse({0, 14}, {21, 15})), m.colors.belly);
  kit.Shine(Rotate(Ellipse({-16, 48}, {8, 4}), {-16, 48}, 35), 0.45f);
  kit.Face(Face({{-11, 38}, {11, 38}}, 7.5f, {0, 22}, 16, true));
  kit.DizzyStars(70);
}

// A broad, square-ish bruiser with a snout; horns grow longer and more numerous.
void DrawHorned(CreatureKit& kit, const MutantEntry& m) {
  kit.OnBody();
  std::vector<Sdf> horns;
  for (float s : {-1.0f, 1.0f}) {
    if (m.features == 1) {
      horns.push_back(Taper({s * 20, 50}, {s * 31, 70}, 7.5f, 2.5f));
    } else {
      // The long horn is a chain of three tapers. Each starts at the point and radius where the
      // one before ends, so the curve has no step.
      horns.push_back(Taper({s * 22, 48}, {s * 37, 56}, 8, 6));
      horns.push_back(Taper({s * 37, 56}, {s * 45, 66}, 6, 4));
      horns.push_back(Taper({s * 45, 66}, {s * 43, 77}, 4, 1.5f));
    }
  }
  // The middle horn starts at height 54, under the top of the head at 57, which hides its root.
  if (m.features == 3) horns.push_back(Taper({0, 54}, {0, 78}, 6.5f, 1.8f));
  kit.Part(Union(horns), m.colors.accent);
  kit.Arms({28, 26}, m.colors.body);
  kit.Feet(16, Shade(m.colors.body, 0.8f));
  kit.Part(RoundedBox({0, 30}, {34, 27}, 20), m.colors.body);
  kit.Shine(Rotate(Ellipse({-20, 46}, {9, 4}), {-20, 46}, 20), 0.4f);
  const Sdf snout = Ellipse({0, 25}, {15, 9});
  kit.Part(snout, m.colors.belly);
  // Nostrils, drawn after the snout so that they stay visible.
  for (float s : {-1.0f, 1.0f}) kit.Patch(Ellipse({s * 5.5f, 26}, {2.6f, 3.2f}), CreatureKit::Outline(m.colors.belly));
  kit.Face(Face({{-14, 42}, {14, 42}}, 7, {0, 11}, 14, true));
  kit.DizzyStars(m.features == 1 ? 70 : 76);
}

// A tall egg with one big eye; antennae with glowing tips.
void DrawCyclops(CreatureKit& kit, const MutantEntry& m) {
  kit.OnBody();
  const Vec2 c{0, 34};
  // Constants with no destructor: a drawing thread may still read them while the process exits.
  static constexpr float kOne[] = {90}, kTwo[] = {68, 112}, kThree[] = {58, 90, 122};
  // Indexed by features - 1, so features must be 1 to 3: one antenna upright, two at 68 and 112
  // degrees, or three at 58, 90 and 122.
  static constexpr std::span<const float> kAngles[] = {kOne, kTwo, kThree};
  for (float a : kAngles[m.features - 1]) {
    // The angle shifts the phase, so neighbouring antennae do not bend in step.
    const float bend = Wave(kit.Pose(), a / 180.0f) * 3;
    // The base lies inside the egg and is covered by it; bend moves the tip alone, so the root
    // stays put.
    const Vec2 base = Polar(c, 28, a), tip = Polar(c, 42, a) + Vec2{bend, 0};
    kit.Part(Capsule(base, tip, 2.2f), Shade(m.colors.body, 0.8f));
    kit.Part(Circle(tip, 5), m.colors.accent);
    kit.Shine(Circle(tip + Vec2{-1.5f, 1.5f}, 1.6f), 0.7f);
  }
  kit.Arms({22, 30}, m.colors.body);
  kit.Feet(13, Shade(m.colors.body, 0.82f));
  const Sdf body = Ellipse(c, {28, 33});
  kit.Part(body, m.colors.body);
  kit.Patch(Intersect(body, Ellipse({0, 12}, {19, 14})), m.colors.belly);
  kit.Shine(Rotate(Ellipse({-15, 52}, {7, 4}), {-15, 52}, 40), 0.45f);
  kit.Face(Face({{0, 44}}, 13, {0, 21}, 18));
  kit.DizzyStars(74);
}

// A domed head over a skirt of waving tentacles.
void DrawTentacled(CreatureKit& kit, const MutantEntry& m) {
  const CreaturePose& pose = kit.Pose();
  kit.OnBody();
  const int count = 2 + m.features;
  const Color limb = Shade(m.colors.body, 0.88f);
  std::vector<Sdf> tentacles;
  std::vector<Vec2> suckers;
  for (int i = 0; i < count; ++i) {
    // u runs from 0 at the left tentacle to 1 at the right; the test avoids dividing by zero for a
    // single one.
    const float u = count > 1 ? float(i) / float(count - 1) : 0.5f;
    const float x = -24 + 48 * u, out = (u - 0.5f) * 2;  // -1 left .. 1 right
    // The phase shifts by 0.6 of a turn across the skirt, so the wave travels from one side to the
    // other.
    const float w = Wave(pose, u * 0.6f) * 4;
    // Held creatures let their tentacles hang up to 14 units lower at the tips, and tucked ones
    // splay them. The left one's p2, at -32 when w is 0, moves out to -38.4 when tucked.
    const float drop = pose.dangling ? 10 : 0, spread = pose.tucked ? 4 : 0;
    const Vec2 p0{x, 22}, p1{x + out * (4 + spread) + w, 11 - drop * 0.5f};
    // w is subtracted here but added at p1 and p3, which bends the limb into an S.
    const Vec2 p2{x + out * (8 + spread * 1.6f) - w, 3 - drop},
        p3{x + out * (14 + spread * 2) + w * 0.5f, 5 - drop * 1.4f};
    tentacles.push_back(Taper(p0, p1, 7, 5.5f));
    tentacles.push_back(Taper(p1, p2, 5.5f, 4));
    tentacles.push_back(Taper(p2, p3, 4, 2));
    // Suckers are collected now and drawn after the joined tentacles, which would otherwise paint
    // over them.
    suckers.push_back(p1 + Vec2{0, -1});
    suckers.push_back(p2);
  }
  kit.Part(Union(tentacles), limb);
  for (const Vec2& s : suckers) kit.Patch(Circle(s, 1.8f), m.colors.belly);
  const Sdf head = Ellipse({0, 42}, {32, 28});
  kit.Part(head, m.colors.body);
  const Vec2 spots[] = {{-14, 62}, {8, 65}, {22, 55}, {-24, 50}};
  // Draws 2 to 4 spots, clipped to the head; a fifth would run past the end of the list.
  for (int i = 0; i < m.features + 1; ++i)
    kit.Patch(Intersect(head, Circle(spots[i], 3.5f + float(i % 2))), m.colors.accent);
  kit.Shine(Rotate(Ellipse({-17, 56}, {8, 4}), {-17, 56}, 35), 0.45f);
  kit.Face(Face({{-12, 42}, {12, 42}}, 8.5f, {0, 26}, 12));
  kit.DizzyStars(72);
}

// One bat wing on side (+1 right, -1 left): a fan of fingers with notches between them, raised
// by flap degrees about the shoulder.
Sdf Wing(float side, int fingers, float flap) {
  const Vec2 shoulder{side * 16, 36};
  const float top = 62, bottom = -24;
  // Offsets are laid out for the right wing and mirrored later. The outline starts and ends near
  // the shoulder, above and below it.
  std::vector<Vec2> offsets{{0, 8}};
  for (int i = 0; i <= fingers; ++i) {
    // Finger tips fan out from 62 degrees down to -24. Two fingers make three tips, at 62, 19 and
    // -24 degrees, with notches at 40.5 and -2.5.
    const float a = top + (bottom - top) * float(i) / float(fingers);
    // Tips shorten from 38 to 34 down the wing; the notches stay at 27.
    offsets.push_back(Polar({}, 38 - 4.0f * float(i) / float(fingers), a));
    if (i < fingers) offsets.push_back(Polar({}, 27, a + (bottom - top) * 0.5f / float(fingers)));
  }
  offsets.push_back({0, -10});
  std::vector<Vec2> outline;
  for (const Vec2& o : offsets) outline.push_back({shoulder.x + side * o.x, shoulder.y + o.y});
  // A positive turn is counter-clockwise, which lifts the right wing but would lower the left,
  // hence the factor side.
  return Rotate(Polygon(outline), shoulder, side * flap);
}

float WingFlap(const CreaturePose& p) {
  switch (p.mood) {
    case Mood::Happy:
    case Mood::Surprised: return 16;
    case Mood::Dizzy: return -18;
    case Mood::Shout: return 18;
    case Mood::Fierce: return -10;
    case Mood::Calm: break;
  }
  // Calm wings beat between -8 and 8 degrees; the other moods hold a fixed angle.
  return 8 * Wave(p, 0);
}

// A round little flier with pointed ears and scalloped wings.
void DrawWinged(CreatureKit& kit, const MutantEntry& m) {
  kit.OnBody();
  const float flap = WingFlap(kit.Pose());
  const int fingers = m.features + 1;
  for (float side : {-1.0f, 1.0f}) {
    kit.Part(Wing(side, fingers, flap), m.colors.accent);
  }
  for (float side : {-1.0f, 1.0f}) {
    // The two lower corners lie inside the body circle, so the body drawn later joins the ears to
    // the head.
    const Sdf ear = Polygon({{side * 6, 48}, {side * 22, 42}, {side * 19, 66}});
    kit.Part(ear, m.colors.body);
    kit.Patch(Polygon({{side * 10, 48}, {side * 19, 45}, {side * 18, 59}}), m.colors.belly);
  }
  kit.Feet(10, Shade(m.colors.body, 0.8f));
  const Sdf body = Circle({0, 30}, 26);
  kit.Part(body, m.colors.body);
  kit.Patch(Intersect(body, Ellipse({0, 14}, {16, 12})), m.colors.belly);
  kit.Shine(Rotate(Ellipse({-13, 44}, {7, 3.5f}), {-13, 44}, 35), 0.45f);
  kit.Face(Face({{-10, 34}, {10, 34}}, 7.5f, {0, 21}, 14, true));
  kit.DizzyStars(68);
}

// A pear-shaped monarch with an ermine collar, a moustache and a crown.
void DrawCrowned(CreatureKit& kit, const MutantEntry& m) {
  kit.Arms({26, 26}, m.colors.body);
  kit.Feet(16, Shade(m.colors.body, 0.8f));
  const Sdf body = SmoothUnion(Ellipse({0, 24}, {34, 24}), Ellipse({0, 44}, {24, 20}), 12);
  kit.Part(body, m.colors.body);
  kit.Shine(Rotate(Ellipse({-13, 54}, {7, 3.5f}), {-13, 54}, 35), 0.45f);
  // Collar.
  const Sdf collar = Intersect(Grow(body, 2), RoundedBox({0, 34}, {40, 5.5f}, 0));
  kit.Part(collar, kWhite);
  for (float x : {-18.0f, -6.0f, 6.0f, 18.0f}) kit.Patch(Ellipse({x, 34}, {1.4f, 2.4f}), {0.15f, 0.12f, 0.2f, 1});
  // Crown: a band with points, a jewel on each point and a big one in front.
  const int points = 2 + m.features;
  std::vector<Sdf> crown{RoundedBox({0, 64}, {20, 6}, 2)};
  std::vector<Vec2> tips;
  for (int i = 0; i < points; ++i) {
    // Spaces the points evenly over the band, each in the middle of its share: three stand at
    // about -13.3, 0 and 13.3.
    const float u = (float(i) + 0.5f) / float(points), x = -20 + 40 * u;
    // The middle rises highest: three points reach 77, 79 and 77.
    const float height = 76 + 3 * (1 - std::fabs(u - 0.5f) * 2);
    // The extra 1 makes neighbouring points overlap at the base, so no gap opens between them.
    const float half = 20.0f / float(points) + 1;
    crown.push_back(Polygon({{x - half, 68}, {x + half, 68}, {x, height}}));
    tips.push_back({x, height});
  }
  kit.Part(Union(crown), m.colors.accent);
  kit.Patch(RoundedBox({0, 62}, {18, 1.2f}, 1), Shade(m.colors.accent, 0.7f));
  // The jewels wait until the crown is filled, or it would cover them.
  for (const Vec2& t : tips) kit.Part(Circle(t, 2.2f), m.colors.belly);
  kit.Part(Ellipse({0, 65}, {3.6f, 4}), m.colors.belly);
  kit.Shine(Circle({-1, 66.5f}, 1.2f), 0.8f);
  kit.Face(Face({{-10, 46}, {10, 46}}, 6.5f, {0, 19}, 12));
  for (float side : {-1.0f, 1.0f})  // the moustache sits over the top lip
    kit.Part(Rotate(Ellipse({side * 8, 29}, {8.5f, 3.8f}), {side * 8, 29}, side * -18), Shade(m.colors.body, 0.45f));
  kit.DizzyStars(82);
}

// A helmeted knight: visor with glowing eyes; more armour with each level.
void DrawArmoured(CreatureKit& kit, const MutantEntry& m) {
  kit.OnBody();
  const Color metal = m.colors.accent;
  // Drawn before the helmet, which hides the plume's root.
  if (m.features == 3) {  // a plume on the helmet
    const float sway = Wave(kit.Pose(), 0) * 2;
    kit.Part(SmoothUnion(Ellipse({-3 + sway, 68}, {6, 8}), Ellipse({-10 + sway, 73}, {4.5f, 5}), 5), m.colors.belly);
  }
  kit.Arms({26, 32}, metal);
  kit.Feet(14, Shade(metal, 0.75f));
  const Sdf body = RoundedBox({0, 32}, {30, 30}, 14);
  kit.Part(body, m.colors.body);
  for (int i = 0; i < m.features; ++i) {
    // Plates are added downwards from the chest and grow narrower: heights 25, 16.5 and 8, half
    // widths 24, 21 and 18. The rivets follow 3 units in from each end.
    const float y = 25 - 8.5f * float(i), half = 24 - 3.0f * float(i);
    kit.Part(RoundedBox({0, y}, {half, 3.4f}, 3), Shade(metal, 0.92f));
    for (float s : {-1.0f, 1.0f}) kit.Patch(Circle({s * (half - 3), y}, 1.3f), Shade(metal, 1.5f));
  }
  // The upper part of the body, grown by 1.5 so that it overhangs the armour below it.
  const Sdf helmet = Intersect(Grow(body, 1.5f), Above(37));
  kit.Part(helmet, metal);
  kit.Part(Capsule({0, 62}, {0, 54}, 2), Shade(metal, 1.2f));
  kit.Shine(Rotate(Ellipse({-15, 55}, {7, 3}), {-15, 55}, 25), 0.5f);
  // The same slot is drawn twice, first 1 unit larger in the outline colour, then dark, which
  // leaves a thin frame around the visor. The eyes at height 46 sit in its middle.
  kit.Patch(Grow(RoundedBox({0, 46}, {20, 6}, 5.5f), 1), CreatureKit::Outline(metal));
  kit.Patch(RoundedBox({0, 46}, {20, 6}, 5.5f), {0.08f, 0.06f, 0.12f, 1});
  if (m.features >= 2)  // shoulder pads
    for (float s : {-1.0f, 1.0f}) kit.Part(Ellipse({s * 28, 40}, {9, 7.5f}), metal);
  FaceLayout face = Face({{-9, 46}, {9, 46}}, 5.5f, {0, 31}, 11);
  face.glowingEyes = true;
  face.glow = m.colors.belly;
  kit.Face(face);
  kit.DizzyStars(m.features == 3 ? 76 : 70);
}

// A faceted gem with crystal shards growing from its back.
void DrawCrystal(CreatureKit& kit, const MutantEntry& m) {
  kit.OnBody();
  // Angles and bases are paired by index, the outer pair first. With features + 1 shards, level 1
  // gets the outer pair, level 2 adds the inner right one and level 3 the inner left one.
  static const float kShardAngles[] = {40, 140, 68, 112};
  static const Vec2 kShardBases[] = {{16, 56}, {-16, 56}, {8, 62}, {-8, 62}};
  for (int i = 0; i < m.features + 1; ++i) {
    // perp is dir turned a quarter turn to the left and gives the shard its width.
    const Vec2 dir = Polar({}, 1, kShardAngles[i]), perp{-dir.y, dir.x};
    const Vec2 b = kShardBases[i];
    const float length = i < 2 ? 22 : 18;
    // Runs up one side to the tip and down the other. The last corner lies 6 units behind the
    // base, where the body covers it.
    const Sdf shard = Polygon({b - perp * 5.5f, b + dir * (length * 0.75f) - perp * 4, b + dir * length,
                               b + dir * (length * 0.75f) + perp * 4, b + perp * 5.5f, b - dir * 6});
    kit.Part(shard, m.colors.accent);
    kit.Patch(Polygon({b, b + dir * (length * 0.75f) - perp * 2.5f, b + dir * (length - 2)}),
              Shade(m.colors.accent, 1.4f), 0.7f);
  }
  kit.Arms({22, 30}, m.colors.body);
  kit.Feet(13, Shade(m.colors.body, 0.8f));
  const Sdf body = Polygon({{0, 68}, {25, 56}, {29, 24}, {14, 3}, {-14, 3}, {-29, 24}, {-25, 56}});
  kit.Part(body, m.colors.body);
  kit.Patch(Polygon({{0, 66}, {-23, 55}, {-12, 44}, {0, 52}}), m.colors.belly, 0.65f);
  kit.Patch(Polygon({{2, 66}, {23, 55}, {12, 46}}), Shade(m.colors.body, 1.25f), 0.5f);
  kit.Patch(Polygon({{27, 25}, {13, 5}, {6, 14}, {16, 30}}), Shade(m.colors.body, 0.75f), 0.6f);
  kit.Shine(Polygon({{-17, 57}, {-10, 60}, {-15, 50}}), 0.7f);
  kit.Face(Face({{-10, 37}, {10, 37}}, 7, {0, 21}, 12));
  kit.DizzyStars(74);
}

// A living flame: a teardrop with flickering tongues and a bright core.
void DrawFlame(CreatureKit& kit, const MutantEntry& m) {
  const CreaturePose& pose = kit.Pose();
  kit.OnBody();
  const float flicker = Wave(pose, 0) * 3;
  // Comes first so that the glow stays behind the flame.
  kit.Glow(Circle({0, 32}, 30), WithAlpha(m.colors.accent, 0.45f), 22);
  const int tongues = m.features + 2;
  Sdf body = SmoothUnion(Circle({0, 27}, 29), Taper({0, 36}, {flicker, 78}, 19, 2), 10);
  for (int i = 0; i < tongues; ++i) {
    // Fans the tongues from left to right: three stand at about 133, 90 and 47 degrees.
    const float u = (float(i) + 0.5f) / float(tongues), a = 155 - 130 * u;
    // Every second tongue is 8 units shorter, and those far from the middle lose a little more, so
    // the outline stays ragged.
    const float reach = 46 + ((i % 2) ? -6.0f : 2.0f) - std::fabs(u - 0.5f) * 10;
    const Vec2 base = Polar({0, 30}, 18, a);
    // Neighbouring tips move opposite ways as the flame flickers.
    const Vec2 tip = Polar({0, 30}, reach, a) + Vec2{flicker * ((i % 2) ? 1.0f : -1.0f), 4};
    body = SmoothUnion(body, Taper(base, tip, 10, 1.5f), 5);
  }
  kit.Part(body, m.colors.body);
  // The core's tip leans against the flicker of the main flame.
  const Sdf core = SmoothUnion(Circle({0, 18}, 15), Taper({0, 22}, {-flicker * 0.6f, 48}, 10, 1.5f), 6);
  kit.Patch(core, m.colors.belly, 0.9f);
  for (int i = 0; i < 2; ++i) {  // embers drifting up
    // The two embers are half a cycle apart. As t goes from 0 to 1, one climbs from 20 to 60 while
    // its radius drops from 2.2 to 1.2 and its alpha from 1 to 0.4.
    const float t = std::fmod(pose.phase + 0.5f * float(i), 1.0f);
    kit.Patch(Circle({(i ? 24.0f : -26.0f) + flicker, 20 + 40 * t}, 2.2f - t), m.colors.accent, 1 - t * 0.6f);
  }
  kit.Face(Face({{-10, 30}, {10, 30}}, 7.5f, {0, 16}, 13));
  kit.DizzyStars(78);
}

struct BodyPlan {
  void (*draw)(CreatureKit&, const MutantEntry&);
  // Must equal the mouth that the plan's draw function passes to Face; nothing checks that they
  // agree.
  Vec2 mouth;  // creature pixels from the feet point
};

const BodyPlan& PlanOf(MutantShape shape) {
  static const BodyPlan kPlans[] = {
      {DrawBlob, {0, 13}},     {DrawSpiky, {0, 22}},    {DrawHorned, {0, 11}},   {DrawCyclops, {0, 21}},
      {DrawTentacled, {0, 26}}, {DrawWinged, {0, 21}},  {DrawCrowned, {0, 19}},  {DrawArmoured, {0, 31}},
      {DrawCrystal, {0, 21}},  {DrawFlame, {0, 16}},
  };
  // The enum value is the index and is not range checked, so the table must keep the order of
  // MutantShape, and a new shape needs its own row.
  return kPlans[static_cast<int>(shape)];
}

}  // namespace

Image DrawMutantFrame(const MutantEntry& entry, const CreaturePose& pose, int cellPixels, Vec2 pivot) {
  ArtCanvas canvas(cellPixels, cellPixels, CreatureKit::Outline(entry.colors.body));
  const float size = float(cellPixels);
  // Creature units become pixels here: a 256 pixel frame at entry scale 1 draws at twice the
  // design size. The pivot counts from the bottom while the canvas counts from the top, so a
  // pivot.y of 0.25 lands at 192.
  CreatureKit kit(canvas, pose, size / kDesignCell * entry.scale, {size * pivot.x, size * (1 - pivot.y)});
  PlanOf(entry.shape).draw(kit, entry);
  return canvas.Take();
}

// Gives the offset from the feet point as a fraction of the frame, so it holds for any cellPixels:
// a blob at scale 1 has its mouth 13 / 128, about 0.1 of the frame, above its feet.
Vec2 MutantMouth(const MutantEntry& entry) { return PlanOf(entry.shape).mouth * (entry.scale / kDesignCell); }

}  // namespace vx::content

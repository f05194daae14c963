#include "content/enemies/enemy_art.h"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/creature_kit.h"
#include "content/kit/seamless_union.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

// Creature space: the feet point is the origin, y up; a creature's body keeps within x -60..60
// and y -8..104 (crowns and the looming attack frame reach higher), and the frame cell
// (CreatureFrame) says how much room there is around it.

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr Color kDark{0.1f, 0.07f, 0.14f, 1};    // eye sockets, screens
constexpr Color kJewel{0.86f, 0.16f, 0.27f, 1};  // the stones of crowns and armour

float Wave(const CreaturePose& p, float offset) { return std::sin(kTau * (p.phase + offset)); }

// Where a plan's body puts the boss regalia, the face and the dizzy stars.
struct Build {
  Sdf torso = Circle({}, 1);  // the armour plate follows its outline
  Vec2 chest, chestHalf;      // the armour plate's place
  Vec2 shoulder;              // the right shoulder; the left one mirrors it
  float headTop = 100;        // a crown sits here
  float crownHalfWidth = 18;
  FaceLayout face;
};

FaceLayout Face(std::vector<Vec2> eyes, float eyeRadius, Vec2 mouth, float mouthWidth, bool fangs) {
  FaceLayout f;
  f.eyes = std::move(eyes);
  f.eyeRadius = eyeRadius;
  f.mouth = mouth;
  f.mouthWidth = mouthWidth;
  f.fangs = fangs;
  return f;
}

FaceLayout GlowingFace(std::vector<Vec2> eyes, float eyeRadius, Vec2 mouth, float mouthWidth, Color glow) {
  FaceLayout f = Face(std::move(eyes), eyeRadius, mouth, mouthWidth, false);
  f.glowingEyes = true;
  f.glow = glow;
  return f;
}

// Where a hand goes for the pose's arms: resting low at the side, raised, or (right hand only)
// thrown forward or drawn back.
Vec2 HandAt(const CreaturePose& pose, float side, Vec2 rest, Vec2 raised, Vec2 thrown, Vec2 drawn) {
  const bool right = side > 0;
  Vec2 hand = rest;
  switch (pose.arms) {
    case ArmPose::Rest: break;
    case ArmPose::Up: hand = raised; break;
    case ArmPose::Throw: hand = right ? thrown : rest; break;
    case ArmPose::WindUp: hand = right ? drawn : rest; break;
  }
  return {side * hand.x, hand.y};
}

// ---- the families' body plans ---------------------------------------------------------------
// Each has a layout (where the torso, face and regalia go) and a drawing that paints the creature
// back to front up to, not including, the face.

// A toadstool: a pale stem with the face, under a big spotted cap: a dome, a wide parasol or a
// pointed hat.
struct MushroomCap {
  Sdf shape;
  float top, halfWidth;
};

MushroomCap CapOf(int features) {
  switch (features) {
    case 1:
      return {SmoothUnion(Intersect(Ellipse({0, 56}, {50, 40}), Above(52)), RoundedBox({0, 54}, {49, 5}, 5), 4), 96,
              50};
    case 2: {
      const Sdf cap =
          SmoothUnion(Intersect(Ellipse({0, 56}, {55, 26}), Above(52)), RoundedBox({0, 54}, {54, 4.5f}, 4.5f), 4);
      return {SmoothUnion(cap, Circle({0, 80}, 7), 6), 87, 55};
    }
    default: {
      const Sdf cap = SmoothUnion(Intersect(Ellipse({0, 56}, {52, 32}), Above(52)), RoundedBox({0, 54}, {51, 5}, 5), 4);
      return {SmoothUnion(cap, Taper({0, 70}, {6, 99}, 20, 3.5f), 10), 99, 52};
    }
  }
}

Build MushroomLayout(const EnemyLook& look, const CreaturePose&) {
  const Sdf stem = SmoothUnion(RoundedBox({0, 32}, {24, 29}, 16), Ellipse({0, 15}, {29, 15}), 8);
  return {stem,
          {0, 9},
          {24, 6},
          {28, 24},
          CapOf(look.features).top,
          26,
          Face({{-11, 39}, {11, 39}}, 8.5f, {0, 23}, 17, look.features >= 2)};
}

void Mushroom(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const Sdf& stem = b.torso;
  const MushroomCap cap = CapOf(look.features);
  kit.Feet(16, Shade(c.belly, 0.8f));
  kit.Arms({22, 34}, c.belly);
  kit.Part(stem, c.belly);
  kit.Patch(Intersect(stem, Above(44)), Shade(c.belly, 0.72f), 0.7f);  // the cap's shadow
  kit.Part(cap.shape, c.body);
  kit.Patch(Intersect(cap.shape, RoundedBox({0, 52}, {cap.halfWidth - 4, 2.2f}, 2)), Shade(c.body, 0.6f),
            0.8f);  // gills
  static const Vec2 kSpots[] = {{-30, 64}, {4, 78},  {30, 64}, {-14, 86}, {18, 90},
                                {-44, 58}, {44, 58}, {0, 62},  {6, 98}};
  static const float kRadii[] = {7, 8, 6.5f, 5, 4.5f, 4, 4, 4.5f, 3};
  const int spots = 3 + 2 * look.features;
  for (int i = 0; i < spots; ++i) kit.Patch(Intersect(Grow(cap.shape, -2.5f), Circle(kSpots[i], kRadii[i])), c.accent);
  kit.Shine(Rotate(Ellipse({-24, 80}, {10, 4.5f}), {-24, 80}, 32), 0.4f);
}

// A boulder with great stone fists, glowing cracks and moss on its crown.
Build GolemLayout(const EnemyLook& look, const CreaturePose&) {
  const Sdf rock = Grow(Polygon({{-28, 10}, {-36, 42}, {-26, 76}, {0, 86}, {26, 78}, {36, 46}, {30, 10}, {0, 4}}), 5);
  return {rock,
          {0, 20},
          {26, 7},
          {32, 62},
          89,
          26,
          GlowingFace({{-13, 60}, {13, 60}}, 6.5f, {0, 40}, 26, look.colors.accent)};
}

void Golem(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const CreaturePose& pose = kit.Pose();
  const Sdf& rock = b.torso;
  kit.Feet(18, Shade(c.body, 0.72f));
  std::vector<Vec2> hands;
  for (float side : {-1.0f, 1.0f}) {  // the arms go behind the boulder, the fists in front of it
    const Vec2 hand = HandAt(pose, side, {43, 22}, {44, 84}, {36, 90}, {47, 50});
    kit.Part(Taper({side * b.shoulder.x, b.shoulder.y}, hand, 11, 9), Shade(c.body, 0.88f));
    hands.push_back(hand);
  }
  if (look.features >= 3)  // crystals grown through the shoulders
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 base{side * 26, 74};
      kit.Part(Polygon({base + Vec2{-side * 6, 0}, base + Vec2{side * 8, 20}, base + Vec2{side * 10, 2}}), c.accent);
      kit.Part(Polygon({base + Vec2{side * 6, -4}, base + Vec2{side * 20, 10}, base + Vec2{side * 16, -6}}), c.accent);
    }
  kit.Part(rock, c.body);
  kit.Patch(Intersect(rock, Circle({20, 20}, 6)), Shade(c.body, 0.8f));  // pebbles set in the stone
  kit.Patch(Intersect(rock, Circle({-24, 48}, 5)), Shade(c.body, 0.8f));
  kit.Patch(Intersect(Grow(rock, -1), SmoothUnion(Ellipse({-4, 88}, {30, 11}), Circle({-20, 76}, 5), 5)), c.belly);
  kit.Shine(Rotate(Ellipse({-20, 70}, {8, 3.5f}), {-20, 70}, 40), 0.3f);
  // Cracks: one per feature, zigzags of light.
  // Constants with no destructor: a drawing thread may still read them while the process exits.
  static constexpr Vec2 kCrack0[] = {{-28, 34}, {-18, 28}, {-22, 18}, {-12, 12}};
  static constexpr Vec2 kCrack1[] = {{28, 60}, {20, 52}, {26, 42}, {18, 34}};
  static constexpr Vec2 kCrack2[] = {{6, 20}, {0, 14}, {6, 6}};
  static constexpr std::span<const Vec2> kCracks[] = {kCrack0, kCrack1, kCrack2};
  for (int i = 0; i < look.features; ++i) {
    std::vector<Sdf> lines;
    const std::span<const Vec2> crack = kCracks[i];
    for (std::size_t k = 0; k + 1 < crack.size(); ++k) lines.push_back(Capsule(crack[k], crack[k + 1], 1.6f));
    const Sdf line = SeamlessUnion(lines, 1);
    kit.Glow(Grow(line, 2), WithAlpha(c.accent, 0.55f), 7);
    kit.Patch(line, Shade(c.accent, 1.35f));
  }
  for (const Vec2& hand : hands)
    kit.Part(Grow(Polygon({hand + Vec2{-9, -8}, hand + Vec2{9, -9}, hand + Vec2{11, 6}, hand + Vec2{0, 11},
                           hand + Vec2{-10, 5}}),
                  3),
             c.body);
}

// A floating sheet with a scalloped hem, hollow glowing eyes and a cold aura; more wisps of
// light drift around the stronger ones.
Build GhostLayout(const EnemyLook& look, const CreaturePose& pose) {
  const Sdf sheet = SmoothUnion(Circle({0, 64}, 34), RoundedBox({0, 38}, {34, 24}, 4), 6);
  std::vector<Sdf> hem;
  for (int k = 0; k < 5; ++k) hem.push_back(Circle({-28 + 14 * float(k), 14 + 2.5f * Wave(pose, 0.2f * float(k))}, 8));
  hem.insert(hem.begin(), sheet);
  return {SeamlessUnion(hem, 2),
          {0, 28},
          {30, 7},
          {30, 48},
          98,
          24,
          GlowingFace({{-13, 65}, {13, 65}}, 7, {0, 44}, 18, look.colors.accent)};
}

void Ghost(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const CreaturePose& pose = kit.Pose();
  const Sdf& body = b.torso;
  kit.Glow(Ellipse({0, 54}, {38, 50}), WithAlpha(c.accent, 0.3f), 16);  // an ellipse: cheap to blur
  kit.Arms({30, 46}, c.body);
  kit.Part(body, c.body);
  kit.Patch(Intersect(body, Below(24)), Shade(c.body, 0.86f), 0.6f);
  kit.Shine(Rotate(Ellipse({-18, 84}, {9, 4.5f}), {-18, 84}, 35), 0.5f);
  for (float side : {-1.0f, 1.0f}) kit.Patch(Ellipse({side * 13, 65}, {10, 12.5f}), kDark);
  if (look.features >= 2)
    for (float side : {-1.0f, 1.0f}) kit.Patch(Ellipse({side * 25, 50}, {6, 3.5f}), c.belly, 0.8f);
  for (int i = 0; i < 2 * (look.features - 1); ++i) {  // wisps circling the body
    const Vec2 at = Polar({}, 1, 360 * pose.phase + 90 * float(i) + 45);
    const Vec2 wisp{at.x * 50, 56 + at.y * 34};
    kit.Glow(Circle(wisp, 3), WithAlpha(c.accent, 0.7f), 8);
    kit.Patch(Taper(wisp, wisp + Vec2{0, 9}, 4, 0.8f), Shade(c.accent, 1.4f));
  }
}

// An upright beetle: a round spotted shell, a pale face between pincers, clubbed feelers, and a
// horn on the bigger ones.
Build BeetleLayout(const EnemyLook&, const CreaturePose&) {
  return {Ellipse({0, 46}, {44, 40}),
          {0, 62},
          {40, 6},
          {36, 52},
          86,
          22,
          Face({{-12, 41}, {12, 41}}, 8, {0, 23}, 14, false)};
}

void Beetle(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const CreaturePose& pose = kit.Pose();
  const Color leg = Shade(c.body, 0.45f);
  kit.OnGround();
  for (float side : {-1.0f, 1.0f}) {  // two pairs of legs on the ground
    kit.Part(SeamlessUnion({Taper({side * 30, 26}, {side * 50, 16}, 4.5f, 3.5f),
                            Taper({side * 50, 16}, {side * 54, 0}, 3.5f, 2.5f)},
                           1),
             leg);
    kit.Part(SeamlessUnion({Taper({side * 20, 16}, {side * 32, 6}, 4.5f, 3.5f),
                            Taper({side * 32, 6}, {side * 30, -2}, 3.5f, 2.5f)},
                           1),
             leg);
  }
  kit.OnBody();
  for (float side : {-1.0f, 1.0f}) {  // feelers behind the shell
    const float bend = Wave(pose, side * 0.15f) * 2.5f;
    const Vec2 tip{side * 30 + bend, 104};
    kit.Part(SeamlessUnion({Capsule({side * 10, 80}, {side * 22, 96}, 2), Capsule({side * 22, 96}, tip, 2)}, 1), leg);
    kit.Part(Ellipse(tip, {4.5f, 5.5f}), c.accent);
  }
  if (look.features >= 2) {  // the horn
    const float reach = look.features == 3 ? 110 : 100;
    kit.Part(SmoothUnion(Taper({0, 74}, {-4, reach - 12}, 11, 6), Taper({-4, reach - 12}, {6, reach}, 6, 1.5f), 3),
             c.accent);
  }
  const Vec2 shoulder = b.shoulder;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 hand = HandAt(pose, side, {52, 36}, {54, 78}, {44, 84}, {58, 52});
    const Vec2 elbow{hand.x * 0.85f, (hand.y + shoulder.y) * 0.5f + 4};
    kit.Part(SeamlessUnion({Taper({side * shoulder.x, shoulder.y}, elbow, 4.5f, 4), Taper(elbow, hand, 4, 3)}, 1), leg);
  }
  const Sdf& shell = b.torso;
  kit.Part(shell, c.body);
  kit.Patch(Capsule({0, 85}, {0, 52}, 1.5f), CreatureKit::Outline(c.body));  // the seam of the wing cases
  static const Vec2 kSpots[] = {{-24, 66}, {24, 66}, {-32, 42}, {32, 42}, {-14, 76}, {14, 76}};
  for (int i = 0; i < 2 * look.features; ++i)
    kit.Patch(Intersect(shell, Circle(kSpots[i], i < 2 ? 6.5f : 5)), c.accent);
  if (look.features == 3)
    for (float side : {-1.0f, 1.0f}) kit.Part(Polygon({{side * 38, 64}, {side * 52, 76}, {side * 44, 58}}), c.accent);
  kit.Shine(Rotate(Ellipse({-20, 74}, {10, 4.5f}), {-20, 74}, 30), 0.45f);
  for (float side : {-1.0f, 1.0f})  // pincers: behind the face, their tips curling in below it
    kit.Part(SmoothUnion(Taper({side * 14, 22}, {side * 18, 8}, 4.5f, 3.5f),
                         Taper({side * 18, 8}, {side * 6, 4}, 3.5f, 1.2f), 2),
             Shade(c.accent, 0.85f));
  kit.Part(Ellipse({0, 34}, {29, 23}), c.belly);
}

// A boxy tin robot: a screen face with light eyes, a chest panel of lamps, piston legs and an
// antenna; the bigger ones get ear bolts, a dial and exhaust pipes.
Build RobotLayout(const EnemyLook& look, const CreaturePose&) {
  return {RoundedBox({0, 40}, {30, 22}, 8),
          {0, 26},
          {28, 6},
          {31, 54},
          98,
          24,
          GlowingFace({{-9, 85}, {9, 85}}, 5.5f, {0, 70}, 12, look.colors.belly)};
}

void Robot(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const CreaturePose& pose = kit.Pose();
  const Color steel = Shade(c.body, 0.75f);
  kit.OnGround();
  for (float side : {-1.0f, 1.0f}) {
    kit.Part(Capsule({side * 14, 22}, {side * 15, 8}, 5.5f), steel);
    kit.Part(RoundedBox({side * 16, 4}, {11, 5}, 3), Shade(c.body, 0.6f));
  }
  kit.OnBody();
  if (look.features == 3)
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 end{side * 30, 80};
      kit.Part(Capsule({side * 20, 56}, end, 4.5f), steel);
      kit.Glow(Circle(end + Vec2{side * 2, 8 + 4 * pose.phase}, 5 + 3 * pose.phase), {0.85f, 0.85f, 0.9f, 0.5f}, 8);
    }
  if (!look.crown) {
    kit.Part(Capsule({0, 98}, {0, 108}, 2), steel);
    kit.Glow(Circle({0, 111}, 5), WithAlpha(c.belly, 0.6f), 8);
    kit.Part(Circle({0, 111}, 4.5f), c.accent);
  }
  kit.Arms(b.shoulder, steel);
  for (float side : {-1.0f, 1.0f}) {  // a claw at each hand
    const Vec2 hand = HandAt(pose, side, {39, 40}, {45, 74}, {37, 80}, {47, 48});
    kit.Part(Arc(hand, 6, side > 0 ? 0 : 180, 70, 2.4f), Shade(c.body, 0.6f));
  }
  kit.Part(b.torso, c.body);
  kit.Part(RoundedBox({0, 63}, {9, 4}, 2), steel);
  const Sdf head = RoundedBox({0, 81}, {27, 17}, 8);
  if (look.features >= 2)
    for (float side : {-1.0f, 1.0f}) kit.Part(RoundedBox({side * 29, 81}, {4, 8}, 2.5f), c.accent);
  kit.Part(head, c.body);
  kit.Shine(Rotate(Ellipse({-16, 92}, {7, 2.5f}), {-16, 92}, 10), 0.45f);
  kit.Patch(Grow(RoundedBox({0, 84}, {20, 9}, 5), 1.5f), CreatureKit::Outline(c.body));
  kit.Patch(RoundedBox({0, 84}, {20, 9}, 5), kDark);
  kit.Part(RoundedBox({0, 40}, {17, 10}, 3), c.accent);
  for (int i = 0; i < 3; ++i) {  // lamps that blink in turn
    const bool lit = int(std::floor(pose.phase * 3)) == i;
    const Vec2 at{-9 + 9 * float(i), 43};
    if (lit) kit.Glow(Circle(at, 3.5f), WithAlpha(c.belly, 0.7f), 6);
    kit.Patch(Circle(at, 2.8f), lit ? Shade(c.belly, 1.3f) : Shade(c.belly, 0.55f));
  }
  if (look.features == 3) {  // a pressure dial
    kit.Patch(Circle({0, 33}, 5), Color{0.95f, 0.95f, 0.92f, 1});
    kit.Patch(Capsule({0, 33}, Polar({0, 33}, 4, 150 - 120 * pose.phase), 0.9f), kDark);
  }
  for (Vec2 r : {Vec2{-25, 57}, Vec2{25, 57}, Vec2{-25, 23}, Vec2{25, 23}})
    kit.Patch(Circle(r, 1.8f), Shade(c.body, 1.35f));
}

// ---- the odd ones of the "mix" group ---------------------------------------------------------

// One leathery wing on side, raised by flap degrees about the shoulder.
Sdf BatWing(float side, float flap) {
  const Vec2 s{side * 18, 64};
  const std::vector<Vec2> offsets{{0, 6}, {26, 22}, {40, 16}, {36, 2}, {28, 8}, {24, -6}, {16, 0}, {4, -10}};
  std::vector<Vec2> outline;
  for (const Vec2& o : offsets) outline.push_back({s.x + side * o.x * 0.92f, s.y + o.y * 1.2f});
  return Rotate(Polygon(outline), s, side * flap);
}

// A flying eyeball with bat wings and a curled tail.
Build EyebatLayout(const EnemyLook&, const CreaturePose&) {
  return {Circle({0, 60}, 34), {0, 36}, {22, 5}, {26, 62}, 94, 20, Face({{0, 66}}, 19, {0, 39}, 16, true)};
}

void Eyebat(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const CreaturePose& pose = kit.Pose();
  const float flap = pose.arms == ArmPose::Up ? 18 : (pose.mood == Mood::Dizzy ? -15 : 10 * Wave(pose, 0));
  kit.Part(Union(BatWing(-1, flap), BatWing(1, flap)), c.accent);
  kit.Part(SmoothUnion(Taper({0, 30}, {4, 12}, 7, 4.5f), Taper({4, 12}, {15, 5}, 4.5f, 1.5f), 3), Shade(c.body, 0.85f));
  if (look.features >= 2)
    for (float side : {-1.0f, 1.0f}) kit.Part(Taper({side * 16, 88}, {side * 24, 104}, 5.5f, 1.2f), c.accent);
  const Sdf& ball = b.torso;
  kit.Part(ball, c.body);
  kit.Patch(Intersect(ball, Circle({0, 64}, 25)), Shade(c.belly, 1.3f), 0.5f);
  kit.Shine(Rotate(Ellipse({-19, 80}, {8, 4}), {-19, 80}, 35), 0.45f);
}

// A walking cactus with raised branch arms, spines, and a flower on the older ones.
Build CactusLayout(const EnemyLook& look, const CreaturePose&) {
  return {Capsule({0, 24}, {0, 72}, 22),
          {0, 22},
          {20, 6},
          {18, 46},
          92,
          16,
          Face({{-10, 60}, {10, 60}}, 7, {0, 44}, 14, look.features == 3)};
}

void Cactus(CreatureKit& kit, const EnemyLook& look, const Build& b) {
  const MutantPalette& c = look.colors;
  const CreaturePose& pose = kit.Pose();
  kit.Feet(12, Shade(c.body, 0.7f));
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 hand = HandAt(pose, side, {40, 62}, {42, 84}, {36, 86}, {50, 46});
    const Vec2 elbow{side * 40, 44};
    kit.Part(SeamlessUnion({Capsule({side * 16, 44}, elbow, 8), Capsule(elbow, hand, 8)}, 2), Shade(c.body, 0.92f));
  }
  const Sdf& trunk = b.torso;
  kit.Part(trunk, c.body);
  for (float x : {-11.0f, 0.0f, 11.0f})
    kit.Patch(Intersect(trunk, Capsule({x, 88}, {x, 10}, 1.3f)), Shade(c.body, 0.72f), 0.7f);
  static const Vec2 kSpines[] = {{-16, 80}, {15, 74}, {-18, 28}, {17, 24}, {-8, 12}, {9, 88}, {-19, 52}, {19, 50}};
  for (const Vec2& s : kSpines)
    for (float a : {-30.0f, 30.0f}) kit.Patch(Capsule(s, Polar(s, 5, (s.x < 0 ? 180 : 0) + a), 0.8f), c.accent);
  kit.Shine(Rotate(Ellipse({-10, 84}, {5, 2.5f}), {-10, 84}, 30), 0.4f);
  if (look.features >= 2) {
    for (int i = 0; i < 5; ++i) kit.Part(Circle(Polar({4, 95}, 6, 90 + 72 * float(i)), 5), c.belly);
    kit.Part(Circle({4, 95}, 3.5f), c.accent);
  }
}

// A plan's layout is known before anything is drawn, so a cape can go behind the body.
struct BodyPlan {
  Build (*layout)(const EnemyLook&, const CreaturePose&);
  void (*draw)(CreatureKit&, const EnemyLook&, const Build&);
};

const BodyPlan& PlanOf(EnemyPlan plan) {
  static const BodyPlan kPlans[] = {{MushroomLayout, Mushroom}, {GolemLayout, Golem}, {GhostLayout, Ghost},
                                    {BeetleLayout, Beetle},     {RobotLayout, Robot}, {EyebatLayout, Eyebat},
                                    {CactusLayout, Cactus}};
  return kPlans[static_cast<int>(plan)];
}

// ---- a boss's marks of rank ------------------------------------------------------------------

// A cape hangs behind the body from the shoulders to the ground.
void Cape(CreatureKit& kit, const Build& b, Color c) {
  const float w = b.shoulder.x, y = b.shoulder.y + 8;
  const float sway = Wave(kit.Pose(), 0.1f) * 2;
  kit.Part(
      Polygon(
          {{-w + 6, y}, {w - 6, y}, {w + 16 + sway, 4}, {w * 0.4f, 0}, {0, 3}, {-w * 0.4f, 0}, {-w - 16 + sway, 4}}),
      c);
  kit.Patch(Polygon({{-w + 10, y - 4}, {w - 10, y - 4}, {w + 10 + sway, 6}, {-w - 10 + sway, 6}}), Shade(c, 0.6f),
            0.6f);
}

// A breastplate over the torso with a jewel, and rounded pauldrons over both shoulders.
void Armour(CreatureKit& kit, const Build& b, Color c) {
  kit.Part(Intersect(Grow(b.torso, 1.5f), RoundedBox(b.chest, b.chestHalf, 4)), c);
  kit.Patch(RoundedBox(b.chest + Vec2{0, b.chestHalf.y - 2.5f}, {b.chestHalf.x - 4, 1}, 1), Shade(c, 1.4f), 0.8f);
  for (float side : {-1.0f, 1.0f})
    kit.Patch(Circle(b.chest + Vec2{side * (b.chestHalf.x - 6), 0}, 1.8f), Shade(c, 0.6f));
  kit.Part(Polygon({b.chest + Vec2{0, 6}, b.chest + Vec2{5, 0}, b.chest + Vec2{0, -6}, b.chest + Vec2{-5, 0}}), kJewel);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 at{side * b.shoulder.x, b.shoulder.y + 2};
    kit.Part(Taper(at + Vec2{side * 3, 8}, at + Vec2{side * 8, 20}, 3.5f, 1), Shade(c, 1.2f));
    kit.Part(Intersect(Ellipse(at, {13, 10}), Above(at.y - 5)), c);
    kit.Patch(Capsule(at + Vec2{-8, 1}, at + Vec2{8, 1}, 1), Shade(c, 0.6f), 0.7f);
  }
}

// A crown of five points with jewels, sitting a little into the head.
void Crown(CreatureKit& kit, const Build& b, Color c) {
  const float w = b.crownHalfWidth, base = b.headTop - 5;
  std::vector<Sdf> parts{RoundedBox({0, base + 5}, {w, 5.5f}, 2)};
  std::vector<Vec2> tips;
  constexpr int kPoints = 5;
  for (int i = 0; i < kPoints; ++i) {
    const float u = (float(i) + 0.5f) / float(kPoints), x = -w + 2 * w * u;
    const float height = base + 17 + 4 * (1 - std::fabs(u - 0.5f) * 2);
    const float half = w / float(kPoints) + 1.5f;
    parts.push_back(Polygon({{x - half, base + 8}, {x + half, base + 8}, {x, height}}));
    tips.push_back({x, height});
  }
  kit.Part(SeamlessUnion(parts, 1), c);
  kit.Patch(RoundedBox({0, base + 3.5f}, {w - 2, 1}, 1), Shade(c, 0.65f));
  for (const Vec2& t : tips) kit.Part(Circle(t, 2), Shade(c, 1.3f));
  kit.Part(Ellipse({0, base + 6}, {3.5f, 3.8f}), kJewel);
  kit.Shine(Circle({-1, base + 7.2f}, 1.1f), 0.8f);
}

}  // namespace

Image DrawEnemyFrame(const EnemyLook& look, const CreaturePose& pose, const CreatureFrame& cell) {
  ArtCanvas canvas(cell.cellPixels, cell.cellPixels, CreatureKit::Outline(look.colors.body));
  const float size = float(cell.cellPixels);
  CreatureKit kit(canvas, pose, size / cell.designUnits, {size * cell.pivot.x, size * (1 - cell.pivot.y)});
  kit.OnBody();
  const BodyPlan& plan = PlanOf(look.plan);
  const Build b = plan.layout(look, kit.Pose());
  if (look.cape) Cape(kit, b, *look.cape);
  plan.draw(kit, look, b);
  kit.OnBody();
  if (look.armour) Armour(kit, b, *look.armour);
  kit.Face(b.face);
  if (look.crown) Crown(kit, b, *look.crown);
  kit.DizzyStars(b.headTop + (look.crown ? 20 : 0));
  return canvas.Take();
}

}  // namespace vx::content

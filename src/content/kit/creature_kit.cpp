/*
 * Paints a creature's shapes on a canvas from a pose and a layout. OnBody and OnGround set the
 * canvas transform, which stays in force until the next switch, so Part, Patch, Shine and Glow
 * land in whichever space was chosen last. Feet draws in ground space and then returns to body
 * space, Arms and Face choose body space themselves, and Eye and Mouth rely on Face having done
 * so. Shapes are filled back to front, so the order of calls decides what covers what.
 */
#include "content/kit/creature_kit.h"

#include <cmath>

namespace vx::content {

namespace {

constexpr Color kInk{0.13f, 0.07f, 0.16f, 1};       // the darkest line colour of the whole cast
constexpr Color kEyeWhite{0.99f, 0.98f, 1.0f, 1};
constexpr Color kPupil{0.1f, 0.07f, 0.14f, 1};
constexpr Color kMouth{0.3f, 0.06f, 0.12f, 1};
constexpr Color kTongue{0.96f, 0.45f, 0.52f, 1};
constexpr Color kTooth{1, 1, 0.97f, 1};
constexpr Color kStar{1.0f, 0.88f, 0.3f, 1};
constexpr float kOutline = 2.6f;  // pixels of a 128-pixel frame

}  // namespace

CreatureKit::CreatureKit(ArtCanvas& canvas, const CreaturePose& pose, float scale, Vec2 feet)
    : canvas_(canvas), pose_(pose), scale_(scale), feet_(feet) {}

// Blending the darkened part colour with the ink gives each part an outline that keeps a trace of
// its own hue.
Color CreatureKit::Outline(Color c) { return Mix(Shade(c, 0.3f), kInk, 0.55f); }

void CreatureKit::OnBody() {
  // The negative y scale turns creature space (y up) into canvas space (y down). With scale 2 and
  // feet at (128, 240), the point (10, 20) lands at (148, 200).
  const Affine2 base{scale_, 0, 0, -scale_, feet_.x, feet_.y};
  // The pose's transform stands on the right, so it acts first, in creature space. Squash and tilt
  // pivot on the origin, which is the feet point, before the lift moves the result.
  canvas_.SetTransform(base * Affine2::Trs({0, pose_.lift}, pose_.tilt, {pose_.squashX, pose_.squashY}));
}

void CreatureKit::OnGround() {
  const Affine2 base{scale_, 0, 0, -scale_, feet_.x, feet_.y};
  canvas_.SetTransform(base * Affine2::Trs({0, pose_.lift}, 0, {1, 1}));
}

void CreatureKit::Part(const Sdf& shape, Color c) {
  Paint p;
  p.fill = Shade(c, 1.18f);
  p.gradient = true;
  p.fillBottom = Shade(c, 0.92f);
  // Shape coordinates get scale_ from the transform, but this width is multiplied by hand: at
  // scale 2 the outline is 5.2 wide.
  p.outlineWidth = kOutline * scale_;
  p.outline = Outline(c);
  p.shaded = true;
  p.shade = WithAlpha(Shade(c, 0.68f), 0.85f);
  p.shadeShift = {3.5f, -4.5f};
  canvas_.Fill(shape, p);
}

void CreatureKit::Patch(const Sdf& shape, Color c, float opacity) {
  Paint p = Flat(c);
  p.opacity = opacity;
  canvas_.Fill(shape, p);
}

void CreatureKit::Shine(const Sdf& shape, float opacity) { Patch(shape, Color::White(), opacity); }

void CreatureKit::Glow(const Sdf& shape, Color c, float softness) {
  Paint p = Flat(c);
  p.edge = softness * scale_;
  canvas_.Fill(shape, p);
}

void CreatureKit::Feet(float spread, Color c) {
  OnGround();
  for (float side : {-1.0f, 1.0f}) {
    if (pose_.dangling) {
      // The swing is added without side, so both feet move the same way: spread 12 and swing 3 put
      // them at x -9 and 15. The y of -7 hangs them below the feet point.
      const Vec2 foot{side * spread + pose_.feetSwing, -7};
      Part(Taper({side * spread * 0.75f, 10}, foot, 5, 4), Shade(c, 0.9f));
      Part(Ellipse(foot + Vec2{side * 2, -1}, {8, 5}), c);
    } else if (pose_.tucked) {
      Part(Ellipse({side * spread * 0.85f, 6}, {8, 5}), c);
    } else {
      Part(Ellipse({side * spread, 4}, {10, 6}), c);
    }
  }
  // Leaves body space in force, so parts drawn after the feet follow the squash and tilt again.
  OnBody();
}

void CreatureKit::Arms(Vec2 shoulder, Color c) {
  OnBody();
  for (float side : {-1.0f, 1.0f}) {
    Vec2 hand{side * (shoulder.x + 8), shoulder.y - 14};  // resting at the side
    // Throw and WindUp move only the arm on the +x side; the other keeps the resting hand. For a
    // shoulder of (20, 40) the hand rests at (28, 26), throws at (26, 66) and winds up at (36,
    // 34).
    const bool throwing = side > 0;
    switch (pose_.arms) {
      case ArmPose::Rest: break;
      case ArmPose::Up: hand = {side * (shoulder.x + 14), shoulder.y + 20}; break;
      case ArmPose::Throw:
        if (throwing) hand = {shoulder.x + 6, shoulder.y + 26};
        break;
      case ArmPose::WindUp:
        if (throwing) hand = {shoulder.x + 16, shoulder.y - 6};
        break;
    }
    Part(Taper({side * shoulder.x, shoulder.y}, hand, 6.5f, 5.5f), c);
  }
}

void CreatureKit::DizzyStars(float headTop) {
  if (pose_.mood != Mood::Dizzy) return;
  OnBody();
  for (int k = 0; k < 3; ++k) {
    // A third of the spin: the three stars look alike, so a third of a turn closes the loop.
    const float angle = pose_.spin / 3 + 120.0f * float(k);
    const Vec2 at = Polar({0, 0}, 1, angle);
    // Flattens the circle into an ellipse, 24 pixels to each side but only 6 up and down, so the
    // stars seem to circle the head in depth.
    const Vec2 centre{at.x * 24, headTop + 8 + at.y * 6};
    Paint p = Flat(kStar);
    p.outlineWidth = 1.6f * scale_;
    p.outline = Outline(kStar);
    canvas_.Fill(Star(centre, 6.5f, 3, 5, 90 + angle), p);
  }
}

void CreatureKit::Face(const FaceLayout& face) {
  OnBody();
  for (const Vec2& e : face.eyes) Eye(e, face.eyeRadius, face);
  Mouth(face);
}

// Happy and Shout come first and return, because they replace the eye whether it glows or not. The
// remaining moods then split by glowingEyes, and a glowing eye never reaches the brow code, so
// Fierce looks like Calm there.
void CreatureKit::Eye(Vec2 e, float r, const FaceLayout& face) {
  const Color line = face.glowingEyes ? face.glow : kPupil;
  // The floor keeps small eyes legible: it holds for any radius below 8, where a fifth of the
  // radius would be under 1.6.
  const float stroke = std::max(1.6f, r * 0.2f);
  if (pose_.mood == Mood::Happy) {  // closed, smiling: ^
    Patch(Arc(e - Vec2{0, r * 0.35f}, r * 0.75f, 90, 62, stroke), line);
    return;
  }
  const bool centred = std::fabs(e.x) < 1;  // a single eye in the middle of the face
  if (pose_.mood == Mood::Shout) {  // squeezed shut: > <, or a line for a single eye
    if (centred) {
      Patch(Capsule(e - Vec2{r * 0.7f, 0}, e + Vec2{r * 0.7f, 0}, stroke), line);
      return;
    }
    // Points toward the middle of the face. A left eye at x -20 with radius 10 has its tip at
    // -14.5 and its open ends at -25, which draws ">"; the right eye mirrors it.
    const float side = e.x < 0 ? 1.0f : -1.0f;
    const Vec2 tip = e + Vec2{side * r * 0.55f, 0};
    Patch(Capsule(tip, e + Vec2{-side * r * 0.5f, r * 0.5f}, stroke), line);
    Patch(Capsule(tip, e + Vec2{-side * r * 0.5f, -r * 0.5f}, stroke), line);
    return;
  }
  if (face.glowingEyes) {
    if (pose_.mood == Mood::Dizzy) {
      Patch(Spiral(e, r * 0.9f, 2, -pose_.spin, stroke * 0.7f), face.glow);
      return;
    }
    const float open = pose_.mood == Mood::Surprised ? 1.2f : 1.0f;
    Glow(Circle(e, r * 0.9f * open), WithAlpha(face.glow, 0.6f), 5);
    Patch(Ellipse(e, {r * 0.55f * open, r * 0.45f * open}), face.glow);
    Patch(Circle(e + Vec2{-r * 0.15f, r * 0.12f}, r * 0.2f), Color::White());
    return;
  }
  // Surprise widens the white and shrinks the pupil together: at radius 10 the white is 11.5
  // across its half-width and the pupil 3.2 instead of 5.2.
  const float size = pose_.mood == Mood::Surprised ? 1.15f : 1.0f;
  Paint white = Flat(kEyeWhite);
  white.outlineWidth = 2.0f * scale_;
  white.outline = kInk;
  canvas_.Fill(Ellipse(e, {r * size, r * 1.12f * size}), white);
  if (pose_.mood == Mood::Dizzy) {
    // The quarter-turn offset keeps the two spirals from looking like copies of each other.
    Patch(Spiral(e, r * 0.82f, 2.2f, -pose_.spin + (e.x < 0 ? 0 : 90), stroke * 0.55f), kPupil);
    return;
  }
  const float pupil = pose_.mood == Mood::Surprised ? 0.32f : 0.52f;
  const Vec2 look = pose_.mood == Mood::Fierce ? Vec2{0, -r * 0.05f} : Vec2{0, r * 0.22f};  // up at the enemy
  Patch(Circle(e + look, r * pupil), kPupil);
  Patch(Circle(e + look + Vec2{-r * 0.2f, r * 0.22f}, r * 0.2f), Color::White());
  if (pose_.mood == Mood::Fierce) {  // a frowning brow, low over the inner corner (a V over a single eye)
    const float inner = e.x < 0 ? 1.0f : -1.0f;
    // The brow falls toward the nose: for a left eye at x -20 with radius 10 it runs from (-30.5,
    // +12.5) to (-11, +5.5), heights being relative to the eye. A centred eye has no inner side,
    // so two strokes meet above it.
    const Vec2 low = centred ? e + Vec2{0, r * 0.6f} : e + Vec2{inner * r * 0.9f, r * 0.55f};
    Patch(Capsule(e + Vec2{-inner * r * 1.05f, r * 1.25f}, low, stroke * 1.1f), kInk);
    if (centred) Patch(Capsule(e + Vec2{inner * r * 1.05f, r * 1.25f}, low, stroke * 1.1f), kInk);
  }
}

void CreatureKit::Mouth(const FaceLayout& face) {
  const Vec2 m = face.mouth;
  const float w = face.mouthWidth;
  const float stroke = std::max(1.5f, w * 0.085f);
  // Here y is the top edge of the fangs; the tips hang 0.3 of the mouth width below it.
  auto fangs = [&](float y) {
    if (!face.fangs) return;
    for (float side : {-1.0f, 1.0f})
      Patch(Polygon({{m.x + side * w * 0.38f, y}, {m.x + side * w * 0.14f, y}, {m.x + side * w * 0.27f, y - w * 0.3f}}),
            kTooth);
  };
  switch (pose_.mood) {
    case Mood::Calm:
      Patch(Arc(m + Vec2{0, w * 0.42f}, w * 0.55f, 270, 48, stroke), kMouth);
      fangs(m.y + w * 0.02f);
      break;
    case Mood::Fierce: {
      const Sdf grin = RoundedBox(m, {w * 0.42f, w * 0.16f}, w * 0.12f);
      Patch(Grow(grin, stroke * 0.6f), kMouth);
      Patch(Intersect(grin, RoundedBox(m + Vec2{0, w * 0.12f}, {w * 0.4f, w * 0.06f}, 0)), kTooth);
      break;
    }
    case Mood::Shout: {
      const Sdf open = Ellipse(m - Vec2{0, w * 0.1f}, {w * 0.42f, w * 0.4f});
      // The grown copy goes down first, so only its rim shows around the mouth. The tongue is
      // clipped to the opening, and the fangs come last to stay on top.
      Patch(Grow(open, stroke * 0.5f), kInk);
      Patch(open, kMouth);
      Patch(Intersect(open, Ellipse(m - Vec2{0, w * 0.45f}, {w * 0.3f, w * 0.22f})), kTongue);
      fangs(m.y + w * 0.28f);
      break;
    }
    case Mood::Surprised:
      Patch(Ellipse(m, {w * 0.2f, w * 0.26f}), kMouth);
      break;
    case Mood::Dizzy:
      // A hump on the left and a dip on the right, offset in height, join into one wavy line.
      Patch(Arc(m + Vec2{-w * 0.2f, -w * 0.1f}, w * 0.2f, 90, 70, stroke), kMouth);
      Patch(Arc(m + Vec2{w * 0.2f, w * 0.1f}, w * 0.2f, 270, 70, stroke), kMouth);
      break;
    case Mood::Happy: {
      // Cutting the ellipse just above its centre leaves a flat-topped smile: with width 20 the
      // centre is 2 above the mouth point and the cut 2.4 above.
      const Sdf smile = Intersect(Ellipse(m + Vec2{0, w * 0.1f}, {w * 0.5f, w * 0.48f}), Below(m.y + w * 0.12f));
      Patch(Grow(smile, stroke * 0.5f), kInk);
      Patch(smile, kMouth);
      Patch(Intersect(smile, Ellipse(m - Vec2{0, w * 0.36f}, {w * 0.3f, w * 0.2f})), kTongue);
      break;
    }
  }
}

}  // namespace vx::content

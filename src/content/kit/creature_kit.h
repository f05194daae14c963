// CreatureKit: the drawing vocabulary shared by every creature's body plan: outlined and shaded
// parts, flat patches, shines and glows, and the common pieces (feet, arms, the face with its
// moods, the dizzy stars) placed according to the frame's CreaturePose. Works in creature space:
// pixels of a 128-pixel frame, origin at the feet point, y up; the kit maps that onto the canvas.
// Paints only through its ArtCanvas; it never decides what a creature looks like.
#pragma once

#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/creature_pose.h"
#include "content/kit/sdf.h"

namespace vx::content {

struct FaceLayout {
  std::vector<Vec2> eyes;  // eye centres
  float eyeRadius = 8;
  Vec2 mouth;              // mouth centre
  float mouthWidth = 16;
  bool fangs = false;      // two small white fangs at the mouth
  bool glowingEyes = false;  // eyes drawn as lights (inside a visor) instead of eyeballs
  Color glow = Color::White();
};

class CreatureKit {
 public:
  // scale: canvas pixels per creature-space pixel; feet: the feet point on the canvas (y down).
  CreatureKit(ArtCanvas& canvas, const CreaturePose& pose, float scale, Vec2 feet);

  const CreaturePose& Pose() const { return pose_; }

  // Shapes after this follow the body: squash, lift and tilt.
  void OnBody();
  // Shapes after this stay upright and unsquashed, lifted only with the whole creature.
  void OnGround();

  void Part(const Sdf& shape, Color c);  // outlined, lit from the top-left, rim-shaded
  void Patch(const Sdf& shape, Color c, float opacity = 1);  // flat colour, no outline
  void Shine(const Sdf& shape, float opacity = 0.45f);      // a white highlight
  void Glow(const Sdf& shape, Color c, float softness);     // soft-edged light, softness in pixels

  // Two feet spread pixels either side of the centre (standing, dangling or tucked).
  void Feet(float spread, Color c);
  // Two stubby arms from shoulders at (±shoulder.x, shoulder.y), posed by the frame.
  void Arms(Vec2 shoulder, Color c);
  void Face(const FaceLayout& face);
  // The circling stars of a stunned creature, above headTop (only in the dizzy mood).
  void DizzyStars(float headTop);

  static Color Outline(Color c);

 private:
  void Eye(Vec2 centre, float r, const FaceLayout& face);
  void Mouth(const FaceLayout& face);

  ArtCanvas& canvas_;
  CreaturePose pose_;
  float scale_;
  Vec2 feet_;
};

}  // namespace vx::content

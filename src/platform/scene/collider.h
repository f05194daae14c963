// 2D colliders for touch picking, and the point hit test. Colliders live in their object's local
// space, so they follow its position, rotation and scale.
#pragma once

#include "platform/scene/component.h"

namespace vx {

class Scene;

class Collider2D : public Component {
 public:
  bool enabled = true;
  Vec2 offset;
  // True when the world point lies inside the collider.
  bool OverlapPoint(Vec2 world) const;

 protected:
  virtual bool ContainsLocal(Vec2 local) const = 0;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};

 protected:
  bool ContainsLocal(Vec2 local) const override;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;

 protected:
  bool ContainsLocal(Vec2 local) const override;
};

// The first enabled collider on an active object that contains the world point: the one nearest
// the camera (lowest world z), and among equals the one created first. Null when none does.
Collider2D* OverlapPoint(const Scene& scene, Vec2 world);

}  // namespace vx

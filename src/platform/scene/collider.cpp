/*
 * Hit-tests a world point by taking it through the inverse of the object's world transform and
 * subtracting the offset, so each shape needs only a plain test centred on zero.
 */
#include "platform/scene/collider.h"

#include <cmath>

#include "platform/scene/scene.h"

namespace vx {

bool Collider2D::OverlapPoint(Vec2 world) const {
  const ObjectRef self = GetGameObject();
  if (!enabled || !self.ActiveInHierarchy()) return false;
  return ContainsLocal(self.LocalToWorld().Inverse().Apply(world) - offset);
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
  return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const { return p.x * p.x + p.y * p.y <= radius * radius; }

Collider2D* OverlapPoint(const Scene& scene, Vec2 world) {
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (Collider2D* c : scene.FindObjectsOfType<Collider2D>()) {
    if (!c->OverlapPoint(world)) continue;
    const float z = c->GetGameObject().Position().z;
    // The strict comparison keeps the collider met first when two lie at the same depth.
    if (!best || z < bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace vx

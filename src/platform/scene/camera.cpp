#include "platform/scene/camera.h"

namespace vx {

void Camera::SetPixelSize(int width, int height) {
  pixelWidth_ = width > 0 ? width : 1;
  pixelHeight_ = height > 0 ? height : 1;
}

float Camera::Aspect() const { return float(pixelWidth_) / float(pixelHeight_); }

Affine2 Camera::WorldToScreen() const {
  const ObjectRef self = GetGameObject();
  const Vec3 pos = self.Position();
  const float pixelsPerUnit = pixelHeight_ / (2 * (orthographicSize != 0 ? orthographicSize : 1e-6f));
  // World → camera space (undo the camera's position and z rotation), then scale to pixels and
  // move the camera's centre to the middle of the screen.
  const Affine2 view = Affine2::Trs(pos.xy(), self.EulerAngles().z, {1, 1}).Inverse();
  const Affine2 toPixels{pixelsPerUnit, 0, 0, pixelsPerUnit, pixelWidth_ * 0.5f, pixelHeight_ * 0.5f};
  return toPixels * view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 p = WorldToScreen().Inverse().Apply(screen.xy());
  return {p.x, p.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 p = WorldToScreen().Apply(world.xy());
  return {p.x, p.y, world.z - GetGameObject().Position().z};
}

}  // namespace vx

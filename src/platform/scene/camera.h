// The orthographic camera: a component whose object's transform gives its position and rotation
// (Euler angles; the z angle turns the view). orthographicSize is half the visible height in world
// units; the aspect ratio follows the screen size that the engine hands it each frame.
// Screen points are pixels with the origin at the bottom-left corner.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace vx {

class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
  bool main = true;  // the engine's MainCamera is the first live, active camera with this set

  void SetPixelSize(int width, int height);
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  float Aspect() const;

  // Screen pixel (z ignored) to world point at depth z = screen.z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World → screen pixels as an affine map (used for drawing).
  Affine2 WorldToScreen() const;

 private:
  int pixelWidth_ = 540, pixelHeight_ = 960;
};

}  // namespace vx

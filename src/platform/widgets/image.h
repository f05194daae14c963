// Image: a sprite (or a plain colour) stretched over its element's rectangle, optionally filled
// only in part (progress bars, cooldown dials). It is also what touches hit: an image with
// raycastTarget blocks touches to whatever lies below it. Plain data; the render-list builder
// draws it and UiInput hit-tests it. It must never own its sprite (the SpriteStore does).
// Widgets live in vx::ui (vx::Image is the texture store's picture).
#pragma once

#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vx::ui {

class Image : public ComponentOf<Image> {
 public:
  // How fillAmount shows: Simple ignores it; Horizontal fills from the left edge, Vertical from
  // the bottom edge (both crop the picture, they never squeeze it); Radial360 fills clockwise from
  // twelve o'clock around the centre.
  enum class FillMode { Simple, Horizontal, Vertical, Radial360 };

  bool enabled = true;
  const Sprite* sprite = nullptr;  // null: a plain rectangle of color
  Color color;
  FillMode fillMode = FillMode::Simple;
  bool raycastTarget = true;

  float FillAmount() const { return fillAmount_; }
  // Clamps to [0, 1]; NaN leaves the amount as it was.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace vx::ui

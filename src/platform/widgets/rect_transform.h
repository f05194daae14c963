// Anchored layout of UI elements: the RectTransform component and UiPlacement, where an element
// sits on screen. An element's rectangle comes from its parent's rectangle (canvas units), its
// anchors, pivot and size delta; its object's local position is the anchored position (so position
// tweens move UI elements unchanged), its local scale scales it and its children about the pivot,
// and its local z rotation turns them about the pivot. An element may clip its descendants to its
// rectangle (a scroll view's viewport): they are drawn and hit only inside it. Relies on the scene
// transform only; it must never draw or read input.
#pragma once

#include <array>
#include <optional>

#include "platform/math.h"
#include "platform/scene/component.h"

namespace vx::ui {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  // Fractions of the parent's rectangle, (0, 0) = its bottom-left corner. Equal anchors pin the
  // element to one point; different anchors stretch it with the parent.
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};          // 0..1 of the element's own rectangle
  Vec2 sizeDelta{100, 100};        // size beyond the anchor box, canvas units
  // Its descendants show and take touches only inside its rectangle's screen bounds.
  bool clipsChildren = false;
};

// Where an element is: its rectangle in its own frame (origin at the pivot, canvas units) and the
// map from that frame to screen pixels (bottom-left origin), which carries the canvas scale and
// every local position, rotation and scale from the canvas down.
struct UiPlacement {
  Affine2 toScreen;
  Rect rect;
  // The screen rectangle the element is cut to by the clipping elements above it; none: uncut.
  std::optional<Rect> clip = std::nullopt;

  // Corners bottom-left, bottom-right, top-right, top-left of the rectangle, screen pixels.
  std::array<Vec2, 4> ScreenCorners() const;
  // The axis-aligned box around the corners, screen pixels.
  Rect ScreenBounds() const;
  // Whether a screen point lies on the (possibly turned and scaled) rectangle and inside the clip;
  // an element scaled to nothing contains no point.
  bool Contains(Vec2 screenPoint) const;
  // Screen pixels per canvas unit along the element's own y axis (its font scale).
  float VerticalScale() const;
};

// The placement of child inside its parent's placement. An object without a RectTransform
// stretches over its parent's rectangle (anchors 0..1, no size delta, centred pivot), so a plain
// grouping object passes the rectangle on while its own transform still moves its children.
// Sizes that would come out negative are zero. The child inherits the parent's clip, narrowed to
// its own bounds when it clips its children.
UiPlacement PlaceChild(const UiPlacement& parent, ObjectRef child);

}  // namespace vx::ui

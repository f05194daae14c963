/*
 * Lays out one element at a time: PlaceChild takes the parent's finished placement and returns the
 * child's, so parents must be placed first. Each placement pairs a rectangle in the element's own
 * units, with the pivot at the origin for children, with a matrix to the screen. The optional clip
 * is already in screen pixels and is handed down unchanged unless an element narrows it.
 */
#include "platform/widgets/rect_transform.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace vx::ui {

std::array<Vec2, 4> UiPlacement::ScreenCorners() const {
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h;
  return {toScreen.Apply({x0, y0}), toScreen.Apply({x1, y0}), toScreen.Apply({x1, y1}), toScreen.Apply({x0, y1})};
}

Rect UiPlacement::ScreenBounds() const {
  const auto corners = ScreenCorners();
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool UiPlacement::Contains(Vec2 screenPoint) const {
  if (clip && !clip->Contains(screenPoint)) return false;
  const float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
  // Written as a negation so that a NaN determinant is rejected too.
  if (!(std::fabs(det) > 1e-12f)) return false;  // Inverse() would give the identity
  return rect.Contains(toScreen.Inverse().Apply(screenPoint));
}

// Uses the length, not d alone, because d shrinks as the element rotates.
float UiPlacement::VerticalScale() const { return std::hypot(toScreen.c, toScreen.d); }

UiPlacement PlaceChild(const UiPlacement& parent, ObjectRef child) {
  // These defaults make an object without a RectTransform fill its parent's rectangle.
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  bool clips = false;
  if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
    anchorMin = rt->anchorMin, anchorMax = rt->anchorMax, pivot = rt->pivot, sizeDelta = rt->sizeDelta;
    clips = rt->clipsChildren;
  }
  const Rect& p = parent.rect;
  const Vec2 boxMin{p.x + p.w * anchorMin.x, p.y + p.h * anchorMin.y};
  const Vec2 boxSize{p.w * (anchorMax.x - anchorMin.x), p.h * (anchorMax.y - anchorMin.y)};
  // With a parent width of 1080, anchors 0 to 1 and a sizeDelta of -40 give 1040; equal anchors
  // give sizeDelta itself.
  const Vec2 size{std::max(0.0f, boxSize.x + sizeDelta.x), std::max(0.0f, boxSize.y + sizeDelta.y)};
  const Vec3 local = child.LocalPosition();
  // The pivot is taken within the anchor box, before sizeDelta. In that example a pivot of 0.5
  // lands at 540 from the parent's left edge, so the child spans 20 to 1060.
  const Vec2 pivotPoint{boxMin.x + boxSize.x * pivot.x + local.x, boxMin.y + boxSize.y * pivot.y + local.y};
  const Vec3 scale = child.LocalScale();
  const Affine2 toParent = Affine2::Trs(pivotPoint, child.LocalEulerAngles().z, {scale.x, scale.y});
  UiPlacement placed{parent.toScreen * toParent, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, parent.clip};
  // Its own rectangle lies inside its bounds, so cutting the element itself there changes nothing.
  if (clips) placed.clip = placed.clip ? Intersection(*placed.clip, placed.ScreenBounds()) : placed.ScreenBounds();
  return placed;
}

}  // namespace vx::ui

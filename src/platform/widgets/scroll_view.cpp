/*
 * Limits the content's local y to the height by which it exceeds the viewport, measuring both
 * through PlacementOf at the given screen size.
 */
#include "platform/widgets/scroll_view.h"

#include <algorithm>

#include "platform/widgets/canvas.h"

namespace vx::ui {

bool ScrollView::Scrolls() const { return enabled && vertical && content.Alive() && GetGameObject().ActiveInHierarchy(); }

float ScrollView::MaxOffset(Vec2 screenSize) const {
  const auto viewport = PlacementOf(GetGameObject(), screenSize);
  const auto moving = PlacementOf(content, screenSize);
  if (!viewport || !moving) return 0;
  // Content 1500 high in a viewport of 600 gives 900; the rectangles leave out each element's own
  // local scale.
  return std::max(0.0f, moving->rect.h - viewport->rect.h);
}

void ScrollView::ScrollBy(float dy, Vec2 screenSize) {
  if (!content.Alive()) return;
  Vec3 local = content.LocalPosition();
  local.y = std::clamp(local.y + dy, 0.0f, MaxOffset(screenSize));
  content.SetLocalPosition(local);
}

}  // namespace vx::ui

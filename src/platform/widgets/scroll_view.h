// ScrollView: a viewport (its own element) through which a taller content element is dragged up
// and down. The content's local y is its scroll offset: lay the content out with its top at the
// viewport's top at y = 0 (anchors and pivot at the top), and scrolling keeps y within
// [0, content height - viewport height] (0 when the content is shorter). There is no inertia; the
// content is cut to the viewport only when the viewport's RectTransform clips its children. Owns
// nothing but its settings; UiInput moves it through ScrollBy, and it must never move the content
// outside that range.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace vx::ui {

class ScrollView : public ComponentOf<ScrollView> {
 public:
  bool enabled = true;
  bool vertical = true;  // off: drags neither scroll nor cancel presses
  ObjectRef content;     // the element that moves; usually a child of the viewport

  // Whether a drag scrolls it now: enabled, vertical, active, with live content.
  bool Scrolls() const;
  // Moves the content by dy canvas units of its parent (positive: content up), within the range.
  // screenSize gives the layout that the heights come from.
  void ScrollBy(float dy, Vec2 screenSize);
  // The largest scroll offset for screenSize, canvas units.
  float MaxOffset(Vec2 screenSize) const;

  void RemapReferences(const CloneMap& map) override { map.Remap(content); }
};

}  // namespace vx::ui

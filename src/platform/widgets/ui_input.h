// UiInput: hands the frame's touches to the widgets. A touch that begins on the top-most hit
// element (an enabled Image with raycastTarget, or an enabled Button, on an active object under an
// enabled Canvas; later in draw order is on top) presses the nearest Button or Slider on that
// element or above it, and notes the nearest ScrollView above it. Each finger is tracked on its own:
//   - a Button is clicked when the same finger ends over the same button and the button still
//     accepts touches; a cancelled touch, or an end anywhere else, clicks nothing;
//   - a Slider follows the finger along its width from the first touch to the end;
//   - inside a scrolling ScrollView, a finger that travels more than kDragThreshold pixels from
//     where it began cancels its button press and drags the content from then on.
// Owns the per-finger state only; relies on the canvas layout and on the widgets' own rules. It
// must never run a listener except through Button::Click or Slider::SetValue.
#pragma once

#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Scene;

namespace ui {
class Canvas;
}

class UiInput {
 public:
  static constexpr float kDragThreshold = 20;  // screen pixels

  explicit UiInput(Scene& scene);

  // Handles one frame's touches (screen pixels, bottom-left origin) for a screen of screenSize
  // pixels. A finger that is missing from the snapshot without having ended is dropped quietly.
  void Dispatch(const std::vector<Touch>& touches, Vec2 screenSize);
  // Whether a touch at screenPoint would hit a UI element (so the world below should ignore it).
  bool IsPointerOverUi(Vec2 screenPoint, Vec2 screenSize) const;

 private:
  struct Press {
    int fingerId = 0;
    ObjectRef button;  // dead once the press is cancelled or when none was pressed
    ObjectRef slider;
    ObjectRef scroll;
    Vec2 start;        // where the finger came down
    Vec2 last;         // the latest position while scrolling
    bool scrolling = false;
    bool seen = false;  // in the current snapshot
  };

  // The top-most element under the point, or a dead handle.
  ObjectRef HitTest(Vec2 screenPoint, Vec2 screenSize) const;
  void Begin(const Touch& touch, Vec2 screenSize);
  void Move(Press& press, Vec2 position, Vec2 screenSize);
  void End(Press& press, Vec2 position, Vec2 screenSize);

  Scene& scene_;
  std::vector<Press> presses_;
  mutable std::vector<ui::Canvas*> canvases_;  // scratch for hit tests
};

}  // namespace vx

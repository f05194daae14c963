/*
 * Turns browser events into calls on one TouchTracker, which ReadTouches reads for the game. The
 * handlers are static functions that get the object back as user data; the constructor registers
 * them and the destructor removes them. Finger identifiers pass through fingers_ to get the game's
 * ids, while the mouse has a fixed id. Both kinds of position go through WebCanvas to become
 * screen pixels.
 */
#include "backends/web/web_input.h"

#include <emscripten/html5.h>

namespace vx {

WebInput::WebInput(const WebCanvas& canvas) : canvas_(canvas) {
  const char* target = canvas_.Selector().c_str();
  // Handlers that answer true make the browser skip its default action: no scroll, zoom, menu or
  // the mouse events it would make up from a touch.
  emscripten_set_touchstart_callback(target, this, EM_FALSE, &WebInput::OnTouch);
  emscripten_set_touchmove_callback(target, this, EM_FALSE, &WebInput::OnTouch);
  emscripten_set_touchend_callback(target, this, EM_FALSE, &WebInput::OnTouch);
  emscripten_set_touchcancel_callback(target, this, EM_FALSE, &WebInput::OnTouch);
  emscripten_set_mousedown_callback(target, this, EM_FALSE, &WebInput::OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebInput::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebInput::OnMouse);
}

WebInput::~WebInput() {
  const char* target = canvas_.Selector().c_str();
  // A null callback removes the handler; one left behind would be called with the address of a
  // destroyed object.
  emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebInput::ReadTouches(std::vector<Touch>& out) { touches_.Read(out); }

int WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    // The event lists other fingers too; only the changed ones belong to this event's type.
    if (!point.isChanged) continue;
    const int id = input.fingers_.IdFor(point.identifier);
    const Vec2 at = input.canvas_.CssToPixels(double(point.targetX), double(point.targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.touches_.Press(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.touches_.Move(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        input.touches_.Release(id, at);
        // Given back only after the tracker has ended the touch under the id it was mapped to.
        input.fingers_.Release(point.identifier);
        break;
      default:  // EMSCRIPTEN_EVENT_TOUCHCANCEL: the browser took the touch over
        input.touches_.Cancel(id);
        input.fingers_.Release(point.identifier);
        break;
    }
  }
  return EM_TRUE;
}

Vec2 WebInput::MouseToPixels(const EmscriptenMouseEvent& event) const {
  const Vec2 origin = canvas_.CssOrigin();
  // Moves and releases are heard on the window, so positions are made relative to the canvas here:
  // client (130, 70) with the canvas's corner at (100, 50) becomes (30, 20).
  return canvas_.CssToPixels(double(event.clientX) - origin.x, double(event.clientY) - origin.y);
}

int WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  // A move reports no button change, so its button field is not tested. Releasing the right button
  // during a left drag stops here and leaves the drag running.
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      input.mouseDown_ = true;
      input.touches_.Press(FingerIds::kMouseTouchId, input.MouseToPixels(*event));
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Without a press on the canvas this is no drag; false leaves the event to the page.
      if (!input.mouseDown_) return EM_FALSE;
      input.touches_.Move(FingerIds::kMouseTouchId, input.MouseToPixels(*event));
      return EM_TRUE;
    default:  // EMSCRIPTEN_EVENT_MOUSEUP
      if (!input.mouseDown_) return EM_FALSE;
      input.mouseDown_ = false;
      input.touches_.Release(FingerIds::kMouseTouchId, input.MouseToPixels(*event));
      return EM_TRUE;
  }
}

}  // namespace vx

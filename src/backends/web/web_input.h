// Touch and mouse on the page's canvas as the game's touches: each finger a touch of its own (ids
// from 1, as a phone numbers them), the mouse's left button touch 0. The canvas's handlers keep
// the browser's own gestures away from play (scrolling, pinch and double-tap zoom, long-press
// menus, text selection); a touch the browser takes over ends as Canceled. The mouse is followed
// on the whole window while its button is down, so a drag that leaves the canvas still ends.
// Relies on emscripten's html5 API and on the WebCanvas for coordinates; must not outlive it.
#pragma once

#include "backends/shared/finger_ids.h"
#include "backends/shared/touch_tracker.h"
#include "backends/web/web_canvas.h"
#include "platform/input.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace vx {

class WebInput final : public InputDevice {
 public:
  explicit WebInput(const WebCanvas& canvas);
  ~WebInput() override;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  void ReadTouches(std::vector<Touch>& out) override;
  // Every held touch ends as Canceled (the page was hidden).
  void CancelAll() { touches_.CancelAll(); }

 private:
  static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  Vec2 MouseToPixels(const EmscriptenMouseEvent& event) const;

  const WebCanvas& canvas_;
  TouchTracker touches_;
  FingerIds fingers_;
  bool mouseDown_ = false;
};

}  // namespace vx

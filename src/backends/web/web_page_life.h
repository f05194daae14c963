// The page's life as the application's events: the page hidden (another tab, the home screen, the
// phone locked) and shown again, and the page about to be unloaded. Relies on emscripten's html5
// API; holds one handler of each, so there is one of these per program.
#pragma once

#include <functional>

struct EmscriptenVisibilityChangeEvent;

namespace vx {

class WebPageLife {
 public:
  // visible(false) when the page is hidden, visible(true) when it shows again; unload() once,
  // when the page goes away. Both run on the main thread between frames.
  WebPageLife(std::function<void(bool visible)> visible, std::function<void()> unload);
  ~WebPageLife();
  WebPageLife(const WebPageLife&) = delete;
  WebPageLife& operator=(const WebPageLife&) = delete;

  bool Visible() const { return visible_; }

 private:
  static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static const char* OnUnload(int type, const void* reserved, void* self);

  std::function<void(bool)> onVisible_;
  std::function<void()> onUnload_;
  bool visible_ = true;
};

}  // namespace vx

/*
 * Passes the browser's visibility changes and its beforeunload event to two callbacks. The browser
 * holds the object's address as user data, so the destructor must remove both handlers.
 */
#include "backends/web/web_page_life.h"

#include <emscripten/html5.h>

#include <utility>

namespace vx {

WebPageLife::WebPageLife(std::function<void(bool visible)> visible, std::function<void()> unload)
    : onVisible_(std::move(visible)), onUnload_(std::move(unload)) {
  EmscriptenVisibilityChangeEvent now;
  // If the query fails, visible_ stays true. The starting state is not sent to the callback;
  // Visible() gives it.
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) visible_ = !now.hidden;
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPageLife::OnVisibility);
  emscripten_set_beforeunload_callback(this, &WebPageLife::OnUnload);
}

WebPageLife::~WebPageLife() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
}

int WebPageLife::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& life = *static_cast<WebPageLife*>(self);
  const bool visible = !event->hidden;
  // Browsers may repeat a state (prerendering, a frozen tab woken up): act on changes only.
  if (visible == life.visible_) return EM_FALSE;
  // Set before the call, so Visible() already gives the new state inside it.
  life.visible_ = visible;
  life.onVisible_(visible);
  return EM_FALSE;
}

const char* WebPageLife::OnUnload(int, const void*, void* self) {
  auto& life = *static_cast<WebPageLife*>(self);
  // The member is emptied before the function runs, so a repeated event calls nothing.
  if (life.onUnload_) std::exchange(life.onUnload_, nullptr)();
  return nullptr;  // no question to the player
}

}  // namespace vx

#include "backends/web/web_notice.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, vx_show_notice, (const char* text), {
  const message = UTF8ToString(text);
  console.warn("vexlorn: " + message);
  const notice = document.getElementById("notice");
  if (!notice) return;
  notice.textContent = message;
  notice.hidden = false;
  const hide = () => { notice.hidden = true; };
  notice.onclick = hide;
  // The time to read it counts from when the page can show it (after the art is drawn).
  requestAnimationFrame(() => setTimeout(hide, 10000));
});
// clang-format on

}  // namespace

namespace vx {

void ShowPageNotice(const std::string& text) { vx_show_notice(text.c_str()); }

}  // namespace vx

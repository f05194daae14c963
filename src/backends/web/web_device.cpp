#include "backends/web/web_device.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "backends/shared/web_address.h"

namespace {

// The browser's languages, most wanted first, one per line; the caller frees the text.
// clang-format off
EM_JS(char*, vx_device_languages, (), {
  const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  return vxNewUTF8(list.join("\n"));
});
// clang-format on

// clang-format off
EM_JS(int, vx_device_online, (), { return navigator.onLine === false ? 0 : 1; });

// year, month (1..12), day, hour, minute, second, millisecond of the local clock, into out[7].
EM_JS(void, vx_device_local_now, (int* out), {
  const now = new Date();
  const fields = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
                  now.getSeconds(), now.getMilliseconds()];
  for (let i = 0; i < 7; ++i) HEAP32[(out >> 2) + i] = fields[i];
});
// clang-format on

// clang-format off
EM_JS(int, vx_device_open_tab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;  // a pop-up blocker said no
  tab.opener = null;  // the page opened knows nothing of the game's
  return 1;
});
// clang-format on

std::string BrowserLanguages() {
  const std::unique_ptr<char, decltype(&std::free)> text(vx_device_languages(), &std::free);
  return text ? std::string(text.get()) : std::string();
}

// clang-format off
EM_JS(int, vx_device_copy, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch((e) => console.warn("vexlorn: not copied: " + e));
  return 1;
});
// clang-format on

}  // namespace

namespace vx {

std::string WebDevice::SystemLanguage() const {
  std::istringstream languages(BrowserLanguages());
  for (std::string tag; std::getline(languages, tag);) {
    const std::string name = LanguageNameFromLocale(tag);
    if (name != "Unknown") return name;
  }
  return "Unknown";
}

std::string WebDevice::NumberLocale() const {
  std::istringstream languages(BrowserLanguages());
  std::string first;
  std::getline(languages, first);
  return first;
}

bool WebDevice::InternetReachable() const { return vx_device_online() != 0; }

LocalDateTime WebDevice::LocalNow() const {
  int fields[7] = {};
  vx_device_local_now(fields);
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

bool WebDevice::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "device: not opening '%s': only http:// and https:// addresses\n", url.c_str());
    return false;
  }
  return vx_device_open_tab(url.c_str()) != 0;
}

bool WebDevice::SetClipboardText(const std::string& text) { return vx_device_copy(text.c_str()) != 0; }

}  // namespace vx

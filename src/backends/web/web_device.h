// vx::DeviceInfo of a browser: the language from navigator.languages (the first the text table
// names), the number locale from the browser's first language, reachability from navigator.onLine,
// the local clock from the page's Date, web addresses opened in a new tab, and copying to the
// browser's clipboard.
// Relies on emscripten's EM_JS. Must never open anything but http:// and https:// addresses.
#pragma once

#include <string>

#include "platform/device.h"

namespace vx {

class WebDevice final : public DeviceInfo {
 public:
  std::string SystemLanguage() const override;
  // The browser's first language as it names it ("de-DE"); "" when it names none.
  std::string NumberLocale() const override;
  bool InternetReachable() const override;
  LocalDateTime LocalNow() const override;
  // Opens url in a new tab (without giving it this page); false for another scheme or when the
  // browser blocked the tab.
  bool OpenUrl(const std::string& url) override;
  // Hands text to the browser's clipboard (navigator.clipboard: https or 127.0.0.1 only); false
  // where the page has none. Reading the clipboard is a question the browser asks the player and
  // answers later, so nothing can be pasted (the default).
  bool SetClipboardText(const std::string& text) override;
};

}  // namespace vx

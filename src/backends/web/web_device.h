// vx::DeviceInfo of a browser: the language from navigator.languages (the first the text table
// names), the number locale from the browser's first language, reachability from navigator.onLine,
// the local clock from the page's Date, and web addresses opened in a new tab.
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
};

}  // namespace vx

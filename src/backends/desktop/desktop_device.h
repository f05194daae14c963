// vx::DeviceInfo for a Linux desktop: the language and the number locale from the locale
// environment variables, the local clock, reachability from the network interfaces, and web
// addresses opened by xdg-open, and SDL's clipboard (which needs SDL's video, as the window has). Relies on POSIX
// (getifaddrs, localtime_r, fork/execvp). Must never hand an address to a shell or open anything but http:// and
// https:// addresses.
#pragma once

#include <string>

#include "platform/device.h"

namespace vx {

class DesktopDevice final : public DeviceInfo {
 public:
  // From LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
  std::string SystemLanguage() const override;
  // From LC_ALL, else LC_NUMERIC, else LANG, as it stands ("de_DE.UTF-8"); "" when none is set.
  std::string NumberLocale() const override;
  // True when an interface other than loopback is up and has an IPv4 or IPv6 address.
  bool InternetReachable() const override;
  LocalDateTime LocalNow() const override;
  // Starts `xdg-open url` (found on PATH) without waiting for it; false for another scheme or
  // when xdg-open could not be started.
  bool OpenUrl(const std::string& url) override;
  // SDL's clipboard; false or "" when SDL has none (no video subsystem, no display).
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;
};

}  // namespace vx

// vx::DeviceInfo of a browser: the language from navigator.languages (the first the text table
// names), the number locale from the browser's first language, reachability from navigator.onLine,
// the local clock from the page's Date, web addresses opened in a new tab, the browser's clipboard
// (its answers come later, from the page's event loop), and the page's controls over the canvas
// for save codes (web_runtime.js: a field, a download, a file picker).
// Relies on emscripten's EM_JS. Must never open anything but http:// and https:// addresses. One
// WebDevice lives per page: the page's answers find it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/device.h"

namespace vx {

class WebDevice final : public DeviceInfo {
 public:
  WebDevice();
  ~WebDevice() override;
  WebDevice(const WebDevice&) = delete;
  WebDevice& operator=(const WebDevice&) = delete;

  std::string SystemLanguage() const override;
  // The browser's first language as it names it ("de-DE"); "" when it names none.
  std::string NumberLocale() const override;
  bool InternetReachable() const override;
  LocalDateTime LocalNow() const override;
  // Opens url in a new tab (without giving it this page); false for another scheme or when the
  // browser blocked the tab.
  bool OpenUrl(const std::string& url) override;
  // Hands text to the browser's clipboard (navigator.clipboard: https or 127.0.0.1 only); false
  // where the page has none. Whether the browser took it is CopyText's answer.
  bool SetClipboardText(const std::string& text) override;
  // done hears whether the browser took the text (it may refuse without the player's gesture).
  void CopyText(const std::string& text, std::function<void(bool copied)> done) override;
  // The browser's clipboard read (navigator.clipboard.readText): refused without permission, on
  // an insecure page, or when the browser's question goes unanswered for a few seconds.
  void PasteText(std::function<void(const ClipboardRead&)> done) const override;
  bool ShowPageControls(const PageControls& controls) override;
  void HidePageControls() override;

  // The page's answers (from web_runtime.js, through the exported functions of web_device.cpp).
  void Copied(int id, bool copied);
  void Pasted(int id, bool refused, const std::string& text);
  void PageTextReceived(const std::string& text);

 private:
  mutable int lastId_ = 0;  // the last question's number: its answer names it
  std::map<int, std::function<void(bool)>> copies_;
  mutable std::map<int, std::function<void(const ClipboardRead&)>> pastes_;
  std::function<void(const std::string&)> received_;
};

}  // namespace vx

/*
 * Answers the game's questions about the browser and passes text between the two. Simple queries
 * return at once from a script call. Clipboard calls store their callback under a fresh id and
 * hand that id to the page; an exported function later brings it back through live to Copied or
 * Pasted. Text from the page controls takes the same way to PageTextReceived, but without an id,
 * as one receiver is kept at a time.
 */
#include "backends/web/web_device.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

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
  // The text comes from the C heap, so free must release it, not delete.
  const std::unique_ptr<char, decltype(&std::free)> text(vx_device_languages(), &std::free);
  return text ? std::string(text.get()) : std::string();
}

// clang-format off
EM_JS(int, vx_device_clipboard_exists, (), { return navigator.clipboard && navigator.clipboard.writeText ? 1 : 0; });

EM_JS(void, vx_device_copy_text, (int id, const char* text), {
  vxCopyText(UTF8ToString(text), (copied) => _vx_device_copied(id, copied ? 1 : 0));
});

// The text is copied to the C heap for the call and freed even when the callback throws; Pasted
// gets a std::string made from it, so the pointer is not needed afterwards.
EM_JS(void, vx_device_paste_text, (int id), {
  vxPasteText((refused, text) => {
    const pointer = vxNewUTF8(text);
    try { _vx_device_pasted(id, refused ? 1 : 0, pointer); } finally { _free(pointer); }
  });
});

EM_JS(int, vx_device_show_controls, (const char* json), {
  return vxShowPageControls(JSON.parse(UTF8ToString(json)), (text) => {
    const pointer = vxNewUTF8(text);
    try { _vx_device_page_text(pointer); } finally { _free(pointer); }
  }) ? 1 : 0;
});

EM_JS(void, vx_device_hide_controls, (), { vxHidePageControls(); });
// clang-format on

vx::WebDevice* live = nullptr;  // the page's one device, which the page's answers go to

}  // namespace

extern "C" {
// live is null once the device is destroyed, so an answer that arrives later is dropped.
EMSCRIPTEN_KEEPALIVE void vx_device_copied(int id, int copied) {
  if (live) live->Copied(id, copied != 0);
}
EMSCRIPTEN_KEEPALIVE void vx_device_pasted(int id, int refused, const char* text) {
  if (live) live->Pasted(id, refused != 0, text ? text : "");
}
EMSCRIPTEN_KEEPALIVE void vx_device_page_text(const char* text) {
  if (live) live->PageTextReceived(text ? text : "");
}
}

namespace vx {

std::string WebDevice::SystemLanguage() const {
  std::istringstream languages(BrowserLanguages());
  // Tags come most wanted first, and one that maps to "Unknown" is passed over: if the first has
  // no name and the second does, the second's name is returned.
  for (std::string tag; std::getline(languages, tag);) {
    const std::string name = LanguageNameFromLocale(tag);
    if (name != "Unknown") return name;
  }
  return "Unknown";
}

std::string WebDevice::NumberLocale() const {
  std::istringstream languages(BrowserLanguages());
  std::string first;
  // When the browser names no language, getline reads nothing and first stays empty.
  std::getline(languages, first);
  return first;
}

// Counts as reachable unless the browser says outright that it is offline; true does not prove
// that a server can be reached.
bool WebDevice::InternetReachable() const { return vx_device_online() != 0; }

LocalDateTime WebDevice::LocalNow() const {
  int fields[7] = {};
  // The script writes seven ints in the order used to fill LocalDateTime below, with months
  // already counted from 1.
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

WebDevice::WebDevice() { live = this; }

WebDevice::~WebDevice() {
  // Takes the controls off the page first, since they could otherwise outlast the object that
  // receives their text.
  HidePageControls();
  live = nullptr;
}

bool WebDevice::SetClipboardText(const std::string& text) {
  if (!vx_device_clipboard_exists()) return false;
  // The outcome is ignored here: true means only that the page has a clipboard and was given the
  // text.
  CopyText(text, [](bool) {});
  return true;
}

void WebDevice::CopyText(const std::string& text, std::function<void(bool copied)> done) {
  const int id = ++lastId_;
  // Stored before the page is asked, so the answer finds its callback however soon it comes.
  // Copies and pastes draw from one counter, so their ids differ too.
  copies_[id] = std::move(done);
  vx_device_copy_text(id, text.c_str());
}

void WebDevice::PasteText(std::function<void(const ClipboardRead&)> done) const {
  const int id = ++lastId_;
  pastes_[id] = std::move(done);
  vx_device_paste_text(id);
}

bool WebDevice::ShowPageControls(const PageControls& controls) {
  const nlohmann::json placement = {{"left", controls.left},
                                    {"top", controls.top},
                                    {"width", controls.width},
                                    {"height", controls.height},
                                    {"field", controls.field},
                                    {"editable", controls.editable},
                                    {"text", controls.text},
                                    {"hint", controls.hint},
                                    {"checkLabel", controls.checkLabel},
                                    {"fileName", controls.fileName},
                                    {"saveLabel", controls.saveLabel},
                                    {"openLabel", controls.openLabel}};
  // Set before the controls appear, so their first text already has a receiver.
  received_ = controls.received;
  return vx_device_show_controls(placement.dump().c_str()) != 0;
}

void WebDevice::HidePageControls() {
  // Cleared first, so text still on its way from the page finds no receiver and is dropped.
  received_ = nullptr;
  vx_device_hide_controls();
}

// Each answer is taken from its table before it runs: it may ask again.
void WebDevice::Copied(int id, bool copied) {
  const auto found = copies_.find(id);
  if (found == copies_.end()) return;
  const std::function<void(bool)> done = std::move(found->second);
  copies_.erase(found);
  done(copied);
}

void WebDevice::Pasted(int id, bool refused, const std::string& text) {
  const auto found = pastes_.find(id);
  // An id is answered once: a second answer finds no entry and is ignored.
  if (found == pastes_.end()) return;
  const std::function<void(const ClipboardRead&)> done = std::move(found->second);
  pastes_.erase(found);
  done({refused, text});
}

void WebDevice::PageTextReceived(const std::string& text) {
  // A copy: the window may show other controls (dropping this one) while it reads the text.
  const std::function<void(const std::string&)> received = received_;
  if (received) received(text);
}

}  // namespace vx

#include "ui/common_ui_window.h"

#include "platform/engine.h"
#include "ui/ui.h"

namespace vx {

namespace {

// The reward key both actions pass, or null when the window cannot act: a window without its key
// (or without the screen controller) would otherwise replace the pending reward with nothing.
const std::string* RewardKey(const CommonUiWindow& window, const char* action) {
  if (window.strs.empty() || !Ui::inst) {
    window.GetEngine().GetLog().Warning("CommonUiWindow '" + window.GetGameObject().Name() + "': " + action +
                                        (window.strs.empty() ? " has no reward key" : " has no screen controller") +
                                        "; the reward stays pending");
    return nullptr;
  }
  return &window.strs[0];
}

}  // namespace

void CommonUiWindow::ActivateStrs0() {
  if (const std::string* key = RewardKey(*this, "take")) Ui::inst->AddDrop(*key);
}

void CommonUiWindow::WatchStrs0Ads() {
  if (const std::string* key = RewardKey(*this, "advert")) Ui::inst->WatchAds(*key);
}

}  // namespace vx

/*
 * Carries out a common window's two actions and supplies the writer that fills it. Key stores the
 * reward key in strs[0], which both actions later fetch through RewardKey and pass to Ui, so the
 * window has to be filled before its actions are used.
 */
#include "ui/common_ui_window.h"

#include <utility>

#include "platform/engine.h"
#include "platform/widgets/text.h"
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
  // Points into the window's own strs, so it holds only until that list is resized; both callers
  // use it at once.
  return &window.strs[0];
}

}  // namespace

void CommonUiWindow::ActivateStrs0() {
  if (const std::string* key = RewardKey(*this, "take")) Ui::inst->AddDrop(*key);
}

void CommonUiWindow::WatchStrs0Ads() {
  if (const std::string* key = RewardKey(*this, "advert")) Ui::inst->WatchAds(*key);
}

void CommonWindowWriter::Txt(std::size_t i, std::string value) {
  // A null entry counts as missing, just like an index past the end.
  if (i < window_.txts.size() && window_.txts[i]) window_.txts[i]->text = std::move(value);
  else Missing("text", i);
}

void CommonWindowWriter::Part(std::size_t i, bool show) {
  if (i < window_.objs.size()) window_.objs[i].SetActive(show);
  else Missing("part", i);
}

void CommonWindowWriter::HideAllParts() {
  // Call this before Part, or the parts just shown are hidden again.
  for (ObjectRef part : window_.objs) part.SetActive(false);
}

void CommonWindowWriter::Num(std::size_t i, std::int64_t value) {
  // Grows but never shrinks, with zeros in any gap: Num(2, 50) on an empty list leaves 0, 0, 50.
  if (window_.nums.size() <= i) window_.nums.resize(i + 1);
  window_.nums[i] = value;
}

void CommonWindowWriter::Key(std::string value) {
  if (window_.strs.empty()) window_.strs.resize(1);
  window_.strs[0] = std::move(value);
}

void CommonWindowWriter::Missing(const char* what, std::size_t i) {
  log_.Warning("CommonUiWindow '" + window_.GetGameObject().Name() + "' has no " + what + " " + std::to_string(i) +
               "; it is left out");
}

}  // namespace vx

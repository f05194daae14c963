// CommonUiWindow: the generic window behind the offline earnings, the bonus present, the boost
// offer and the new-mutant presentation: optional parts shown by index, texts by index, the
// numbers its take action pays and the reward key both actions pass. Ui fills it through
// CommonWindowWriter; the window itself only forwards its two actions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Log;

namespace ui {
class Text;
}

class CommonUiWindow : public ComponentOf<CommonUiWindow> {
 public:
  std::vector<ObjectRef> objs;
  std::vector<ui::Text*> txts;
  std::vector<std::int64_t> nums;
  std::vector<std::string> strs;  // [0] the reward key

  // The take action: Ui::AddDrop(strs[0]).
  void ActivateStrs0();
  // The advert action: Ui::WatchAds(strs[0]).
  void WatchStrs0Ads();
};

// Writes into a common window by index. The scene sizes the arrays; a text or part it lacks is
// reported and skipped, and the numbers and key the actions need are made room for.
class CommonWindowWriter {
 public:
  CommonWindowWriter(CommonUiWindow& window, Log& log) : window_(window), log_(log) {}

  void Txt(std::size_t i, std::string value);
  void Part(std::size_t i, bool show);
  void HideAllParts();
  void Num(std::size_t i, std::int64_t value);
  void Key(std::string value);

 private:
  void Missing(const char* what, std::size_t i);
  CommonUiWindow& window_;
  Log& log_;
};

}  // namespace vx

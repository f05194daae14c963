// CommonUiWindow: the generic window behind the offline earnings, the bonus present and the boost
// offer: optional parts shown by index, texts by index, the numbers its take action pays and the
// reward key both actions pass. Ui::ShowCommonWindow fills it; it only forwards its two actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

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

}  // namespace vx

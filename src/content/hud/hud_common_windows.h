// The three common windows of the HUD (offline earnings, the bonus present, the boost offer): which
// scene object fills each index of a CommonUiWindow's objs and txts, how long its nums and strs
// are and what strs[0] holds, and which buttons take the reward (ActivateStrs0) or ask for an
// advert (WatchStrs0Ads). Relies on HudRefs, so a missing part is a ContentError naming it; it
// never looks texts up and never changes what is shown (Ui::ShowCommonWindow fills the windows).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "content/hud/hud_refs.h"

namespace vx {

class CommonUiWindow;

struct CommonWindowParts {
  std::string_view window;
  std::vector<std::string_view> objs;  // object names by index
  std::vector<std::string_view> txts;  // text objects by index
  std::size_t nums;                    // length of nums
  std::string_view key;                // strs[0], the reward key ("" when the builder sets it)
  std::string_view take;               // button wired to ActivateStrs0
  std::string_view advert;             // button wired to WatchStrs0Ads; "" for none
};

// "offline", "bonus", "boost", in that order.
const std::vector<CommonWindowParts>& CommonWindows();

CommonUiWindow& AttachCommonWindow(const HudRefs& refs, const CommonWindowParts& parts);

}  // namespace vx

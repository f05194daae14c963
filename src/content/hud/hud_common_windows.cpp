#include "content/hud/hud_common_windows.h"

#include <string>

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/common_ui_window.h"

namespace vx {

// What the builder addresses by index. Offline: txts 0 and 1 the amounts of the take and the
// advert, 2 the title, 3 the description, 4 the take label. Bonus: 0 and 1 the coins of the take
// and the advert, 2 the "or" between them (never written), 3 the advert's keys, 4 to 6 title,
// description and take label. Boost: objs 0 to 5 the kinds' icons in the builder's order, 6 a
// holder every offer hides (it carries txts 5), 7 the take button, 8 the close button, which the
// free boost hides so that the tutorial's last offer is taken; txts 0 to 2 info, name and
// description, 3 the title, 4 the take label.
const std::vector<CommonWindowParts>& CommonWindows() {
  static const std::vector<CommonWindowParts> windows = {
      {"offline",
       {},
       {"offlineTakeAmount", "offlineAdvertAmount", "offlineTitle", "offlineDesc", "offlineTakeTxt"},
       2,
       "offline",
       "offlineTake",
       "offlineAdvert"},
      {"bonus",
       {},
       {"bonusTakeCoins", "bonusAdvertCoins", "bonusOr", "bonusAdvertKeys", "bonusTitle", "bonusDesc", "bonusTakeTxt"},
       2,
       "bonus",
       "bonusTake",
       "bonusAdvert"},
      {"boost",
       {"boostIcon_spawn", "boostIcon_speed", "boostIcon_crit", "boostIcon_damage", "boostIcon_coins", "boostIcon_auto",
        "boostSpare", "boostTake", "boostClose"},
       {"boostInfo", "boostName", "boostDesc", "boostTitle", "boostTakeTxt", "boostSpareTxt"},
       2,
       "",
       "boostTake",
       ""},
  };
  return windows;
}

CommonUiWindow& AttachCommonWindow(const HudRefs& refs, const CommonWindowParts& parts) {
  auto& window = refs.Object(std::string(parts.window)).AddComponent<CommonUiWindow>();
  for (const std::string_view name : parts.objs) window.objs.push_back(refs.Object(std::string(name)));
  for (const std::string_view name : parts.txts) window.txts.push_back(&refs.Text(std::string(name)));
  window.nums.assign(parts.nums, 0);
  window.strs = {std::string(parts.key)};
  refs.Button(std::string(parts.take)).AddClickListener([&window] { window.ActivateStrs0(); });
  if (!parts.advert.empty())
    refs.Button(std::string(parts.advert)).AddClickListener([&window] { window.WatchStrs0Ads(); });
  return window;
}

}  // namespace vx

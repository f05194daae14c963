// UpgradesUi and UpgradesItemUi: an upgrades window (coins or crystals) and its rows: level and
// title, current and next effect, price, affordability, locks behind the previous row and the
// spawn-level merge lock, and the window's badge that stays current while it is closed. Buying
// goes through Ui::UpgradesButtonClicked; these only show.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

namespace ui {
class Button;
class ScrollView;
class Text;
}  // namespace ui

class UpgradesItemUi : public ComponentOf<UpgradesItemUi> {
 public:
  std::string id;
  std::string currency;  // "coins" or "cry"
  ui::Text* tileTxt = nullptr;
  ui::Text* descTxt = nullptr;
  ui::Text* upgradeTxt = nullptr;
  ui::Button* btn = nullptr;  // its object's first child text shows the price
  ObjectRef glowObj;
  ObjectRef lockObj;  // optional; its first child text says why
  // Optional: a stroke through the price, shown with the cues-beyond-colour option while the price
  // cannot be paid (the red price alone tells it by colour).
  ObjectRef shortCue;

  void OnClick();
};

class UpgradesUi : public ComponentOf<UpgradesUi> {
 public:
  ObjectRef upgradesAlert;
  std::vector<UpgradesItemUi*> items;
  ObjectRef closeBtn;               // optional
  ui::ScrollView* scroll = nullptr;  // optional
  std::vector<std::string> itemsIdsArr;
  std::vector<bool> itemsLocksArr;
  std::vector<std::string> itemsCurrArr;
  ui::Text* title_txt = nullptr;  // optional
  std::string title_code;

  // Refreshes the rows when the window is open; only the badge when it is closed.
  void Init();
  void CheckWeHaveUpdate();
};

}  // namespace vx

// VictoryUi: the window after a won boss fight: the beaten boss's level and portrait, the coins and
// the chest of the reward, shown one real second after it opens, and the take button's label. The
// reward itself is paid by Ui::HideVictory; this only shows it. The portrait's picture comes from
// portraitOf (set by the content, which draws the bosses); without one the portrait is hidden.
#pragma once

#include <cstdint>
#include <functional>

#include "core/records.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

struct Sprite;

namespace ui {
class Image;
class Text;
}  // namespace ui

class VictoryUi : public ComponentOf<VictoryUi> {
 public:
  ui::Text* bosstxt = nullptr;
  ObjectRef rewardObj;
  ObjectRef rewardObj_coins;  // first child text: the coins
  ObjectRef rewardObj_chest1, rewardObj_chest2, rewardObj_chest3;
  ObjectRef rewardObj_chesttxt;  // first child text: the chest count
  ObjectRef rewardObj_button;
  ui::Text* take_txt = nullptr;
  ui::Image* portrait = nullptr;  // optional
  // The picture of the boss of a level just beaten; null when there is none.
  std::function<const Sprite*(std::int32_t level)> portraitOf;

  // no is the level of the boss just beaten.
  void Init(std::int32_t no, const AddAfterAds& whatToAdd);
  void ShowReward();
};

}  // namespace vx

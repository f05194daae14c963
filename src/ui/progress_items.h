// ProgressItems and ProgressItemsElement: the sub-level progress dots of the enemy panel, ending
// in the boss marker and the fight-boss button. The dots' layout is captured from the scene once
// and shifted to centre the visible ones. They only show and hide scene objects; they never
// change game state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

class ProgressItemsElement : public ComponentOf<ProgressItemsElement> {
 public:
  ObjectRef now, future, was;  // the looks: current, still to come, done

  // "completed" and "futureBoss" show was, "now" now, "future" future; anything else none.
  void Init(const std::string& status);
};

class ProgressItems : public ComponentOf<ProgressItems> {
 public:
  std::vector<ObjectRef> items;  // dot elements, each with a ProgressItemsElement (room for 15)
  ObjectRef bossItem;
  ObjectRef fightBossBtn;
  std::vector<Vec2> positions;  // captured local positions of items
  Vec2 bossPosition;            // captured local position of bossItem; (0, 0) until captured

  // currentDot counts from 1; item dots - 1 stands for sub-level 1.
  void Init(std::int32_t dots, std::int32_t currentDot, bool currentFinished);
  void ShowFightBtn();
};

}  // namespace vx

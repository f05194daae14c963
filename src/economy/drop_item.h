// DropItem: the component of every item that can lie on a slot of the merge field (boosts,
// presents, chests). The merge field reads it when a touch lands on an item; the game (through
// GameManager::inst) takes it off the field.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_system.h"

namespace vx {

class DropItem : public ComponentOf<DropItem> {
 public:
  std::string id;    // "boost", "adsBonus", "chest1", "chest2" or "chest3"
  std::string type;  // the boost kind for boosts; "freeBoost" for the free boost
  Vec2Int pos;       // the slot the item lies on
  DelayedCallHandle delaycall;  // the pending automatic removal

  // Cancels the pending removal and takes the item off the field (Game::RemoveDropItem).
  void SelfDestroy();
};

}  // namespace vx

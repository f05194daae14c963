// Plain records shared across the game: the merge-field slot, the pending advert reward, the
// enemy roster entry and the impact-effect family. They hold data and scene handles only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/object_ref.h"

namespace vx {

// One slot of the merge field. Note: x is the column and y the row, unlike slot positions.
struct gameFieldItem {
  std::int32_t x = 0;     // column 0..3
  std::int32_t y = 0;     // row 0..4
  std::int32_t stat = 0;  // 0 empty, n >= 1 a mutant of level n, -1 a dropped item
  ObjectRef obj;          // the mutant or the dropped item; dead when the slot is empty
  ObjectRef placeObj;     // the slot's floor tile
  ObjectRef stunObj;      // the stun marker while the slot's mutant is stunned
};

// The one pending reward that waits for an advert or a take button.
struct AddAfterAds {
  std::int64_t add_coins = 0;
  std::int64_t add_cry = 0;
  std::int64_t add_keys = 0;
  std::int32_t add_chest1 = 0;
  std::int32_t add_chest2 = 0;
  std::int32_t add_chest3 = 0;
};

// A roster entry (a level's boss and name) or a group of regular enemies.
struct EnemiesArray {
  std::string name;
  ObjectRef boss;                // template
  std::vector<ObjectRef> minions;  // templates
};

// A family of impact effects, named by the projectiles that use it.
struct ImpactTypeArray {
  std::string type;
  std::vector<ObjectRef> impactArray;  // templates
};

// The no-selection slot position.
inline constexpr Vec2Int kNoSelection{0, -1};

}  // namespace vx

// The upgrade catalogue: the thirteen permanent upgrades with their levels, the price of each next
// level and the number each level stands for (a level, a time, a chance or a bonus). Relies on the
// standard library only. Never checks or enforces level caps and never changes a level: buying is
// the upgrades window's job, and the catalogue only answers questions about the levels it holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// One catalogue entry. The English texts are the defaults of the language-table keys
// "upgrade_" + id + "_title" / "_description" / "_descriptionUpgrade"; {0} marks the value.
struct SimpleUpgrade {
  std::string id;
  std::int32_t level = 0;     // 0 means not bought
  std::int32_t maxLevel = 0;  // highest level that can be bought
  std::string title;
  std::string decription;
  std::string decriptionUpgrade;
  std::int32_t startCost = 0;
  float costMultiplier = 1.0f;  // price growth per level
};

struct Upgrades {
  // All thirteen entries at their start levels, in the order used for applying and saving.
  Upgrades();

  std::vector<SimpleUpgrade> allUpgrades;

  // The first entry with this id, or nullptr.
  SimpleUpgrade* ReturnUpgradeById(std::string_view id);
  const SimpleUpgrade* ReturnUpgradeById(std::string_view id) const;

  // The value at the current level, or with nextLevel what the window shows for the next purchase
  // (the next value for some upgrades, the increase for others). Percentages are 0..100-style
  // numbers, not probabilities. 0 for an unknown id.
  float ReturnUpgradeFormulaById(std::string_view id, bool nextLevel) const;

  // Price of the next level in coins or crystals, truncated toward zero; prices past the int64
  // range saturate at INT64_MAX. 0 for an unknown id.
  std::int64_t ReturnCostOfNextUpgrade(std::string_view id) const;
};

}  // namespace vx

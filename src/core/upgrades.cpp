/*
 * Answers what an upgrade is worth and what its next level costs, from a start catalogue copied
 * into each Upgrades object and a fixed table of formulas. Both questions first find the entry by
 * id, then compute from the level stored in it, so a level changed in the entry shows in the very
 * next answer. Nothing is cached, and no call has to come before another. The ids tie the
 * catalogue to the formulas and must match exactly.
 */
#include "core/upgrades.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace vx {

namespace {

constexpr std::int32_t kUncapped = std::numeric_limits<std::int32_t>::max();

// The first spawn-level purchase is deliberately cheaper than the price curve.
constexpr std::int64_t kFirstSpawnLevelPrice = 1025;

// Level arithmetic is done in int64 before the conversion, so level 2147483647 + 1 cannot wrap.
constexpr float F(std::int64_t n) { return static_cast<float>(n); }

// Every formula is single-precision arithmetic; the values are compared and saved bit-exactly.
struct Formula {
  // The lambdas capture nothing, which is what lets them convert to plain function pointers and
  // the table be constexpr. A formula can therefore depend only on the level passed in.
  std::string_view id;
  float (*current)(std::int64_t level);
  float (*next)(std::int64_t level);
};

constexpr Formula kFormulas[] = {
    {"spawnLevel", [](std::int64_t l) { return F(l); }, [](std::int64_t l) { return F(l + 1); }},
    {"spawnSpeed", [](std::int64_t l) { return 7.0f - 0.1f * F(l - 1); },
     [](std::int64_t l) { return 7.0f - 0.1f * F(l); }},
    {"doubleSpawn", [](std::int64_t l) { return l == 0 ? 0.0f : 2.0f * F(l) - 1.0f; },
     [](std::int64_t) { return 2.0f; }},
    {"higherLevel", [](std::int64_t l) { return l == 0 ? 0.0f : 1.0f + 0.5f * F(l - 1); },
     [](std::int64_t l) { return l == 0 ? 1.0f : 0.5f; }},
    {"chestChance", [](std::int64_t l) { return l == 0 ? 0.0f : 1.0f + 0.05f * F(l - 1); },
     [](std::int64_t l) { return l == 0 ? 1.0f : 0.05f; }},
    {"keysChance", [](std::int64_t l) { return 13.0f + F(l - 1); },
     [](std::int64_t l) { return 13.0f + F(l); }},
    {"cryChance", [](std::int64_t l) { return l == 0 ? 0.0f : 3.0f + F(l - 1); },
     [](std::int64_t l) { return l == 0 ? 3.0f : 1.0f; }},
    {"attackPower", [](std::int64_t l) { return 5.0f * F(l - 1); },
     [](std::int64_t l) { return 5.0f * F(l); }},
    {"attackSpeed", [](std::int64_t l) { return 5.0f * F(l - 1); },
     [](std::int64_t l) { return 5.0f * F(l); }},
    {"attackCritChance", [](std::int64_t l) { return 10.0f + 2.0f * F(l - 1); },
     [](std::int64_t) { return 2.0f; }},
    {"attackCritDamage", [](std::int64_t l) { return 100.0f + 10.0f * F(l - 1); },
     [](std::int64_t l) { return 100.0f + 10.0f * F(l); }},
    {"skill1", [](std::int64_t l) { return 3.0f * F(l); },
     [](std::int64_t l) { return 3.0f * F(l + 1); }},
    {"skill2", [](std::int64_t l) { return 5.0f * F(l); },
     [](std::int64_t l) { return 5.0f * F(l + 1); }},
};

// The price curve must stay in float: in double, "skill1" at level 0 would cost 209, not 210.
static_assert(std::is_same_v<decltype(std::pow(1.0f, 1.0f)), float>);

// A float outside the int64 range (or NaN) has no defined conversion; such prices saturate.
std::int64_t TruncateToInt64(float value) {
  // 2^63 is exact in float, while the largest int64 is not and would round up to it. That is why
  // the upper test uses >= and the lower one <: -2^63 itself still fits.
  constexpr float kTwoTo63 = 9223372036854775808.0f;
  if (std::isnan(value)) return 0;
  if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (value < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Fields are filled by position, in the order id, level, highest level, title, the two
// descriptions, start cost and cost multiplier. Each id here also needs a row in kFormulas, or its
// value reads as 0.
std::vector<SimpleUpgrade> StartCatalogue() {
  return {
      {"spawnLevel", 1, kUncapped, "Genes Enchant", "New Mutants spawn at level {0}",
       "Spawn at level {0}", 2000, 1.34f},
      {"spawnSpeed", 1, 50, "Mutations Speed", "Spawn new Mutant every {0} sec.",
       "Spawn every {0} sec.", 1500, 1.197f},
      {"doubleSpawn", 0, 40, "Double Mutation", "{0}% to spawn an extra Mutant",
       "+{0}% to the chance", 1750, 1.177f},
      {"higherLevel", 0, 100, "Effective Mutation", "{0}% to spawn higher level Mutant",
       "+{0}% to the chance", 1250, 1.147f},
      {"chestChance", 0, 50, "More Chests", "{0}% chance to drop a chest", "+{0}% to the chance",
       2500, 1.157f},
      {"keysChance", 1, 40, "Extra Keys", "Merge has {0}% to get a key", "{0}% chance", 3500,
       1.18f},
      {"cryChance", 0, 60, "Alchemy Crystal", "{0}% chance to drop a crystal",
       "+{0}% to the chance", 2500, 1.108f},
      {"attackPower", 1, kUncapped, "Muttants Damage", "+{0}% bonus damage", "+{0}% bonus damage",
       20, 1.15f},
      {"attackSpeed", 1, 50, "Attack Speed", "+{0}% to Mutants attack speed",
       "+{0}% to Mutants attack speed", 100, 1.11f},
      {"attackCritChance", 1, 20, "Crit Chance", "Crit chance {0}%", "+{0}% to the crit chance",
       125, 1.11f},
      {"attackCritDamage", 1, kUncapped, "Critical Damage", "{0}% critical damage",
       "{0}% critical damage", 85, 1.09f},
      {"skill1", 0, 1, "Special Strike", "Adds 'Special Strike' to attack Bosses",
       "Damage equals to {0}% of Boss max hp", 150, 1.4f},
      {"skill2", 0, 1, "Ultimate Smite", "Adds 'Ultimate Smite' to attack Bosses",
       "Damage equals to {0}% of Boss max hp", 200, 1.5f},
  };
}

}  // namespace

Upgrades::Upgrades() : allUpgrades(StartCatalogue()) {}

// The cast only removes the const added on this line, so it is valid, and the search itself is
// written once in the const overload. The pointer leads into allUpgrades and dies if that vector
// reallocates.
SimpleUpgrade* Upgrades::ReturnUpgradeById(std::string_view id) {
  return const_cast<SimpleUpgrade*>(std::as_const(*this).ReturnUpgradeById(id));
}

const SimpleUpgrade* Upgrades::ReturnUpgradeById(std::string_view id) const {
  const auto it = std::find_if(allUpgrades.begin(), allUpgrades.end(),
                               [id](const SimpleUpgrade& upgrade) { return upgrade.id == id; });
  return it == allUpgrades.end() ? nullptr : &*it;
}

// An id must be found in both the catalogue and the formula table; a miss in either gives 0.
float Upgrades::ReturnUpgradeFormulaById(std::string_view id, bool nextLevel) const {
  const SimpleUpgrade* upgrade = ReturnUpgradeById(id);
  if (upgrade == nullptr) return 0.0f;
  for (const Formula& formula : kFormulas) {
    if (formula.id == id) return (nextLevel ? formula.next : formula.current)(upgrade->level);
  }
  return 0.0f;
}

// The price is startCost times costMultiplier to the power level + 1, so even an upgrade at level
// 0 already costs one step of growth. For spawnSpeed at level 1 that is 1500 * 1.197^2 = 2149.2,
// cut to 2149.
std::int64_t Upgrades::ReturnCostOfNextUpgrade(std::string_view id) const {
  const SimpleUpgrade* upgrade = ReturnUpgradeById(id);
  if (upgrade == nullptr) return 0;
  // The curve would ask 3591 at this level. From level 2 on it applies as usual, with 2000 *
  // 1.34^3 giving 4812.
  if (upgrade->id == "spawnLevel" && upgrade->level == 1) return kFirstSpawnLevelPrice;
  const float growth = std::pow(upgrade->costMultiplier, F(std::int64_t{upgrade->level} + 1));
  return TruncateToInt64(static_cast<float>(upgrade->startCost) * growth);
}

}  // namespace vx

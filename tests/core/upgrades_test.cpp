/*
 * Checks the upgrade catalogue: its thirteen start entries, look-up by id, the value and next-step
 * formulas, and the price of the next level. The formula and price tests build a fresh Upgrades
 * through AtLevel, which writes a level straight into the stored entry, and then query that object
 * by the same id. Expected numbers stand in tables, so a changed constant or formula shows up as a
 * mismatch in one traced case. The later tests push levels and costs to the limits of int32, int64
 * and float, where results must saturate or fall to zero and integers must not wrap.
 */
#include "core/upgrades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vx {
namespace {

constexpr std::int32_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();

// A catalogue with one upgrade moved to a chosen level.
Upgrades AtLevel(std::string_view id, std::int32_t level) {
  Upgrades upgrades;
  SimpleUpgrade* upgrade = upgrades.ReturnUpgradeById(id);
  // The ASSERT macros return void and do not compile in a function that returns a value, so a
  // missing id is only recorded here and the null check below prevents the dereference.
  EXPECT_NE(upgrade, nullptr) << id;
  // The level is stored without a range check, which lets the tests below use levels far outside 0
  // to maxLevel.
  if (upgrade != nullptr) upgrade->level = level;
  return upgrades;
}

TEST(UpgradesCatalogue, HoldsThirteenEntriesInOrderAtTheirStartValues) {
  const SimpleUpgrade expected[] = {
      {"spawnLevel", 1, kMaxInt32, "Genes Enchant", "New Mutants spawn at level {0}",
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
      {"attackPower", 1, kMaxInt32, "Muttants Damage", "+{0}% bonus damage",
       "+{0}% bonus damage", 20, 1.15f},
      {"attackSpeed", 1, 50, "Attack Speed", "+{0}% to Mutants attack speed",
       "+{0}% to Mutants attack speed", 100, 1.11f},
      {"attackCritChance", 1, 20, "Crit Chance", "Crit chance {0}%", "+{0}% to the crit chance",
       125, 1.11f},
      {"attackCritDamage", 1, kMaxInt32, "Critical Damage", "{0}% critical damage",
       "{0}% critical damage", 85, 1.09f},
      {"skill1", 0, 1, "Special Strike", "Adds 'Special Strike' to attack Bosses",
       "Damage equals to {0}% of Boss max hp", 150, 1.4f},
      {"skill2", 0, 1, "Ultimate Smite", "Adds 'Ultimate Smite' to attack Bosses",
       "Damage equals to {0}% of Boss max hp", 200, 1.5f},
  };
  const Upgrades upgrades;
  // A size mismatch must stop the test here, because the loop indexes allUpgrades by the length of
  // the expected table.
  ASSERT_EQ(upgrades.allUpgrades.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SimpleUpgrade& actual = upgrades.allUpgrades[i];
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(actual.id, expected[i].id);
    EXPECT_EQ(actual.level, expected[i].level);
    EXPECT_EQ(actual.maxLevel, expected[i].maxLevel);
    EXPECT_EQ(actual.title, expected[i].title);
    EXPECT_EQ(actual.decription, expected[i].decription);
    EXPECT_EQ(actual.decriptionUpgrade, expected[i].decriptionUpgrade);
    EXPECT_EQ(actual.startCost, expected[i].startCost);
    // Exact float equality is right here: both sides should hold the same literal, with no
    // arithmetic in between.
    EXPECT_EQ(actual.costMultiplier, expected[i].costMultiplier);
  }
}

TEST(UpgradesCatalogue, LookUpGivesTheStoredEntrySoLevelChangesAreSeen) {
  Upgrades upgrades;
  SimpleUpgrade* speed = upgrades.ReturnUpgradeById("attackSpeed");
  ASSERT_NE(speed, nullptr);
  // Pointer equality proves that the look-up returns the stored element and not a copy; it also
  // fixes attackSpeed at index 8.
  EXPECT_EQ(speed, &upgrades.allUpgrades[8]);
  speed->level = 50;
  // The formula must read the level just written through the pointer: 5 x (50 - 1) = 245.
  EXPECT_EQ(upgrades.ReturnUpgradeFormulaById("attackSpeed", false), 245.0f);

  const Upgrades& readOnly = upgrades;
  EXPECT_EQ(readOnly.ReturnUpgradeById("attackSpeed"), speed);
  EXPECT_EQ(readOnly.ReturnUpgradeById("attackSpeed")->level, 50);
}

// Ids match exactly, so a different case or a trailing space finds nothing. The value queries then
// give 0, which a known upgrade can also give (attackPower at level 1), so only the null pointer
// tells an unknown id apart.
TEST(UpgradesCatalogue, UnknownIdGivesNoEntryNoValueAndNoPrice) {
  Upgrades upgrades;
  const Upgrades& readOnly = upgrades;
  for (const char* id : {"", "SpawnLevel", "spawnlevel", "spawnLevel ", "skill3", "upgrade"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(upgrades.ReturnUpgradeById(id), nullptr);
    EXPECT_EQ(readOnly.ReturnUpgradeById(id), nullptr);
    EXPECT_EQ(upgrades.ReturnUpgradeFormulaById(id, false), 0.0f);
    EXPECT_EQ(upgrades.ReturnUpgradeFormulaById(id, true), 0.0f);
    EXPECT_EQ(upgrades.ReturnCostOfNextUpgrade(id), 0);
  }
}

struct FormulaCase {
  const char* id;
  std::int32_t level;
  float value;
  // What the query with true returns. For some upgrades this is the whole value at the next level
  // (attackPower 10 gives 50), for others just the gain (doubleSpawn 20 gives 2).
  float next;
};

// Upgrades that start at level 0 have a first step of their own: cryChance goes 0, 3, then up by
// 1, so level 30 gives 3 + 29 = 32, and chestChance 25 gives 1 + 0.05 x 24 = 2.2. The next step is
// still computed at the cap, as spawnSpeed 50 shows with 2.
TEST(UpgradesFormula, ValueAndNextStepAtStartMiddleAndCap) {
  const FormulaCase cases[] = {
      {"spawnLevel", 1, 1, 2},          {"spawnLevel", 57, 57, 58},
      {"spawnSpeed", 1, 7, 6.9f},       {"spawnSpeed", 25, 4.6f, 4.5f},
      {"spawnSpeed", 50, 2.1f, 2},      {"doubleSpawn", 0, 0, 2},
      {"doubleSpawn", 1, 1, 2},         {"doubleSpawn", 20, 39, 2},
      {"doubleSpawn", 40, 79, 2},       {"higherLevel", 0, 0, 1},
      {"higherLevel", 1, 1, 0.5f},      {"higherLevel", 51, 26, 0.5f},
      {"higherLevel", 100, 50.5f, 0.5f}, {"chestChance", 0, 0, 1},
      {"chestChance", 1, 1, 0.05f},     {"chestChance", 25, 2.2f, 0.05f},
      {"chestChance", 50, 3.45f, 0.05f}, {"keysChance", 1, 13, 14},
      {"keysChance", 20, 32, 33},       {"keysChance", 40, 52, 53},
      {"cryChance", 0, 0, 3},           {"cryChance", 1, 3, 1},
      {"cryChance", 30, 32, 1},         {"cryChance", 60, 62, 1},
      {"attackPower", 1, 0, 5},         {"attackPower", 10, 45, 50},
      {"attackPower", 1000, 4995, 5000}, {"attackSpeed", 1, 0, 5},
      {"attackSpeed", 25, 120, 125},    {"attackSpeed", 50, 245, 250},
      {"attackCritChance", 1, 10, 2},   {"attackCritChance", 10, 28, 2},
      {"attackCritChance", 20, 48, 2},  {"attackCritDamage", 1, 100, 110},
      {"attackCritDamage", 30, 390, 400}, {"skill1", 0, 0, 3},
      {"skill1", 1, 3, 6},              {"skill2", 0, 0, 5},
      {"skill2", 1, 5, 10},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    const Upgrades upgrades = AtLevel(c.id, c.level);
    // The tolerance is needed because values such as 4.6 come from repeated tenths that float
    // cannot hold exactly.
    EXPECT_NEAR(upgrades.ReturnUpgradeFormulaById(c.id, false), c.value, 1e-4);
    EXPECT_NEAR(upgrades.ReturnUpgradeFormulaById(c.id, true), c.next, 1e-4);
  }
}

TEST(UpgradesFormula, IsSinglePrecisionArithmetic) {
  // At these levels a double-precision evaluation rounds to a different float.
  EXPECT_EQ(AtLevel("spawnSpeed", 22).ReturnUpgradeFormulaById("spawnSpeed", false),
            7.0f - 0.1f * 21.0f);
  // Guards the test itself: if float and double agreed at this level, the exact comparison above
  // would prove nothing about precision.
  EXPECT_NE(7.0f - 0.1f * 21.0f, static_cast<float>(7.0 - 0.1 * 21.0));
  EXPECT_EQ(AtLevel("chestChance", 14).ReturnUpgradeFormulaById("chestChance", false),
            1.0f + 0.05f * 13.0f);
  EXPECT_NE(1.0f + 0.05f * 13.0f, static_cast<float>(1.0 + 0.05 * 13.0));
}

struct PriceCase {
  const char* id;
  std::int32_t level;
  std::int64_t price;
};

// The price is startCost x costMultiplier^(level + 1) with the fraction dropped: attackPower 1
// gives 20 x 1.15^2 = 26.45, so 26. Only spawnLevel at level 1 departs from this curve. Reaching
// maxLevel does not stop pricing: skill1 at level 1 still costs 150 x 1.4^2 = 294.
TEST(UpgradesCost, PowerThenProductInFloatTruncated) {
  const PriceCase cases[] = {
      {"spawnLevel", 0, 2680},   // the first-purchase discount is for level 1 only
      {"spawnLevel", 1, 1025},   {"spawnLevel", 2, 4812},
      {"spawnLevel", 30, 17429266},  // a double-precision curve gives 17429265
      {"spawnSpeed", 1, 2149},   {"spawnSpeed", 31, 473265},  // double gives 473264
      {"doubleSpawn", 0, 2059},  // 2059.75
      {"higherLevel", 0, 1433},  {"chestChance", 0, 2892},
      {"keysChance", 1, 4873},   {"cryChance", 0, 2770},
      {"attackPower", 1, 26},    // 26.45
      {"attackPower", 10, 93},   {"attackSpeed", 1, 123},
      {"attackCritChance", 1, 154}, {"attackCritDamage", 1, 100},
      {"skill1", 0, 210},        {"skill1", 1, 294},
      {"skill2", 0, 300},        {"skill2", 1, 450},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    EXPECT_EQ(AtLevel(c.id, c.level).ReturnCostOfNextUpgrade(c.id), c.price);
  }
}

TEST(UpgradesCost, SaturatesPastTheInt64RangeAndAtInfinity) {
  EXPECT_EQ(AtLevel("attackPower", 290).ReturnCostOfNextUpgrade("attackPower"),
            9206592389903286272);
  EXPECT_EQ(AtLevel("attackPower", 291).ReturnCostOfNextUpgrade("attackPower"), kMaxInt64);
  // 1.15^(2^31) is infinite in float.
  EXPECT_EQ(AtLevel("attackPower", kMaxInt32).ReturnCostOfNextUpgrade("attackPower"), kMaxInt64);
  // A hugely negative exponent makes the power underflow to 0, so the price is 0.
  EXPECT_EQ(AtLevel("attackPower", kMinInt32).ReturnCostOfNextUpgrade("attackPower"), 0);
}

TEST(UpgradesCost, NotANumberPriceGivesZero) {
  Upgrades upgrades = AtLevel("attackPower", kMaxInt32);
  // NaN compares false with every bound, so a range check alone would not catch it; the price must
  // come out as 0.
  upgrades.ReturnUpgradeById("attackPower")->startCost = 0;  // 0 x infinity
  EXPECT_EQ(upgrades.ReturnCostOfNextUpgrade("attackPower"), 0);

  upgrades = AtLevel("spawnSpeed", 3);
  upgrades.ReturnUpgradeById("spawnSpeed")->costMultiplier = std::nanf("");
  EXPECT_EQ(upgrades.ReturnCostOfNextUpgrade("spawnSpeed"), 0);
}

TEST(UpgradesFormula, ExtremeLevelsDoNotWrapAround) {
  // Level + 1 and level - 1 must not overflow 32 bits (the sanitizer build would stop here).
  const float twoTo31 = 2147483648.0f;
  // 2^31 does not fit in int32, so the addition has to happen in a wider type or in float.
  EXPECT_EQ(AtLevel("spawnLevel", kMaxInt32).ReturnUpgradeFormulaById("spawnLevel", true),
            twoTo31);
  EXPECT_EQ(AtLevel("skill1", kMaxInt32).ReturnUpgradeFormulaById("skill1", true),
            3.0f * twoTo31);
  // The exact value is 5 x (2^31 - 2), but floats near 2^31 are at least 128 apart, so the small
  // offset disappears in rounding.
  EXPECT_EQ(AtLevel("attackPower", kMaxInt32).ReturnUpgradeFormulaById("attackPower", false),
            5.0f * twoTo31);
  EXPECT_EQ(AtLevel("keysChance", kMinInt32).ReturnUpgradeFormulaById("keysChance", false),
            13.0f - twoTo31);
  EXPECT_LT(AtLevel("attackCritDamage", kMinInt32)
                .ReturnUpgradeFormulaById("attackCritDamage", false),
            0.0f);
}

}  // namespace
}  // namespace vx

/*
 * Checks how achievement identifiers are read from settings text and how the game reports
 * achievements to a games service. The first tests feed AchievementIds::Parse generated text, the
 * shipped file and broken variants, all driven by one table that ties game key, settings entry and
 * field together. The fixture tests then run a game against a fake service that records reports,
 * increments and screen openings, and they compare those records with the identifiers the game
 * loaded. The last group sets progress by hand and checks which achievements
 * UnlockBackdateAchivements reports, and in which order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "economy/achievement_ids.h"
#include "fixtures/game_fixture.h"
#include "platform/log.h"
#include "services/game_manager.h"

namespace vx::testing {
namespace {

// One achievement seen from three sides. The member pointer lets a test read the parsed field
// directly and compare it with what ForKey returns for the game's name, so a crossed mapping on
// either side is caught.
struct KeyEntry {
  const char* key;       // the game's name
  const char* constant;  // the settings file's entry
  std::string AchievementIds::*field;
};

// The order matters: IdsText numbers its identifiers by position here, and the first identifier
// test counts along in the same order.
const KeyEntry kKeys[] = {
    {"achievementMergeLevel5Mutant", "achievement_plated_bear", &AchievementIds::achievement_plated_bear},
    {"achievementMergeLevel10Mutant", "achievement_fighting_terrier", &AchievementIds::achievement_fighting_terrier},
    {"achievementMergeLevel30Mutant", "achievement_cyber_mutant", &AchievementIds::achievement_cyber_mutant},
    {"achievementKillSecondBoss", "achievement_wooden_boar", &AchievementIds::achievement_wooden_boar},
    {"achievementKillBoss5", "achievement_poisonous_bulldog", &AchievementIds::achievement_poisonous_bulldog},
    {"achievementKillBoss10", "achievement_muscles_rhinoceros", &AchievementIds::achievement_muscles_rhinoceros},
    {"achievementKillTheBossAtTheLastSecond", "achievement_better_late_than_never",
     &AchievementIds::achievement_better_late_than_never},
    {"achievementDeal10CritsInARow", "achievement_crit_king", &AchievementIds::achievement_crit_king},
    {"achievementDeal333DamageOrMoreInOneShot", "achievement_333", &AchievementIds::achievement_333},
    {"achievementSpend20MilCoins", "achievement_big_spender", &AchievementIds::achievement_big_spender},
    {"achievementUpgradeChanceToDropACrystalTo50", "achievement_crystal_clear",
     &AchievementIds::achievement_crystal_clear},
    {"achievementUpgradeMutationsSpeedTo5Seconds", "achievement_i_am_speed", &AchievementIds::achievement_i_am_speed},
    {"achievementUnlockSpecialStrike", "achievement_one_hit_wonder", &AchievementIds::achievement_one_hit_wonder},
    {"achievementUnlockUltimateSmite", "achievement_smite_me_oh_mighty_smiter",
     &AchievementIds::achievement_smite_me_oh_mighty_smiter},
    {"achievementCollect20Chests", "achievement_master_lockpick", &AchievementIds::achievement_master_lockpick},
};

// "Test_identifier_00" ... "Test_identifier_14": 18 characters each.
std::string TestId(int n) { return "Test_identifier_" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

// A settings text naming every constant ("Test_identifier_00" ...), with some entries' JSON values
// replaced, left out ("") or added. Entries keep the order of kKeys, added ones come last.
std::string IdsText(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::vector<std::pair<std::string, std::string>> entries;
  int n = 0;
  for (const KeyEntry& k : kKeys) {
    // Values are raw JSON, quotes included, so that a change can also put in something that is not
    // a string, such as a bare number.
    entries.emplace_back(k.constant, "\"" + TestId(n++) + "\"");
  }
  for (const auto& [name, value] : changes) {
    // A change to an existing name overwrites it in place, so this helper cannot produce a
    // duplicate entry.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
    if (it == entries.end()) entries.emplace_back(name, value);
    else it->second = value;
  }
  std::string text = "{";
  for (const auto& [name, value] : entries) {
    // Entries are dropped only now, after the changes, so an empty value removes the whole line
    // and not just its text.
    if (value.empty()) continue;
    // The separator depends on what has been written, not on the index, so the text stays valid
    // JSON even when the first entry is left out.
    if (text.size() > 1) text += ",\n";
    text += "\"" + name + "\": " + value;
  }
  return text + "}";
}

// ---- the identifiers ------------------------------------------------------------------------------

TEST(AchievementIdsTest, EveryKeyFindsItsOwnIdentifierAndOtherTextsFindNone) {
  const AchievementIds ids = AchievementIds::Parse(IdsText(), "test.json");
  std::set<std::string> seen;
  int n = 0;
  for (const KeyEntry& k : kKeys) {
    const std::string want = TestId(n++);
    // The field check covers parsing and the ForKey check covers the key mapping, so a failure
    // shows which of the two is wrong.
    EXPECT_EQ(ids.*k.field, want) << k.constant;
    EXPECT_EQ(ids.ForKey(k.key), want) << k.key;
    seen.insert(ids.ForKey(k.key));
  }
  EXPECT_EQ(seen.size(), std::size(kKeys)) << "no two keys share an identifier";
  // Look-up is exact in case and spacing. The settings file's own entry name is no key either, and
  // showAll, which the game treats as a command, has no identifier.
  for (const char* other : {"", "showAll", "achievementkillboss5", "achievementKillBoss5 ", "achievement_333"})
    EXPECT_EQ(ids.ForKey(other), "") << other;
}

TEST(AchievementIdsTest, TheShippedSettingsFileNamesAllFifteenDistinctly) {
  const std::string path = std::string(VX_ASSETS_DIR) + "/settings/achievements.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  // Parse throws on a missing, unknown or malformed entry, which would fail this test before the
  // count is reached.
  const AchievementIds ids = AchievementIds::Parse(text.str(), path);
  std::set<std::string> distinct;
  for (const KeyEntry& k : kKeys) distinct.insert(ids.*k.field);
  // A set drops repeats, so an identifier pasted into two entries would leave fewer than 15.
  EXPECT_EQ(distinct.size(), 15u);
}

TEST(AchievementIdsTest, ABrokenFileIsRefusedWithItsNameAndTheEntry) {
  std::string twice = IdsText();
  // Position 1 is just after the opening brace. The duplicate has to be inserted by hand because
  // IdsText would replace the entry instead of repeating it.
  twice.insert(1, "\"achievement_i_am_speed\": \"Test_identifier_77\",\n");
  const struct Case {
    std::string text;
    std::string mentions;  // besides the file name
  } cases[] = {
      {"{\"achievement_333\": ", "not valid JSON"},
      {IdsText() + "x", "not valid JSON"},
      {"[\"achievement_333\"]", "one object"},
      {IdsText({{"achievement_crit_king", ""}}), "missing entry \"achievement_crit_king\""},
      {IdsText({{"achievement_extra", "\"Test_identifier_99\""}}), "unknown entry \"achievement_extra\""},
      {twice, "\"achievement_i_am_speed\" appears 2 times"},
      {IdsText({{"achievement_333", "\"Test_identifier_1\""}}), "entry \"achievement_333\""},    // 17 characters
      {IdsText({{"achievement_333", "\"Test_identifier_100\""}}), "entry \"achievement_333\""},  // 19 characters
      {IdsText({{"achievement_333", "\"Test-identifier_01\""}}), "entry \"achievement_333\""},   // a hyphen
      // 17 characters in 18 bytes.
      {IdsText({{"achievement_333", "\"Test_identifier_\u00e9\""}}), "entry \"achievement_333\""},
      {IdsText({{"achievement_333", "123456789012345678"}}), "entry \"achievement_333\""},  // not a text
  };
  for (const Case& c : cases) {
    try {
      AchievementIds::Parse(c.text, "settings/test_ids.json");
      // Reached only when Parse did not throw. An exception of another type is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("settings/test_ids.json"), std::string::npos) << message;
      // The message has to name the file and the offending entry, so that whoever edits the
      // settings can find the mistake.
      EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
  }
}

// ---- reporting ------------------------------------------------------------------------------------

class AchievementsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().GetLog().SetSink(&capture);
    engine().GetLog().SetEnabled(true);
  }
  // The log holds a plain pointer to capture, which is destroyed before the GameTest base, so the
  // pointer is taken back first.
  void TearDown() override { engine().GetLog().SetSink(nullptr); }

  // Fetched through session on each call and not stored, because a test may call Boot again in
  // between.
  FakeGamesService& Service() { return session->Backend().games; }
  // Expected identifiers come from what the running game loaded, so these tests keep working when
  // the settings file gets other identifiers.
  std::string IdOf(const std::string& key) { return GameManager::inst->achievementIds.ForKey(key); }
  // The identifiers reported, in order, each with 100 %.
  std::vector<std::string> FullReports() {
    std::vector<std::string> ids;
    for (const AchievementReport& r : Service().Reports()) {
      // The percentage is checked here, so any test that uses FullReports also fails on a partial
      // report.
      EXPECT_EQ(r.percent, 100) << r.id;
      ids.push_back(r.id);
    }
    return ids;
  }
  std::vector<std::string> IdsOf(const std::vector<std::string>& keys) {
    std::vector<std::string> ids;
    for (const std::string& key : keys) ids.push_back(IdOf(key));
    return ids;
  }
  // Sets the level directly, without a purchase. The look-up result is not checked, so the name
  // must be a known upgrade id.
  void SetLevel(const char* upgrade, int level) { game().upgrades.ReturnUpgradeById(upgrade)->level = level; }

  LogCapture capture;
};

TEST_F(AchievementsTest, TheGameStartsWithTheIdentifiersOfTheSettingsFile) {
  // An unknown key would give an empty text, so the length of 18 also shows that each key was
  // found.
  for (const KeyEntry& k : kKeys) EXPECT_EQ(IdOf(k.key).size(), 18u) << k.key;
  EXPECT_TRUE(Service().Reports().empty()) << "a fresh game has nothing to back-date";
}

// The progress number is passed on unchanged: 40 arrives as 40. The key itself is what the log
// shows, not the identifier.
TEST_F(AchievementsTest, AKeyIsReportedWithItsIdentifierAndProgressAndLogged) {
  game().UnlockAchivement("achievementKillBoss5", 100);
  game().UnlockAchivement("achievementDeal333DamageOrMoreInOneShot", 40);
  ASSERT_EQ(Service().Reports().size(), 2u);
  EXPECT_EQ(Service().Reports()[0].id, IdOf("achievementKillBoss5"));
  EXPECT_EQ(Service().Reports()[0].percent, 100);
  EXPECT_EQ(Service().Reports()[1].id, IdOf("achievementDeal333DamageOrMoreInOneShot"));
  EXPECT_EQ(Service().Reports()[1].percent, 40);
  EXPECT_TRUE(capture.Contains("UnlockAchivement achievementKillBoss5"));
  EXPECT_TRUE(Service().Increments().empty());
  EXPECT_EQ(Service().AchievementsShown(), 0);
}

// An unknown key is not filtered out: each call still makes one report, with an empty identifier.
// The second key differs from a real one only in its capital A.
TEST_F(AchievementsTest, AnUnknownKeyIsReportedWithAnEmptyIdentifierAndNothingElse) {
  for (const char* key : {"achievementNobodyKnows", "AchievementKillBoss5"}) game().UnlockAchivement(key, 100);
  EXPECT_EQ(FullReports(), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(Service().Increments().empty());
  EXPECT_EQ(Service().AchievementsShown(), 0);
}

// This key takes the increment path: the 100 passed in is not used as progress, each call adds one
// step, and no percentage report is made.
TEST_F(AchievementsTest, EveryChestTakenIsOneStepOfTheLockpickAchievement) {
  for (int i = 0; i < 3; ++i) game().UnlockAchivement("achievementCollect20Chests", 100);
  ASSERT_EQ(Service().Increments().size(), 3u);
  for (const AchievementIncrement& step : Service().Increments()) {
    EXPECT_EQ(step.id, GameManager::inst->achievementIds.achievement_master_lockpick);
    EXPECT_EQ(step.steps, 1);
  }
  EXPECT_TRUE(Service().Reports().empty());
}

TEST_F(AchievementsTest, ShowAllOpensTheServicesScreenOnly) {
  game().UnlockAchivement("showAll", 100);
  EXPECT_EQ(Service().AchievementsShown(), 1);
  EXPECT_TRUE(Service().Reports().empty());
  EXPECT_TRUE(Service().Increments().empty());
  EXPECT_TRUE(capture.Contains("UnlockAchivement showAll"));
}

TEST_F(AchievementsTest, AServiceThatThrowsIsLoggedAndTheGameGoesOn) {
  Service().SetThrowOnReport(true);
  game().UnlockAchivement("achievementCollect20Chests", 100);
  EXPECT_TRUE(capture.Contains("Error incremental achi"));
  // The two failure messages differ, and neither contains the other, so this shows that only the
  // increment path has failed so far.
  EXPECT_FALSE(capture.Contains("Error achi"));
  game().UnlockAchivement("achievementKillBoss10", 100);
  EXPECT_TRUE(capture.Contains("Error achi"));
  EXPECT_TRUE(Service().Reports().empty());
  EXPECT_TRUE(Service().Increments().empty());
  Service().SetThrowOnReport(false);
  game().UnlockAchivement("achievementKillBoss10", 100);
  // Exactly one entry: the call made after the service recovered. A retry of the failed one would
  // add a second.
  EXPECT_EQ(FullReports(), IdsOf({"achievementKillBoss10"})) << "nothing retried, nothing stuck";
}

// ---- back-dating at start ---------------------------------------------------------------------------

TEST_F(AchievementsTest, AStartAtLevelElevenWithBestMutantTwelveBackdatesBossesAndTwoMerges) {
  // Best mutant 12 passes the merge marks 5 and 10 but not 30, and enemy level 11 is enough for
  // all three boss achievements. Merges are reported before bosses.
  game().currectEnemyLevel = 11;
  game().newOne_currectSpawnLevel = 12;
  game().UnlockBackdateAchivements();
  EXPECT_EQ(FullReports(), IdsOf({"achievementMergeLevel5Mutant", "achievementMergeLevel10Mutant",
                                  "achievementKillSecondBoss", "achievementKillBoss5", "achievementKillBoss10"}));
}

// Pairs of cases enclose a threshold where they can: best mutant 4 gives nothing and 5 gives the
// first merge; enemy level 2 gives nothing and 3 the second boss. Level 10 does not yet give the
// tenth boss, which the test above gets at 11.
TEST_F(AchievementsTest, EachBackdatedAchievementStartsAtItsThreshold) {
  const struct Case {
    const char* what;
    int best, enemyLevel;
    const char* upgrade;  // null: none bought
    int upgradeLevel;
    float value;  // the upgrade's value at that level, so that the case tests what it says
    std::vector<std::string> keys;
  } cases[] = {
      {"nothing yet", 4, 2, nullptr, 0, 0, {}},
      {"merge 5", 5, 1, nullptr, 0, 0, {"achievementMergeLevel5Mutant"}},
      {"merge 30", 30, 1, nullptr, 0, 0,
       {"achievementMergeLevel5Mutant", "achievementMergeLevel10Mutant", "achievementMergeLevel30Mutant"}},
      {"second boss", 1, 3, nullptr, 0, 0, {"achievementKillSecondBoss"}},
      {"five bosses", 1, 10, nullptr, 0, 0, {"achievementKillSecondBoss", "achievementKillBoss5"}},
      // "cryChance" comes in whole percents, so 49 % is the highest value below 49.5 % and 50 %
      // the lowest at or above it.
      {"crystals at 49 %", 1, 1, "cryChance", 47, 49, {}},
      {"crystals at 50 %", 1, 1, "cryChance", 48, 50, {"achievementUpgradeChanceToDropACrystalTo50"}},
      {"crystals at 62 %", 1, 1, "cryChance", 60, 62, {"achievementUpgradeChanceToDropACrystalTo50"}},
      {"spawns every 5.1 s", 1, 1, "spawnSpeed", 20, 5.1f, {}},
      {"spawns every 5 s", 1, 1, "spawnSpeed", 21, 5, {"achievementUpgradeMutationsSpeedTo5Seconds"}},
      {"special strike", 1, 1, "skill1", 1, 3, {"achievementUnlockSpecialStrike"}},
      {"ultimate smite", 1, 1, "skill2", 1, 5, {"achievementUnlockUltimateSmite"}},
  };
  for (const Case& c : cases) {
    // Each case needs a new game, or the reports and upgrade levels of the case before would carry
    // over.
    Boot({});
    game().newOne_currectSpawnLevel = c.best;
    game().currectEnemyLevel = c.enemyLevel;
    if (c.upgrade) {
      SetLevel(c.upgrade, c.upgradeLevel);
      // If the upgrade formula is ever retuned, this stops the test with a clear cause instead of
      // a misleading threshold failure.
      ASSERT_FLOAT_EQ(game().upgrades.ReturnUpgradeFormulaById(c.upgrade, false), c.value) << c.what;
    }
    game().UnlockBackdateAchivements();
    EXPECT_EQ(FullReports(), IdsOf(c.keys)) << c.what;
  }
}

}  // namespace
}  // namespace vx::testing

/*
 * Checks the save record at three depths: the raw members in the file, the scrambled texts they
 * hold, and whether their content fits the game. The tests set up the fixture's game, turn it into
 * a record with SaveGame or RecordAt, and read the bytes back with nrbf::Read or
 * SaveSystemData::Decode. Decode refuses bytes that are not a record of the expected class and
 * members, while Damage takes a decoded record and returns a reason when a slot or upgrade entry
 * does not fit, or an empty text. The record time comes from the device clock, so a test that
 * compares it sets the clock before saving.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "persistence_fixture.h"
#include "platform/engine.h"
#include "platform/storage/nrbf.h"

namespace vx::testing {
namespace {

using SaveRecordTest = PersistenceTest;

// The order is part of the format, since Decode refuses a record with two members swapped. The
// first two hold lists of texts and the other twenty a single text each, and tests below address
// members by their index here.
const char* const kMemberNames[] = {
    "gameFieldSave", "upgradesSave", "currectEnemyLevel", "currectEnemySubLevel", "coins", "spentCoins",
    "cry", "keys", "bonusTimer", "chest1Number", "chest2Number", "chest3Number", "forceShowBossFightBtn",
    "tutorial", "selectedAge", "shownGDPRConsentForm", "showPersonalisedAds", "lastDownloadedLocationIsEu",
    "isInEU", "soundOptions", "reviewShowed", "savedTime"};

TEST_F(SaveRecordTest, TheFileIsOneRecordOfScrambledTextsInDeclarationOrder) {
  Put(2, 3, 5);
  Slot(1, 1).stat = -1;  // a dropped item
  Game& g = game();
  g.currectEnemyLevel = 7;
  g.currectEnemySubLevel = 3;
  g.coins = -12;
  // Does not fit in 32 bits, so a narrower conversion anywhere on the way would show.
  g.spentCoins = 123456789012;
  g.cry = 40;
  g.keys = 3;
  g.bonusTimer = 250;
  g.chest1Number = 1;
  g.chest2Number = 2;
  g.chest3Number = 3;
  g.forceShowBossFightBtn = true;
  g.tutorial = false;
  g.soundOptions = "music";
  g.reviewShowed = true;
  g.upgrades.ReturnUpgradeById("attackPower")->level = 7;
  GameManager& manager = *GameManager::inst;
  manager.selectedAge = 21;
  manager.shownGDPRConsentForm = true;
  manager.showPersonalisedAds = false;
  manager.lastDownloadedLocationIsEu = true;
  manager.isInEU = false;
  // The quarter second can be represented exactly in binary, so the time can be compared for
  // equality further down.
  Device().SetNow({2024, 1, 1, 12, 0, 0, 250});
  SaveSystem::SaveGame();

  const std::vector<std::uint8_t> bytes = *Storage().Read(SaveSystem::kFileName);
  // Reads the bare format without SaveSystemData, so names, order and kinds are checked against
  // the file itself and not against the decoder's own idea of them.
  const nrbf::ReadResult graph = nrbf::Read(bytes);
  ASSERT_TRUE(graph.record) << graph.error;
  EXPECT_EQ(graph.record->className, "SaveSystemData");
  ASSERT_EQ(graph.record->members.size(), std::size(kMemberNames));
  for (std::size_t i = 0; i < std::size(kMemberNames); ++i) {
    EXPECT_EQ(graph.record->members[i].name, kMemberNames[i]);
    EXPECT_EQ(std::holds_alternative<nrbf::TextArray>(graph.record->members[i].value), i < 2)
        << kMemberNames[i];
  }

  const SaveSystemData record = SavedRecord();
  // The pairs refer to the members of record and do not copy them, so record has to outlive the
  // table.
  const std::pair<const nrbf::Text&, std::string> texts[] = {
      {record.currectEnemyLevel, "7"},
      {record.currectEnemySubLevel, "2"},  // one less than the field
      {record.coins, "-12"},
      {record.spentCoins, "123456789012"},
      {record.cry, "40"},
      {record.keys, "3"},
      {record.bonusTimer, "250"},
      {record.chest1Number, "1"},
      {record.chest2Number, "2"},
      {record.chest3Number, "3"},
      {record.forceShowBossFightBtn, "True"},
      {record.tutorial, "False"},
      {record.selectedAge, "21"},
      {record.shownGDPRConsentForm, "True"},
      {record.showPersonalisedAds, "False"},
      {record.lastDownloadedLocationIsEu, "True"},
      {record.isInEU, "False"},
      {record.soundOptions, "music"},
      {record.reviewShowed, "True"},
      {record.savedTime, "3913099200.25"},
  };
  for (const auto& [text, plain] : texts) {
    EXPECT_EQ(Plain(text), plain);
    // Plain runs the same ScrambleText that scrambles, so a scrambling that changed nothing would
    // pass the line above. This line rules that out.
    EXPECT_NE(*text, plain) << "stored scrambled";
  }
  EXPECT_EQ(g.savedTime, 3913099200.25) << "the save sets the game's time";

  ASSERT_TRUE(record.gameFieldSave);
  // Five rows of four columns, with slot (x, y) at index x * 4 + y: slot (2, 3) is entry 11, and
  // the last slot (4, 3) is entry 19.
  ASSERT_EQ(record.gameFieldSave->size(), 20u);
  EXPECT_EQ(Plain((*record.gameFieldSave)[2 * 4 + 3]), R"({"id":"","x":2,"y":3,"stat":5})");
  EXPECT_EQ(Plain((*record.gameFieldSave)[1 * 4 + 1]), R"({"id":"","x":1,"y":1,"stat":0})")
      << "items are not kept";
  EXPECT_EQ(Plain((*record.gameFieldSave)[19]), R"({"id":"","x":4,"y":3,"stat":0})");
  ASSERT_TRUE(record.upgradesSave);
  ASSERT_EQ(record.upgradesSave->size(), g.upgrades.allUpgrades.size());
  for (std::size_t i = 0; i < g.upgrades.allUpgrades.size(); ++i) {
    const SimpleUpgrade& upgrade = g.upgrades.allUpgrades[i];
    // Upgrades share the JSON shape of the slots: the id is filled in, x and y stay zero, and stat
    // carries the level. Their order is that of allUpgrades.
    EXPECT_EQ(Plain((*record.upgradesSave)[i]), "{\"id\":\"" + upgrade.id + "\",\"x\":0,\"y\":0,\"stat\":" +
                                                    std::to_string(upgrade.level) + "}");
  }
}

TEST_F(SaveRecordTest, NumbersReadBackUnderTheCultureThatWroteThem) {
  // A second apart: a save in the millisecond of the one before would be moved a millisecond on.
  const struct {
    const char* culture;
    int second;
    const char* savedTime;
  } cases[] = {{"en-US", 0, "3913099200.25"}, {"de-DE", 1, "3913099201,25"}};
  // The second serves twice, to set the clock and as the distance from 3913099200.25 that the
  // loaded time must show.
  for (const auto& [name, second, savedTime] : cases) {
    engine().GetCulture() = Culture::FromName(name);
    Device().SetNow({2024, 1, 1, 12, 0, second, 250});
    game().coins = -12;
    SaveSystem::SaveGame();
    const SaveSystemData record = SavedRecord();
    EXPECT_EQ(Plain(record.savedTime), savedTime) << name;
    // Clears the coins, so the -12 expected below can only come from the record.
    game().coins = 0;
    EXPECT_TRUE(SaveSystem::LoadGameData(record)) << name;
    EXPECT_EQ(SaveSystem::lastSaveTime, 3913099200.25 + second) << name;
    EXPECT_EQ(game().coins, -12) << name;
  }
}

TEST_F(SaveRecordTest, WhatIsNotASaveRecordDoesNotDecode) {
  const SaveSystemData good = RecordAt(1000);
  const nrbf::ReadResult read = nrbf::Read(good.Encode());
  ASSERT_TRUE(read.record) << read.error;
  // Changes a copy of the good record's members and writes it out again. Each resulting file is
  // well formed and differs in one point, so the refusal must be about that point.
  const auto changed = [&read](auto change) {
    nrbf::ClassRecord record = *read.record;
    change(record.members);
    return nrbf::Write(record);
  };
  using Members = std::vector<nrbf::Member>;
  // Has the right library name but another class and no members; the reason must name the class.
  nrbf::ClassRecord other{SaveSystemData::kLibraryName, "PlayerPrefs", {}};
  std::vector<std::uint8_t> cut = good.Encode();
  cut.resize(cut.size() / 2);
  // The reason is only a part of the expected message. Messages count members from one: swapping
  // m[2] and m[4] puts coins at index 2, reported as member 3, and renaming m[21] is reported as
  // member 22.
  const struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"not the format", {'h', 'e', 'l', 'l', 'o'}, "does not decode"},
      {"cut short", cut, "does not decode"},
      {"another class", nrbf::Write(other), "PlayerPrefs"},
      {"a member too few", changed([](Members& m) { m.pop_back(); }), "21 members, not 22"},
      {"a member too many", changed([](Members& m) { m.push_back({"futureMember", nrbf::Text("x")}); }),
       "23 members, not 22"},
      {"two members swapped", changed([](Members& m) { std::swap(m[2], m[4]); }),
       "member 3 is \"coins\", not currectEnemyLevel"},
      {"a member renamed", changed([](Members& m) { m[21].name = "savedAt"; }), "member 22 is \"savedAt\""},
      {"a list member holding a text", changed([](Members& m) { m[0].value = nrbf::Text("a text"); }),
       "gameFieldSave is not a list of texts"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SaveSystemData::Decode(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// The game's own save file, cut at every byte and damaged at random: a cut never decodes; damage
// is either refused with a reason or gives a record that is judged for the game without harm (the
// sanitizers of the development build catch any read past the bytes).
TEST_F(SaveRecordTest, ARealSaveCutAnywhereOrDamagedAtRandomIsRefusedOrJudgedSafely) {
  Put(0, 0, 4);
  Put(3, 2, 9);
  game().coins = 987654321;
  game().upgrades.ReturnUpgradeById("attackSpeed")->level = 4;
  SaveSystem::SaveGame();
  const std::vector<std::uint8_t> save = *Storage().Read(SaveSystem::kFileName);
  std::string error;
  ASSERT_TRUE(SaveSystemData::Decode(save, &error)) << error;
  // Runs from the empty file to one byte short of the whole, so the complete save, which does
  // decode, is left out.
  for (std::size_t size = 0; size < save.size(); ++size) {
    const std::vector<std::uint8_t> cut(save.begin(), save.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_FALSE(SaveSystemData::Decode(cut, &error)) << "cut at " << size;
    ASSERT_NE(error.find("does not decode"), std::string::npos) << "cut at " << size << ": " << error;
  }
  // A fixed seed makes the damage the same in every run, so the iteration number in a failure is
  // enough to repeat it.
  std::mt19937 random(20270103);
  int refused = 0, judged = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    std::vector<std::uint8_t> damaged = save;
    // Damages one, two or three bytes: iteration 4 gives 4 % 3 = 1 and so two bytes, iteration 5
    // gives three. The same byte may be picked twice.
    for (int i = 0; i <= iteration % 3; ++i) {
      std::uint8_t& byte = damaged[random() % damaged.size()];
      // Even iterations flip a single bit, odd ones put a random byte in place, which may happen
      // to equal the old one.
      byte = iteration % 2 == 0 ? static_cast<std::uint8_t>(byte ^ (1u << (random() % 8)))
                                : static_cast<std::uint8_t>(random());
    }
    // Without this, the text of an earlier refusal would satisfy the check that a refusal gives a
    // reason.
    error.clear();
    const std::optional<SaveSystemData> record = SaveSystemData::Decode(damaged, &error);
    if (!record) {
      ASSERT_FALSE(error.empty()) << "iteration " << iteration;
      ++refused;
      continue;
    }
    // Either verdict is fine, so the result is not looked at. What counts is that judging a
    // damaged record comes to an end without harm.
    record->Damage(game());
    ++judged;
  }
  // Both counts must move, or the loop would have tested only one of the two outcomes.
  EXPECT_GT(refused, 0);
  EXPECT_GT(judged, 0) << "damage inside the texts still decodes";
}

TEST_F(SaveRecordTest, AbsentValuesStayMissing) {
  // A record made without a game has no value in any member. Only coins is set, so the rest must
  // come back as missing and not as empty texts.
  SaveSystemData sparse;
  sparse.coins = Scrambled("77");
  std::string error;
  const std::optional<SaveSystemData> record = SaveSystemData::Decode(sparse.Encode(), &error);
  ASSERT_TRUE(record) << error;
  EXPECT_EQ(Plain(record->coins), "77");
  EXPECT_FALSE(record->gameFieldSave);
  EXPECT_FALSE(record->savedTime);
  // A missing time reads as zero, the same as one that does not parse.
  EXPECT_EQ(record->RecordTime(engine().GetCulture()), 0);
  EXPECT_EQ(record->Damage(game()), "") << "nothing in it names a slot or an upgrade";
}

TEST_F(SaveRecordTest, SlotEntriesOutsideTheFieldAndUnknownUpgradesMakeARecordUnfit) {
  // Replaces entry 5, which belongs to slot (1, 1), in an otherwise good record. The x and y in
  // the JSON need not match that place, as the accepted entry for (4, 3) at the end shows.
  const auto withSlot = [this](const std::string& json) {
    SaveSystemData record = RecordAt(1000);
    (*record.gameFieldSave)[5] = Scrambled(json);
    return record;
  };
  const auto withUpgrade = [this](const std::string& json) {
    SaveSystemData record = RecordAt(1000);
    (*record.upgradesSave)[0] = Scrambled(json);
    return record;
  };
  // Rows run from 0 to 4 and columns from 0 to 3, so row 5 and column -1 lie just outside.
  // 4294967296 is 2 to the power of 32, which would turn into a harmless 0 if it were cut to 32
  // bits.
  const std::pair<const char*, SaveSystemData> unfit[] = {
      {"row 5", withSlot(R"({"id":"","x":5,"y":0,"stat":1})")},
      {"column -1", withSlot(R"({"id":"","x":0,"y":-1,"stat":1})")},
      {"not JSON", withSlot(R"({"id":"","x":0,)")},
      {"a number too big", withSlot(R"({"id":"","x":0,"y":0,"stat":4294967296})")},
      {"a field missing", withSlot(R"({"id":"","x":0,"y":0})")},
      {"an unknown upgrade", withUpgrade(R"({"id":"flySpeed","x":0,"y":0,"stat":1})")},
  };
  for (const auto& [what, record] : unfit) EXPECT_NE(record.Damage(game()), "") << what;
  // The unchanged record passes, so the refusals above come from the one entry that was replaced.
  EXPECT_EQ(RecordAt(1000).Damage(game()), "");
  EXPECT_EQ(withSlot(R"({"id":"","x":4,"y":3,"stat":-1})").Damage(game()), "")
      << "a negative level is the restore's business";
}

}  // namespace
}  // namespace vx::testing

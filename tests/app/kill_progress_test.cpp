// The kill test's judge: which save bytes count as a whole record, and what counts as progress
// lost or not loaded. A judge that let a cut record or a lost merge through would pass any kill.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/kill/progress.h"
#include "persistence/save_record.h"
#include "persistence/scramble.h"

namespace vx::app::kill {
namespace {

// A whole record: a level-2 mutant and two of level 1, spawnSpeed at 3, 40 coins spent.
SaveSystemData Record() {
  SaveSystemData record;
  std::vector<nrbf::Text> slots, upgrades;
  // Slots run row by row, four to a row: i = 0 is row 0, column 0 with level 2, and i = 5 and 6
  // are row 1, columns 1 and 2 with level 1. The tests below rely on these places.
  for (int i = 0; i < 20; ++i)
    slots.push_back(ScrambleText(SaveSystemHelpClass{"", i / 4, i % 4,
                                                     i == 0             ? 2
                                                     : i == 5 || i == 6 ? 1
                                                                        : 0}
                                     .ToJson()));
  upgrades.push_back(ScrambleText(SaveSystemHelpClass{"spawnSpeed", 0, 0, 3}.ToJson()));
  record.gameFieldSave = slots;
  record.upgradesSave = upgrades;
  // Looping over pointers to the members fills the record itself, so the enemy level, sublevel and
  // coins all start at 1.
  for (nrbf::Text* text :
       {&record.currectEnemyLevel, &record.currectEnemySubLevel, &record.coins, &record.cry, &record.keys,
        &record.bonusTimer, &record.chest1Number, &record.chest2Number, &record.chest3Number})
    *text = ScrambleText("1");
  for (nrbf::Text* text :
       {&record.forceShowBossFightBtn, &record.tutorial, &record.shownGDPRConsentForm, &record.showPersonalisedAds,
        &record.lastDownloadedLocationIsEu, &record.isInEU, &record.reviewShowed})
    *text = ScrambleText("False");
  record.spentCoins = ScrambleText("40");
  record.selectedAge = ScrambleText("30");
  record.soundOptions = ScrambleText("all");
  record.savedTime = ScrambleText("3913099200.25");
  return record;
}

TEST(KillProgress, OnlyAWholeRecordReadsAsASave) {
  const std::vector<std::uint8_t> whole = Record().Encode();
  std::string error;
  const std::optional<Progress> read = ProgressOfSave(whole, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->field[0][0], 2);
  EXPECT_EQ(read->field[1][1], 1);
  EXPECT_EQ(read->upgrades.at("spawnSpeed"), 3);
  EXPECT_EQ(read->spentCoins, 40);
  EXPECT_DOUBLE_EQ(read->savedTime, 3913099200.25);

  // No bytes, one byte, half the record and all but its last byte: even the shortest cut at the
  // end must be refused.
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, whole.size() / 2, whole.size() - 1}) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
    EXPECT_FALSE(ProgressOfSave(cut, &error)) << "cut at " << length;
  }
  // The encoding is complete here, but one member has no value, which must also be refused.
  SaveSystemData noCoins = Record();
  noCoins.coins.reset();
  EXPECT_FALSE(ProgressOfSave(noCoins.Encode(), &error));
  // Leaves 19 of the 20 slots.
  SaveSystemData shortField = Record();
  shortField.gameFieldSave->pop_back();
  EXPECT_FALSE(ProgressOfSave(shortField.Encode(), &error));
  // The count stays at 20, but row 0, column 0 now comes twice and row 0, column 1 not at all, so
  // counting slots would not catch it.
  SaveSystemData twiceASlot = Record();
  (*twiceASlot.gameFieldSave)[1] = (*twiceASlot.gameFieldSave)[0];
  EXPECT_FALSE(ProgressOfSave(twiceASlot.Encode(), &error));
}

TEST(KillProgress, EveryMergeSpawnAndPurchaseCountsAndNoneMayGoBack) {
  std::string error;
  const Progress before = *ProgressOfSave(Record().Encode(), &error);
  struct Case {
    const char* what;
    void (*change)(Progress&);
  };
  // Each change starts from Record(): the merge empties one of the two level-1 slots and raises
  // the other to 2, and the purchase takes spentCoins from 40 to 50 and spawnSpeed from 3 to 4.
  const Case cases[] = {
      {"a spawn", [](Progress& p) { p.field[4][3] = 1; }},
      {"a merge", [](Progress& p) { p.field[1][1] = 0, p.field[1][2] = 2; }},
      {"a purchase", [](Progress& p) { p.spentCoins += 10, ++p.upgrades["spawnSpeed"]; }},
      {"a boss beaten", [](Progress& p) { ++p.enemyLevel; }},
  };
  for (const Case& c : cases) {
    Progress after = before;
    c.change(after);
    // Each change is judged both ways: going forward loses nothing, while going back from it must
    // be reported.
    EXPECT_EQ(Lost(before, after), "") << c.what;
    EXPECT_NE(Lost(after, before), "") << c.what << " lost";
  }
  // The level-2 mutant changes places with an empty slot, so a slot-by-slot comparison would
  // wrongly report a loss.
  Progress moved = before;
  std::swap(moved.field[0][0], moved.field[3][3]);
  EXPECT_EQ(Lost(before, moved), "") << "a move is no progress, and loses none";
}

TEST(KillProgress, ALoadedGameHoldsTheSaveAndMayOnlyHaveSpawnedSince) {
  std::string error;
  const Progress saved = *ProgressOfSave(Record().Encode(), &error);
  Progress loaded = saved;
  // A spawn in an empty slot and coins going from 1 to 6 still match the save.
  loaded.field[3][0] = 1;
  loaded.coins += 5;
  EXPECT_EQ(NotLoaded(saved, loaded), "");
  // The level-2 mutant is gone, as if the save had been ignored.
  Progress newGame = saved;
  newGame.field[0][0] = 0;
  EXPECT_NE(NotLoaded(saved, newGame), "");
  // The field still matches; only spawnSpeed differs, 1 against the saved 3.
  Progress otherUpgrades = saved;
  otherUpgrades.upgrades["spawnSpeed"] = 1;
  EXPECT_NE(NotLoaded(saved, otherUpgrades), "");
}

}  // namespace
}  // namespace vx::app::kill

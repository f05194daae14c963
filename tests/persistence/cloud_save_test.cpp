#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "persistence_fixture.h"
#include "platform/engine.h"

namespace vx::testing {
namespace {

constexpr const char* kCopy = "vexlorncloudgamesave";

class CloudSaveTest : public PersistenceTest {
 protected:
  void SignIn() {
    Games().SignIn({});
    Step();
  }
  std::optional<FakeSavedGame> Copy() { return Games().SavedGame(kCopy); }
  // A copy on the service side holding record, as another device would have left it.
  void PutCopy(const SaveSystemData& record, const std::string& description = "Saved game 1") {
    Games().PutSavedGame(kCopy, {{description, 1}, record.Encode()});
  }
  // A game with files in its data folder, stopped while its sign-in is on the way: start-up reads
  // the copy once the answer arrives.
  void BootBeforePlay(const Files& files = {}) { Restart(files, std::nullopt, false); }
  // Lets the sign-in answer and the copy's arrive, until play starts.
  void ReadCopy() {
    for (int frame = 0; frame < 10 && !game().weCanStartTheGame; ++frame) Step();
  }
};

TEST_F(CloudSaveTest, ACopyCarriesTheRecordAndItsTimeAsDescriptionAndPlayedTime) {
  SignIn();
  Device().SetNow({2024, 1, 1, 12, 0, 0, 750});
  game().coins = 321;
  SaveSystem::SaveGame();
  // A return since the save moves savedTime on; the copy still tells the time of its record.
  Device().AdvanceClock(7200);
  SaveSystem::RestoreTimeSave(true);
  SaveSystem::WriteCloudCopy();  // start-up's own save made the copy of this minute
  Step();
  const std::optional<FakeSavedGame> copy = Copy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->meta.description, "Saved game 3913099200.75");
  EXPECT_EQ(copy->meta.playedTime, 3913099200) << "whole units of 100 ns";
  EXPECT_EQ(copy->data, *Storage().Read(SaveSystem::kFileName));
}

TEST_F(CloudSaveTest, CopiesFollowSavesAtMostOnceAMinuteAndWhenTheGameIsLeft) {
  SignIn();
  SaveSystem::SaveGame();
  Step();
  const std::string first = Copy()->meta.description;
  Device().AdvanceClock(10);
  Step(600);  // ten seconds of play
  game().coins = 1;
  SaveSystem::SaveGame();
  Step();
  EXPECT_EQ(Copy()->meta.description, first) << "ten seconds after the last copy";

  SaveSystem::WriteCloudCopy();  // leaving the foreground
  Step();
  const std::string onLeaving = Copy()->meta.description;
  EXPECT_NE(onLeaving, first);
  EXPECT_EQ(Copy()->data, *Storage().Read(SaveSystem::kFileName));
  Device().AdvanceClock(5);
  SaveSystem::WriteCloudCopy();
  Step();
  EXPECT_EQ(Copy()->meta.description, onLeaving) << "nothing new to copy";

  Step(3600);  // a minute later
  SaveSystem::SaveGame();
  Step();
  EXPECT_NE(Copy()->meta.description, onLeaving);
}

TEST_F(CloudSaveTest, ALostLocalFileIsRestoredFromTheCopy) {
  SignIn();
  Put(1, 2, 8);
  game().coins = 4321;
  game().upgrades.ReturnUpgradeById("attackSpeed")->level = 4;
  SaveSystem::SaveGame();
  SaveSystem::WriteCloudCopy();
  Step();
  const FakeSavedGame copy = *Copy();

  BootBeforePlay();  // a new device: only the save of the age answer, a new game's
  ASSERT_NE(Storage().Read(SaveSystem::kFileName), copy.data);
  Games().PutSavedGame(kCopy, copy);
  ReadCopy();
  EXPECT_TRUE(game().weCanStartTheGame) << "play started";
  EXPECT_EQ(game().coins, 4321);
  EXPECT_EQ(Stats()[1][2], 8);
  EXPECT_EQ(game().upgrades.ReturnUpgradeById("attackSpeed")->level, 4);
  EXPECT_EQ(Plain(SavedRecord().coins), "4321") << "and saved locally";
}

// Two saves in one frame (a kill and the spawn after it) see the same clock. A crash writes no copy
// on the way out: the copy taken at the first save must not win over the file holding the second.
TEST_F(CloudSaveTest, AfterACrashTheLastOfTwoSavesOfOneMomentWinsOverTheCopyOfTheFirst) {
  SignIn();
  SaveSystem::SaveGame();
  SaveSystem::WriteCloudCopy();  // the copy of this minute
  Put(1, 3, 9);
  SaveSystem::SaveGame();  // the same moment: no frame in between
  Step();
  std::string error;
  const std::optional<SaveSystemData> copy = SaveSystemData::Decode(Copy()->data, &error);
  const std::optional<SaveSystemData> file = SaveSystemData::Decode(*Storage().Read(SaveSystem::kFileName), &error);
  ASSERT_TRUE(copy && file) << error;

  SaveSystem::Reset(Storage());  // the next run: start-up restores the file, then the copy arrives
  ASSERT_TRUE(SaveSystem::LoadGameData(*file));
  EXPECT_FALSE(SaveSystem::LoadGameData(*copy)) << "the copy is the older record";
  EXPECT_EQ(Stats()[1][3], 9);
  EXPECT_EQ(Plain((*SavedRecord().gameFieldSave)[1 * 4 + 3]), R"({"id":"","x":1,"y":3,"stat":9})")
      << "the file keeps the later save";
}

TEST_F(CloudSaveTest, ACopyAsOldAsTheRestoredRecordIsRestoredAgainAndAnOlderOneIsRefused) {
  const double t = 3913099200;
  const std::pair<double, bool> cases[] = {{0, true}, {-10, false}};
  for (const auto& [offset, restored] : cases) {
    game().coins = 3;
    const Files local{{SaveSystem::kFileName, RecordAt(t).Encode()}};
    BootBeforePlay(local);  // the local save restored at start
    ASSERT_EQ(SaveSystem::lastSaveTime, t);
    game().coins = 888;
    PutCopy(RecordAt(t + offset));
    game().coins = 3;
    ReadCopy();
    EXPECT_TRUE(game().weCanStartTheGame) << offset;
    EXPECT_EQ(game().coins, restored ? 888 : 3) << offset;
    EXPECT_EQ(Plain(SavedRecord().coins), restored ? "888" : "3")
        << offset << ": the local file holds the state";
  }
}

TEST_F(CloudSaveTest, ACopyNeverWrittenOrUnusableRestoresNothingAndStartUpGoesOn) {
  SaveSystemData outside = RecordAt(1000);
  (*outside.gameFieldSave)[0] = Scrambled(R"({"id":"","x":9,"y":9,"stat":3})");
  const struct Case {
    const char* what;
    std::optional<FakeSavedGame> copy;
    const char* logged;
  } cases[] = {
      {"never written", std::nullopt, "game.Description="},
      {"written empty", FakeSavedGame{{"Saved game 5", 5}, {}}, "No data saved to the cloud yet..."},
      {"not a record", FakeSavedGame{{"Saved game 5", 5}, {1, 2, 3}}, "the cloud copy cannot be used"},
      {"a slot outside the field", FakeSavedGame{{"Saved game 5", 5}, outside.Encode()},
       "the cloud copy cannot be used"},
  };
  for (const Case& c : cases) {
    BootBeforePlay();
    if (c.copy) Games().PutSavedGame(kCopy, *c.copy);
    game().coins = 55;
    lines.Clear();
    ReadCopy();
    EXPECT_TRUE(game().weCanStartTheGame) << c.what;
    EXPECT_EQ(game().coins, 55) << c.what;
    EXPECT_EQ(LinesWith(c.logged), 1) << c.what;
    EXPECT_EQ(LinesWith("data.savedTime="), 0) << c.what;
  }
}

TEST_F(CloudSaveTest, AFailingServiceNeitherRestoresNorWritesAndPlayGoesOn) {
  // Signed out: the open fails, the write is not attempted.
  Restart({}, std::nullopt, false);
  Games().SetSignInWorks(false);
  SignIn();
  PutCopy(RecordAt(1000));
  game().coins = 55;
  ReadCopy();
  EXPECT_TRUE(game().weCanStartTheGame);
  EXPECT_EQ(game().coins, 55);
  SaveSystem::SaveGame();
  SaveSystem::WriteCloudCopy();
  Step();
  EXPECT_EQ(Copy()->meta.description, "Saved game 1") << "not written";

  // Signed in, but the service throws.
  BootBeforePlay();
  Games().SetThrowOnSavedGames(true);
  lines.Clear();
  ReadCopy();
  EXPECT_TRUE(game().weCanStartTheGame);
  EXPECT_EQ(LinesWith("cannot open the cloud copy"), 1);
  game().SaveGame(RecordAt(1000).Encode());
  EXPECT_EQ(LinesWith("Error saving to cloud"), 1);
}

}  // namespace
}  // namespace vx::testing

/*
 * Follows the game's state through SaveGame into the save file and back through a new start or
 * LoadGameData, including files that are empty, unusable or stale and writes that fail. A restart
 * sees only the files handed to it, so tests pass on Storage().Files() to continue from an earlier
 * run. Results are read from the game's fields, from the record now in the file and from the
 * captured log, which is cleared where a test counts the lines of one step. SaveSystem keeps
 * doSaves and lastSaveTime for the whole class, and loading compares a record's time with
 * lastSaveTime, so the order of loads within a test matters.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "persistence_fixture.h"
#include "platform/engine.h"
#include "platform/storage/nrbf.h"

namespace vx::testing {
namespace {

using SaveSystemTest = PersistenceTest;

// Copies the characters alone, without a terminating zero.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(SaveSystemTest, LocalTimeIsThePlainCalendarDistanceFrom1900) {
  // The 1 March 1900 is 31 + 28 = 59 days on, and 59 * 86400 = 5097600. The year 2000 does have a
  // 29 February, and a date before 1900 gives a negative distance. The fractions used are exact in
  // binary, so plain equality is enough.
  const std::pair<LocalDateTime, double> cases[] = {
      {{1900, 1, 1, 0, 0, 0, 0}, 0},
      {{1900, 3, 1, 0, 0, 0, 0}, 5097600},  // 1900 has no 29 February
      {{2000, 2, 29, 23, 59, 59, 0}, 3160857599},
      {{2024, 1, 1, 12, 0, 0, 500}, 3913099200.5},
      {{1899, 12, 31, 0, 0, 0, 0}, -86400},
  };
  for (const auto& [when, seconds] : cases) EXPECT_EQ(SaveSystem::LocalTime(when), seconds) << when.year;
  Device().SetNow({2024, 1, 1, 12, 0, 0, 0});
  // Without an argument the time comes from the device clock.
  EXPECT_EQ(SaveSystem::LocalTime(), 3913099200);
}

TEST_F(SaveSystemTest, ARestartRestoresTheGameAndStartUpPlacesTheMutants) {
  Put(0, 0, 3);
  Put(4, 3, 9);
  Slot(2, 2).stat = -1;  // a dropped item
  game().currectEnemyLevel = 4;
  game().currectEnemySubLevel = 3;
  game().coins = 5555;
  game().keys = 7;
  game().upgrades.ReturnUpgradeById("spawnSpeed")->level = 6;
  GameManager::inst->selectedAge = 30;
  SaveSystem::SaveGame();

  // Booted without quieting, to see the field as start-up built it.
  app::SessionOptions options;
  options.logSink = &lines;
  // The new game gets the data folder as the save above left it. No clock is set here, so the boot
  // uses the fake's own.
  options.files = Storage().Files();
  lines.Clear();
  Boot(options);
  EXPECT_EQ(LinesWith("data.savedTime="), 1);
  EXPECT_EQ(game().currectEnemyLevel, 4);
  EXPECT_EQ(game().coins, 5555);
  EXPECT_EQ(game().keys, 7);
  EXPECT_EQ(game().upgrades.ReturnUpgradeById("spawnSpeed")->level, 6);
  // Level 6 is five steps above the starting level 1, each a tenth of a second faster: 7.0 - 0.5 =
  // 6.5.
  EXPECT_FLOAT_EQ(game().spawnTime, 7.0f - 0.1f * 5) << "start-up applied the restored level";
  EXPECT_EQ(GameManager::inst->selectedAge, 30);
  // One inner list for each row, so the mutant at (4, 3) is the last number of the last list. The
  // dropped item at (2, 2) leaves a zero.
  EXPECT_EQ(Stats(), (std::vector<std::vector<int>>{
                         {3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 9}}));
  // The numbers above are only the slots' data; these checks show that start-up also built the
  // mutants that belong to them.
  ASSERT_NE(Mutant(0, 0), nullptr);
  EXPECT_EQ(Mutant(0, 0)->lvl, 3);
  ASSERT_NE(Mutant(4, 3), nullptr);
  EXPECT_EQ(Mutant(4, 3)->lvl, 9);
  EXPECT_FALSE(Slot(2, 2).obj.Alive()) << "the item was not kept";
  EXPECT_EQ(game().currectEnemySubLevel, 3) << "restored as 2, the first enemy counts it up";
}

// Start-up saves before its first enemy counts the loaded sub-level up: that save must store the
// sub-level as loaded, or every start would set the player back one enemy.
TEST_F(SaveSystemTest, StartsInARowKeepTheEnemyBeingFought) {
  game().currectEnemyLevel = 4;
  game().currectEnemySubLevel = 3;
  SaveSystem::SaveGame();
  // The starting point for the loop: sub-level 3 is stored as 2, and every start must leave it so.
  ASSERT_EQ(Plain(SavedRecord().currectEnemySubLevel), "2");
  // Each start runs on the files the one before it left, so a loss of one enemy per start would
  // add up and show by the second round.
  for (int start = 1; start <= 3; ++start) {
    Restart(Storage().Files());
    EXPECT_EQ(game().currectEnemySubLevel, 3) << "start " << start << ": the same enemy is fought again";
    EXPECT_EQ(Plain(SavedRecord().currectEnemySubLevel), "2") << "start " << start;
  }
}

TEST_F(SaveSystemTest, AnEmptyFileIsLoggedAndTheGameStartsAsNew) {
  // The file exists but holds no bytes, which is a different case from having no save at all.
  Restart({{SaveSystem::kFileName, {}}});
  EXPECT_EQ(LinesWith("SAVE FILE IS EMPTY FOR SOME REASON"), 1);
  EXPECT_EQ(game().coins, 1000);
  EXPECT_EQ(game().currectEnemyLevel, 1);
  EXPECT_EQ(game().tutorialStep, "start") << "a new game starts its tutorial";
  // Ending the tutorial turns saving on and writes the save, which is what replaces the empty
  // file.
  game().ContinueTutorial("bossDead2");
  EXPECT_FALSE(Storage().Read(SaveSystem::kFileName)->empty()) << "the save at the tutorial's end replaces it";
}

TEST_F(SaveSystemTest, AFileThatCannotBeUsedIsKeptAsideAndTheGameStartsAsNew) {
  // The records below take these coins with them. Any part restored from a refused file would show
  // as 4242 instead of a new game's 1000.
  game().coins = 4242;
  const auto withSlot = [this](const std::string& json) {
    SaveSystemData record = RecordAt(1000);
    (*record.gameFieldSave)[3] = Scrambled(json);
    return record.Encode();
  };
  std::vector<std::uint8_t> cut = RecordAt(1000).Encode();
  // Only the end is missing and the start of the record is intact, so the fault shows up late in
  // reading.
  cut.resize(cut.size() - 30);
  // The first three files fail to decode. The last three decode as records but carry an entry that
  // does not fit the game, and they must be treated the same way.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"not the format", Bytes("{\"coins\": 4242}")},
      {"cut short", cut},
      {"another class", nrbf::Write({SaveSystemData::kLibraryName, "Settings", {}})},
      {"a slot on row 5", withSlot(R"({"id":"","x":5,"y":0,"stat":2})")},
      {"a slot entry that is not JSON", withSlot("{{")},
      {"an unknown upgrade",
       [this] {
         SaveSystemData record = RecordAt(1000);
         (*record.upgradesSave)[2] = Scrambled(R"({"id":"luck","x":0,"y":0,"stat":3})");
         return record.Encode();
       }()},
  };
  for (const auto& [what, bytes] : cases) {
    // The data folder holds this one file only, so a kept copy found afterwards comes from this
    // case and not from the one before.
    Restart({{SaveSystem::kFileName, bytes}});
    const std::string kept = std::string(SaveSystem::kFileName) + ".damaged";
    EXPECT_EQ(Storage().Read(kept), bytes) << what << ": nothing is lost";
    EXPECT_EQ(LinesWith("cannot be used"), 1) << what;
    EXPECT_EQ(LinesWith(kept), 1) << what;
    EXPECT_EQ(game().coins, 1000) << what << ": a new game";
    EXPECT_EQ(game().tutorialStep, "start") << what << ": which starts its tutorial";
    EXPECT_TRUE(NoSaveBeyondTheTutorialStart()) << what << ": the tutorial saves nothing";
    game().ContinueTutorial("bossDead2");
    EXPECT_EQ(Plain(SavedRecord().coins), "1000") << what << ": the new game's own save, at the tutorial's end";
    // Checked again after the new game has saved, because that save goes to the original name and
    // must leave the copy alone.
    EXPECT_EQ(Storage().Read(kept), bytes) << what << ": the save did not replace the kept copy";
  }
}

TEST_F(SaveSystemTest, RestoreSkipsEntriesItCannotUseAndRestoresTheRest) {
  SaveSystemData record = RecordAt(1000);
  // Builds entries with the game's own JSON writer, so only the numbers in them can be at fault.
  const auto slot = [](int x, int y, int stat) {
    return Scrambled(SaveSystemHelpClass{"", x, y, stat}.ToJson());
  };
  const auto upgrade = [](const std::string& id, int level) {
    return Scrambled(SaveSystemHelpClass{id, 0, 0, level}.ToJson());
  };
  // Records from elsewhere (the cloud copy) are handed in without the file's checks.
  *record.gameFieldSave = {slot(0, 0, 4),  slot(0, 1, -1), slot(7, 0, 2), slot(0, -1, 2),
                           Scrambled("{"), std::nullopt,   slot(4, 3, 6)};
  // Read from the game, so that maxSkill + 1 is exactly one level too high even if the limit
  // changes.
  const int maxSkill = game().upgrades.ReturnUpgradeById("skill1")->maxLevel;
  *record.upgradesSave = {upgrade("attackPower", 5), upgrade("skill1", maxSkill + 1),
                          upgrade("spawnLevel", 0),  upgrade("skill2", -3),
                          upgrade("wings", 2),       upgrade("keysChance", 3)};
  record.coins = Scrambled("lots");
  record.spentCoins = std::nullopt;
  record.tutorial = Scrambled("  tRUE ");
  // The opposite of what the record says, so a true afterwards must have come from the record. In
  // the same way 99 marks spentCoins as untouched.
  game().tutorial = false;
  game().spentCoins = 99;

  EXPECT_TRUE(SaveSystem::LoadGameData(record));
  EXPECT_EQ(Stats(), (std::vector<std::vector<int>>{
                         {4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 6}}));
  const Upgrades& upgrades = game().upgrades;
  EXPECT_EQ(upgrades.ReturnUpgradeById("attackPower")->level, 5);
  EXPECT_EQ(upgrades.ReturnUpgradeById("keysChance")->level, 3);
  EXPECT_EQ(upgrades.ReturnUpgradeById("skill1")->level, 0) << "past its highest level";
  EXPECT_EQ(upgrades.ReturnUpgradeById("spawnLevel")->level, 1) << "below where it starts";
  EXPECT_EQ(upgrades.ReturnUpgradeById("skill2")->level, 0) << "negative";
  // Five slot entries (level -1, row 7, column -1, broken JSON, missing text) and four upgrades
  // (skill1, spawnLevel, skill2 and the unknown wings) make nine.
  EXPECT_EQ(LinesWith("skipped"), 9);
  EXPECT_EQ(game().coins, 0) << "a number that does not parse is restored as zero";
  EXPECT_EQ(game().spentCoins, 99) << "a missing member keeps the value";
  EXPECT_EQ(LinesWith("spentCoins is missing"), 1);
  EXPECT_TRUE(game().tutorial) << "booleans ignore case and white space";
}

TEST_F(SaveSystemTest, AFailedWriteKeepsTheOldFileLogsOneLineAndPlayGoesOn) {
  game().coins = 100;
  SaveSystem::SaveGame();
  const std::vector<std::uint8_t> before = *Storage().Read(SaveSystem::kFileName);
  Storage().SetFailWrites(true);
  game().coins = 200;
  // The log must be empty before the failing save, since the check below counts every line and not
  // only matching ones.
  lines.Clear();
  SaveSystem::SaveGame();
  EXPECT_EQ(Storage().Read(SaveSystem::kFileName), before);
  ASSERT_EQ(lines.Lines().size(), 1u);
  EXPECT_NE(lines.Lines()[0].text.find("cannot save the game to memory:/vexlornsave2.save"),
            std::string::npos)
      << lines.Lines()[0].text;
  EXPECT_EQ(game().coins, 200);
  // A short spawn time lets a mutant appear within the sixty frames that follow.
  game().spawnTime = 0.5f;
  Step(60);
  EXPECT_GT(Stats()[0][0], 0) << "play goes on: a mutant spawned";
  Storage().SetFailWrites(false);
  SaveSystem::SaveGame();
  // The 200 coins were kept in the game through the failed write, so the next save that works
  // stores them.
  EXPECT_EQ(Plain(SavedRecord().coins), "200");
}

TEST_F(SaveSystemTest, OnDiskAWriteThatRunsOutOfRoomKeepsTheOldFile) {
  // mkdtemp replaces the six X in place. From then on pattern holds the real folder name, which
  // the log check below relies on.
  std::string pattern = (std::filesystem::temp_directory_path() / "vx-save-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  DiskStorage disk(dir);
  // The game goes before the storage it writes to, whichever way the test ends.
  struct EndGame {
    std::unique_ptr<app::GameSession>& session;
    // Locals are destroyed in reverse order, so endGame, declared after disk, ends the session
    // while disk still exists. This also holds when an ASSERT leaves the test early.
    ~EndGame() { session.reset(); }
  } endGame{session};
  app::SessionOptions options;
  options.logSink = &lines;
  options.storage = &disk;
  Boot(options);
  Quiet();
  game().coins = 100;
  SaveSystem::SaveGame();
  const std::optional<std::vector<std::uint8_t>> before = disk.Read(SaveSystem::kFileName);
  ASSERT_TRUE(before) << disk.LastError();

  // Room for a tenth of the record: the write fails part way, as on a full disk.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write returns an error instead, and that is the path under test.
  std::signal(SIGXFSZ, SIG_IGN);
  // Lowers only the soft limit. The hard limit stays as it was, because a process without
  // privileges could not raise it again afterwards.
  const rlimit small{before->size() / 10, saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &small);
  game().coins = 200;
  lines.Clear();
  SaveSystem::SaveGame();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the signal apply to the whole process, so both are put back before the checks
  // and before any later test writes a file.
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(disk.Read(SaveSystem::kFileName), before);
  EXPECT_EQ(LinesWith("cannot save the game to " + pattern + "/vexlornsave2.save"), 1);
  // Counts the folder's entries: the save file must be the only one, so whatever the failed write
  // had begun has to be gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
      << "no temporary is left";
  SaveSystem::SaveGame();
  EXPECT_EQ(Plain(SavedRecordOn(disk).coins), "200") << "the next save goes through";
  // With an error code remove_all reports a failure instead of throwing, so cleaning up cannot
  // fail the test.
  std::error_code error;
  std::filesystem::remove_all(dir, error);
}

TEST_F(SaveSystemTest, NothingIsWrittenWhileSavingIsOff) {
  const auto before = Storage().Read(SaveSystem::kFileName);
  SaveSystem::doSaves = false;
  // Adding a monster saves by itself, as the second half shows, where the file changes without a
  // call to SaveGame. Both ways of saving must respect the switch.
  game().AddMonsterOnFreeSlot();
  SaveSystem::SaveGame();
  EXPECT_EQ(Storage().Read(SaveSystem::kFileName), before);
  SaveSystem::doSaves = true;
  game().AddMonsterOnFreeSlot();
  EXPECT_NE(Storage().Read(SaveSystem::kFileName), before);
}

TEST_F(SaveSystemTest, ARecordOlderThanTheLastAcceptedIsRefusedAndTheFileRewritten) {
  const double t = 3913099200;
  game().coins = 100;
  ASSERT_TRUE(SaveSystem::LoadGameData(RecordAt(t)));
  EXPECT_EQ(SaveSystem::lastSaveTime, t);
  // The cases build on each other through lastSaveTime. The refused -10 leaves it at t, the equal
  // time passes because only older records are refused, and +10 moves it on to t + 10.
  const std::pair<double, bool> cases[] = {{-10, false}, {0, true}, {10, true}};
  for (const auto& [offset, accepted] : cases) {
    game().coins = 777;
    const SaveSystemData second = RecordAt(t + offset);
    // The record already holds 777. Setting the game to 5 lets the coins tell whether the record
    // was applied.
    game().coins = 5;
    EXPECT_EQ(SaveSystem::LoadGameData(second), accepted) << offset;
    EXPECT_EQ(game().coins, accepted ? 777 : 5) << offset;
    // The file is written after either outcome: with the restored state when the record is
    // accepted, with the game's own state when it is refused.
    EXPECT_EQ(Plain(SavedRecord().coins), accepted ? "777" : "5") << offset << ": the file holds the state";
    if (!accepted) {
      EXPECT_EQ(SaveSystem::lastSaveTime, t) << "a refusal changes nothing";
    }
  }
  EXPECT_EQ(SaveSystem::lastSaveTime, t + 10);
}

TEST_F(SaveSystemTest, ARecordTimeThatDoesNotParseCountsAsZeroAndPaysNothing) {
  SaveSystemData record = RecordAt(1000);
  record.savedTime = Scrambled("yesterday");
  Files files{{SaveSystem::kFileName, record.Encode()}};
  // Counted from a record time of zero, which is the year 1900, this clock would give more than a
  // century away. The checks below make sure that none of it is paid.
  Restart(files, LocalDateTime{2024, 3, 1, 12, 0, 0, 0});
  EXPECT_EQ(LinesWith("data.savedTime=0"), 1);
  EXPECT_EQ(game().showOfflineDropOnStart, 0) << "no time away";
  EXPECT_EQ(LinesWith("OFFLINE DROP"), 0);
  EXPECT_EQ(SaveSystem::lastSaveTime, 0);
}

// A save keeps its time through a change of the device's culture: without it the time away
// would count as none, and an older cloud copy would pass the stale-save rule.
TEST_F(SaveSystemTest, ASaveReadsBackExactlyUnderTheDeviceCultureThatWroteItAndUnderAnother) {
  // The writer decides the decimal sign in the file and the reader must cope with the other one.
  // Taking the comma for a group separator would turn 3913099200,25 into 391309920025, a hundred
  // times too much.
  const struct Case {
    const char* writer;
    const char* reader;
    const char* savedTime;
  } cases[] = {
      {"de_DE.UTF-8", "de_DE.UTF-8", "3913099200,25"},
      {"de_DE.UTF-8", "C", "3913099200,25"},
      {"en_US.UTF-8", "ru_RU.UTF-8", "3913099200.25"},
  };
  for (const Case& c : cases) {
    // The fixture hands the locale to the boot, so it has to be set before Restart to have an
    // effect.
    numberLocale = c.writer;
    Restart({});
    game().ContinueTutorial("bossDead2");
    game().coins = 4321;
    Device().SetNow({2024, 1, 1, 12, 0, 0, 250});
    SaveSystem::SaveGame();
    EXPECT_EQ(Plain(SavedRecord().savedTime), c.savedTime) << c.writer;

    numberLocale = c.reader;
    // The clock stands two hours after the save, 2 * 3600 = 7200 seconds. The start stops before
    // play begins, so the values are read as loading left them.
    Restart(Storage().Files(), LocalDateTime{2024, 1, 1, 14, 0, 0, 250}, false);
    EXPECT_EQ(SaveSystem::lastSaveTime, 3913099200.25) << c.writer << " read under " << c.reader;
    EXPECT_EQ(game().coins, 4321) << c.writer << " read under " << c.reader;
    EXPECT_EQ(game().showOfflineDropOnStart, 7200) << c.writer << " read under " << c.reader << ": two hours away";
  }
}

}  // namespace
}  // namespace vx::testing

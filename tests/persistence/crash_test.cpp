// A save killed at random moments: the file on disk always holds a whole record, the last one
// written or the one before, never nothing and never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "persistence/scramble.h"
#include "platform/culture.h"
#include "platform/storage/files.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// A record of the real size whose coins are n.
std::vector<std::uint8_t> RecordBytes(std::int64_t n) {
  SaveSystemData record;
  std::vector<nrbf::Text> slots, upgrades;
  for (int i = 0; i < 20; ++i)
    slots.push_back(ScrambleText(SaveSystemHelpClass{"", i / 4, i % 4, i}.ToJson()));
  for (int i = 0; i < 13; ++i)
    upgrades.push_back(ScrambleText(SaveSystemHelpClass{"upgrade" + std::to_string(i), 0, 0, i}.ToJson()));
  record.gameFieldSave = slots;
  record.upgradesSave = upgrades;
  for (nrbf::Text* text :
       {&record.currectEnemyLevel, &record.currectEnemySubLevel, &record.spentCoins, &record.cry,
        &record.keys, &record.bonusTimer, &record.chest1Number, &record.chest2Number, &record.chest3Number,
        &record.forceShowBossFightBtn, &record.tutorial, &record.selectedAge, &record.shownGDPRConsentForm,
        &record.showPersonalisedAds, &record.lastDownloadedLocationIsEu, &record.isInEU, &record.soundOptions,
        &record.reviewShowed, &record.savedTime})
    *text = ScrambleText("3913099200.25");
  record.coins = ScrambleText(std::to_string(n));
  return record.Encode();
}

// The coins of a whole record in bytes, or -1 when they are not one.
std::int64_t CoinsOfWholeRecord(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  const std::optional<SaveSystemData> record = SaveSystemData::Decode(bytes, &error);
  if (!record || !record->gameFieldSave || record->gameFieldSave->size() != 20 || !record->upgradesSave ||
      record->upgradesSave->size() != 13 || !record->savedTime || !record->coins)
    return -1;
  return Culture::Invariant().ParseInt64(ScrambleText(*record->coins)).value_or(-1);
}

// Files in dir other than the save file: temporaries of writers that were killed.
int OtherEntries(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    count += entry.path().filename() != SaveSystem::kFileName;
  return count;
}

TEST(SaveCrash, AWriterKilledAtRandomMomentsAlwaysLeavesAWholeRecord) {
  // In memory where the system has it: a kill tests the order of the steps, which the page cache
  // keeps; the flushes matter only when the power goes, and without their wait the writer gets
  // through many writes in each kill window, so that kills land in every step.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "vx-crash-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  DiskStorage storage(dir);
  ASSERT_TRUE(storage.WriteAtomic(SaveSystem::kFileName, RecordBytes(0)));

  constexpr int kKills = 250;
  std::mt19937 random(20240101);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  std::int64_t last = 0;
  int newRecords = 0, leftovers = 0, mostLeftovers = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DiskStorage writer(dir);
      for (std::int64_t n = last + 1;; ++n) writer.WriteAtomic(SaveSystem::kFileName, RecordBytes(n));
    }
    ::usleep(useconds_t(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::optional<std::vector<std::uint8_t>> bytes = storage.Read(SaveSystem::kFileName);
    ASSERT_TRUE(bytes) << "after kill " << kill << ": " << storage.LastError();
    const std::int64_t coins = CoinsOfWholeRecord(*bytes);
    ASSERT_GE(coins, last) << "after kill " << kill << ": not a whole record, or an older one";
    newRecords += coins > last;
    last = coins;
    const int entries = OtherEntries(dir);
    leftovers += entries > 0;
    mostLeftovers = std::max(mostLeftovers, entries);
  }
  std::cout << "[ crash    ] " << kKills << " kills: " << newRecords << " found a newer record, "
            << kKills - newRecords << " the previous one; " << last << " records written; " << leftovers
            << " times a temporary was left behind (at most " << mostLeftovers << " at once)\n";
  EXPECT_GT(newRecords, 0);
  EXPECT_LT(newRecords, kKills) << "some kills should land before a write completes";
  // A temporary is only taken for abandoned once it is a minute old; these are.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != SaveSystem::kFileName) fs::last_write_time(entry.path(), longAgo);
  ASSERT_TRUE(storage.WriteAtomic(SaveSystem::kFileName, RecordBytes(last + 1)));
  EXPECT_EQ(OtherEntries(dir), 0) << "the next whole write clears what killed writers left";
  std::error_code error;
  fs::remove_all(dir, error);
}

}  // namespace
}  // namespace vx

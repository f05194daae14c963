// The fixture of the persistence tests: the game booted headless and kept quiet, its log captured,
// with helpers to read the save file, to build records and to start the game again on the files
// (and the clock) an earlier run left.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "persistence/scramble.h"
#include "platform/log.h"
#include "services/game_manager.h"

namespace vx::testing {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

class PersistenceTest : public GameTest {
 protected:
  // A new game on an empty data folder whose tutorial has just ended: saving on, the save file
  // written, and no record accepted yet in this run.
  void SetUp() override {
    Restart({});
    game().ContinueTutorial("bossDead2");
    Quiet();
  }

  // Boots a new game whose data folder holds exactly files (without a save the tutorial starts),
  // its clock at now (unset: the fake's own). Without settle it stops before play starts, as
  // start-up does while it waits for the games service.
  void Restart(const Files& files, std::optional<LocalDateTime> now = std::nullopt, bool settle = true) {
    Start(files, now, settle);
    Quiet();
  }
  // The same, leaving the game as start-up made it.
  void Start(const Files& files, std::optional<LocalDateTime> now, bool settle) {
    lines.Clear();
    app::SessionOptions options;
    options.logSink = &lines;
    options.files = files;
    options.localNow = now;
    options.settle = settle;
    options.numberLocale = numberLocale;
    Boot(options, Player::New);
  }
  // The device's number locale of the boots that follow (empty: the invariant conventions).
  std::string numberLocale;

  MemoryStorage& Storage() { return session->Backend().files; }
  FakeDevice& Device() { return session->Backend().device; }
  FakeGamesService& Games() { return session->Backend().games; }

  // The record in the save file now; fails the test when there is none.
  SaveSystemData SavedRecord() { return SavedRecordOn(Storage()); }
  static SaveSystemData SavedRecordOn(const FileStorage& storage) {
    const std::optional<std::vector<std::uint8_t>> bytes = storage.Read(SaveSystem::kFileName);
    if (!bytes) {
      ADD_FAILURE() << "no save file: " << storage.LastError();
      return {};
    }
    std::string error;
    std::optional<SaveSystemData> record = SaveSystemData::Decode(*bytes, &error);
    if (!record) ADD_FAILURE() << error;
    return record.value_or(SaveSystemData{});
  }

  // The record of the game as it stands, with savedTime as the record time.
  SaveSystemData RecordAt(double savedTime) {
    game().savedTime = savedTime;
    return SaveSystemData(game(), GameManager::inst);
  }

  static std::string Plain(const nrbf::Text& text) { return text ? ScrambleText(*text) : "<missing>"; }
  static nrbf::Text Scrambled(const std::string& plain) { return ScrambleText(plain); }

  // Log lines that contain text.
  int LinesWith(const std::string& text) const {
    int count = 0;
    for (const LogCapture::Line& line : lines.Lines()) count += line.text.find(text) != std::string::npos;
    return count;
  }

  LogCapture lines;
};

}  // namespace vx::testing

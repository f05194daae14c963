#include "persistence/save_system.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/game.h"
#include "persistence/save_record.h"
#include "persistence/scramble.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "platform/storage/files.h"
#include "platform/storage/nrbf.h"
#include "services/game_manager.h"

namespace vx {

std::string SaveSystem::savePath;
bool SaveSystem::doSaves = true;
bool SaveSystem::keepImportOverCloud = false;
double SaveSystem::lastSaveTime = std::numeric_limits<double>::lowest();
std::vector<std::uint8_t> SaveSystem::lastRecord;
double SaveSystem::lastRecordTime = std::numeric_limits<double>::lowest();
bool SaveSystem::cloudCopyPending = false;
double SaveSystem::lastCloudCopyTime = -std::numeric_limits<double>::infinity();

namespace {

Game* TheGame() { return GameManager::inst ? GameManager::inst->game : nullptr; }

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The time of a save made at local time now after one made at last: now, unless the clock has not
// moved on since (a second save in the same frame), then a millisecond (the clock's step) after
// last. A clock set back by more than a second is taken as it is.
double NextSaveTime(double now, double last) {
  constexpr double kClockStep = 0.001, kClockSetBack = 1;
  return now <= last && now > last - kClockSetBack ? last + kClockStep : now;
}

// Moves a file that cannot be used out of the way of the next save; if it cannot be moved, saving
// stops for this run so that the file is not replaced.
void KeepDamagedSave(FileStorage& files, Log& log, const std::string& why) {
  if (const std::optional<std::string> kept = KeepAside(files, SaveSystem::kFileName)) {
    log.Error("the save file " + SaveSystem::savePath + " cannot be used (" + why + "); it is kept as " +
              *kept + " and the game starts as new");
    return;
  }
  SaveSystem::doSaves = false;
  log.Error("the save file " + SaveSystem::savePath + " cannot be used (" + why + ") nor kept aside (" +
            files.LastError() + "); the game starts as new and does not save, so that the file stays");
}

}  // namespace

void SaveSystem::Reset(const FileStorage& files) {
  savePath = files.DataDirectory() + "/" + kFileName;
  doSaves = true;
  keepImportOverCloud = false;
  lastSaveTime = std::numeric_limits<double>::lowest();
  lastRecord.clear();
  lastRecordTime = std::numeric_limits<double>::lowest();
  cloudCopyPending = false;
  lastCloudCopyTime = -std::numeric_limits<double>::infinity();
}

double SaveSystem::LocalTime(const LocalDateTime& when) {
  const int month = std::clamp(when.month, 1, 12);
  const int day = std::clamp(when.day, 1, 31);
  const std::int64_t days = DaysFromCivil(when.year, month, day) - DaysFromCivil(1900, 1, 1);
  return double(days) * 86400.0 + double(when.hour) * 3600.0 + double(when.minute) * 60.0 +
         double(when.second) + double(when.millisecond) / 1000.0;
}

double SaveSystem::LocalTime() {
  const Game* game = TheGame();
  return game ? LocalTime(game->GetEngine().GetServices().device.LocalNow()) : 0;
}

std::string SaveSystem::EncryptDecrypt(std::string_view text) { return ScrambleText(text); }

void SaveSystem::SaveGame() {
  if (!doSaves) return;
  Game* game = TheGame();
  if (!game) return;
  Engine& engine = game->GetEngine();
  game->savedTime = NextSaveTime(LocalTime(), lastRecordTime);
  lastRecordTime = game->savedTime;
  lastRecord = SaveSystemData(*game, GameManager::inst).Encode();
  FileStorage& files = engine.GetServices().files;
  if (!files.WriteAtomic(kFileName, lastRecord))
    engine.GetLog().Error("cannot save the game to " + savePath + ": " + files.LastError() +
                          "; play goes on");
  cloudCopyPending = true;
  if (engine.GetTime().RealtimeSinceStartup() - lastCloudCopyTime >= kCloudCopySeconds) WriteCloudCopy();
}

bool SaveSystem::LoadGame() {
  Game* game = TheGame();
  if (!game) return false;
  Engine& engine = game->GetEngine();
  FileStorage& files = engine.GetServices().files;
  Log& log = engine.GetLog();
  if (files.Exists(kImportMarkName)) {
    keepImportOverCloud = true;
    files.Remove(kImportMarkName);
  }
  if (!files.Exists(kFileName)) return false;
  // A record is far smaller; a larger file is refused unread (and kept aside as damaged).
  const std::optional<std::vector<std::uint8_t>> bytes = files.Read(kFileName, nrbf::kMaxInputBytes);
  if (!bytes) {
    KeepDamagedSave(files, log, "it cannot be read: " + files.LastError());
    return false;
  }
  if (bytes->empty()) {
    log.Warning("SAVE FILE IS EMPTY FOR SOME REASON");
    return false;
  }
  std::string damage;
  const std::optional<SaveSystemData> data = SaveSystemData::Decode(*bytes, &damage);
  if (data) damage = data->Damage(*game);
  if (!damage.empty()) {
    KeepDamagedSave(files, log, damage);
    return false;
  }
  return LoadGameData(*data);
}

bool SaveSystem::LoadGameData(const SaveSystemData& data) {
  Game* game = TheGame();
  if (!game) return false;
  const Culture& culture = game->GetEngine().GetCulture();
  const double t = data.RecordTime(culture);
  game->GetEngine().GetLog().Info("data.savedTime=" + culture.FormatGeneral(t));
  if (t < lastSaveTime) {
    SaveGame();
    return false;
  }
  lastSaveTime = t;
  data.RestoreSave(*game);
  RestoreTimeSave(false);
  SaveGame();
  return true;
}

void SaveSystem::WriteCloudCopy() {
  Game* game = TheGame();
  // Not before play starts: a copy from another device is read at start-up before it can be replaced.
  if (!game || !cloudCopyPending || lastRecord.empty() || !game->weCanStartTheGame) return;
  Engine& engine = game->GetEngine();
  if (!engine.GetServices().games.IsSignedIn()) return;
  cloudCopyPending = false;
  lastCloudCopyTime = engine.GetTime().RealtimeSinceStartup();
  GameManager::inst->SaveGame(lastRecord);
}

}  // namespace vx

// Moving progress between devices: the record a save code is made of, and writing an accepted
// code's record as the save file, keeping the one it replaces.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "persistence/save_code.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/storage/files.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// Up to 100 imports within the same second still get names of their own.
constexpr int kBackupNamesPerSecond = 100;

// "<save>.backup-2027-01-03_13-47-03" (and "-2", "-3", ... when taken): a name no other import
// has used, so that no backup is ever replaced.
std::optional<std::string> FreeBackupName(const FileStorage& files, double localTime) {
  std::string stamp = RecordTimeText(localTime);
  for (char& c : stamp)
    if (c == ' ') c = '_';
    else if (c == ':') c = '-';
  const std::string base = std::string(SaveSystem::kFileName) + ".backup-" + stamp;
  for (int n = 1; n <= kBackupNamesPerSecond; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (!files.Exists(name)) return name;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> SaveSystem::ExportRecord() {
  Game* game = GameManager::inst ? GameManager::inst->game : nullptr;
  if (!game) return {};
  SaveGame();
  if (doSaves && !lastRecord.empty()) return lastRecord;
  return SaveSystemData(*game, GameManager::inst).Encode();
}

std::string SaveSystem::ExportCode(bool* fileWritten) {
  if (fileWritten) *fileWritten = false;
  const std::vector<std::uint8_t> record = ExportRecord();
  if (record.empty()) return {};
  const std::string code = EncodeSaveCode(record);
  FileStorage& files = GameManager::inst->game->GetEngine().GetServices().files;
  const std::string line = code + "\n";
  const bool written = files.WriteAtomic(
      kCodeFileName, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
  if (!written)
    GameManager::inst->game->GetEngine().GetLog().Error(std::string("cannot write the save code to ") + kCodeFileName +
                                                        ": " + files.LastError());
  if (fileWritten) *fileWritten = written;
  return code;
}

std::optional<std::string> SaveSystem::ImportRecord(const SaveCodeImport& code, std::string* error) {
  Game* game = GameManager::inst ? GameManager::inst->game : nullptr;
  if (!game) {
    if (error) *error = "there is no game to import into";
    return std::nullopt;
  }
  Engine& engine = game->GetEngine();
  FileStorage& files = engine.GetServices().files;
  auto fail = [&](const std::string& what) -> std::optional<std::string> {
    if (error) *error = what + ": " + files.LastError();
    engine.GetLog().Error("the save code was not imported: " + what + ": " + files.LastError());
    return std::nullopt;
  };
  std::string backup;
  if (files.Exists(kFileName)) {
    const std::optional<std::vector<std::uint8_t>> current = files.Read(kFileName);
    if (!current) return fail("the current save file cannot be read");
    const std::optional<std::string> name = FreeBackupName(files, LocalTime());
    if (!name) return fail("every backup name of this second is taken");
    if (!files.WriteAtomic(*name, *current)) return fail("the backup " + *name + " cannot be written");
    backup = *name;
  }
  const std::uint8_t mark = 1;
  if (!files.WriteAtomic(kImportMarkName, std::span<const std::uint8_t>(&mark, 1)))
    return fail("the import cannot be marked");
  if (!files.WriteAtomic(kFileName, code.bytes)) {
    files.Remove(kImportMarkName);
    return fail("the save file cannot be written");
  }
  // From here on the running game must not write over the imported file, nor send its own
  // progress to the cloud copy on the way out.
  doSaves = false;
  lastRecord = code.bytes;
  cloudCopyPending = false;
  engine.GetLog().Info(
      "a save code was imported into " + savePath +
      (backup.empty() ? std::string(" (there was no save to keep)") : "; the old save is kept as " + backup));
  engine.RequestRestart();
  return backup;
}

}  // namespace vx

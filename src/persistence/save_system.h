// SaveSystem: the game's progress on the device. Writes the whole record at once whenever something
// worth keeping changes, reads it back at start-up, refuses a record older than the last one it
// accepted, and keeps the cloud copy of the games service up to date (at most once a minute of
// real time after a save, and whenever the application leaves the foreground or quits). Owns only
// its static state, which belongs to one run: BootGame starts it afresh for every engine. Reaches
// the game through GameManager::inst and the files through that engine's FileStorage. A file it
// cannot use is kept under another name beside it, never deleted or overwritten.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"

namespace vx {

class FileStorage;
struct SaveCodeImport;
struct SaveSystemData;

class SaveSystem {
 public:
  SaveSystem() = delete;

  static constexpr const char* kFileName = "vexlornsave2.save";
  // Left beside the save file by an import, until the next start-up has read it: that start keeps
  // the imported record over the cloud copy, which is newer but holds the progress replaced.
  static constexpr const char* kImportMarkName = "vexlornsave2.save.imported";
  // The cloud copy is written after a save only when the last one is this many real seconds old.
  static constexpr double kCloudCopySeconds = 60;

  // The full path of the save file, for the log: the data directory, '/', kFileName.
  static std::string savePath;
  // While false, SaveGame does nothing (the tutorial runs with saving off).
  static bool doSaves;
  // The savedTime of the last record accepted in this run; it only rises.
  static double lastSaveTime;

  // The state of a new run whose files live in files: saving on, no record accepted yet, no
  // cloud copy written.
  static void Reset(const FileStorage& files);

  // Writes the current state as the save file, replacing the previous one in one step. A write
  // that fails leaves the previous file, logs one line, and play goes on. Each save of a run is
  // later than the one before: a save in the same millisecond takes the next one, so that the
  // stale-save rule never mistakes an earlier record of that moment (the cloud copy) for the last.
  static void SaveGame();
  // Reads the save file and hands it to LoadGameData. False when there is no file, it is empty or
  // unreadable, the record was refused, or the file is damaged (then it is kept aside, logged, and
  // the game starts as new).
  static bool LoadGame();
  // The stale-save rule: a record older than the last accepted one is refused (and the file is
  // rewritten from the current state); any other is restored, its time away accounted and saved.
  static bool LoadGameData(const SaveSystemData& data);

  // Seconds from 1900-01-01 00:00:00 to the device's local wall-clock time now (0 without a game).
  static double LocalTime();
  // The same for one local date and time: a plain calendar difference, fraction included.
  static double LocalTime(const LocalDateTime& when);

  static std::string EncryptDecrypt(std::string_view text);

  // Save codes (save_transfer.cpp). The bytes of the current state's record, written as the save
  // file first; while saving is off, the record of the state as it is. Empty without a game.
  static std::vector<std::uint8_t> ExportRecord();
  // The file in the data folder that holds the last exported code, for copying by hand.
  static constexpr const char* kCodeFileName = "vexlorn-save-code.txt";
  // The save code of ExportRecord, also written as kCodeFileName; *fileWritten says whether that
  // worked. Empty without a game.
  static std::string ExportCode(bool* fileWritten);
  // Makes an accepted code's record the save file: the current file is kept as a backup beside it
  // ("<kFileName>.backup-YYYY-MM-DD_HH-MM-SS", a new name for every import), the record replaces
  // it, saving stops for the rest of this run so the running game cannot write over it, and the
  // engine is asked to restart the game. The backup's name (empty when there was no save file), or
  // nullopt with *error saying why when a file could not be written; then nothing has changed.
  static std::optional<std::string> ImportRecord(const SaveCodeImport& code, std::string* error);
  // True once per import, at the start-up after it (LoadGame reads and removes the mark).
  static bool keepImportOverCloud;

  // Time-away accounting (restore.cpp): pays it at once when silent, else leaves it to start-up.
  static void RestoreTimeSave(bool silent);

  // Hands the record of the last save to the games service as the cloud copy, unless the copy
  // already holds it or the player is not signed in. Called when the application loses focus or
  // quits, and by SaveGame at most once a minute.
  static void WriteCloudCopy();
  // The savedTime of the last record saved in this run, the one a cloud copy holds.
  static double LastRecordTime() { return lastRecordTime; }

 private:
  // The bytes of the last record saved in this run; empty before the first save.
  static std::vector<std::uint8_t> lastRecord;
  // The savedTime of that record (the lowest double before the first save).
  static double lastRecordTime;
  static bool cloudCopyPending;
  // Real time of the last cloud copy written, in seconds since the start of the run.
  static double lastCloudCopyTime;
};

}  // namespace vx

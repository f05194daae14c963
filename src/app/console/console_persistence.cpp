// The console's commands for saving and the application's life: save, load, restart, the device
// clock, focus and pause, and what the save file and the cloud copy hold.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "core/game_fields.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/storage/nrbf.h"
#include "services/game_manager.h"

namespace vx::app {

namespace {

// Cloud opens and reads by this one name, so the description and the record in its answer belong
// to the same copy.
constexpr const char* kCloudName = "vexlorncloudgamesave";

// A null text stays a JSON null, which keeps it distinct from an empty string.
nlohmann::ordered_json TextJson(const nrbf::Text& text) {
  return text ? nlohmann::ordered_json(SaveSystem::EncryptDecrypt(*text)) : nlohmann::ordered_json();
}

// A save record's bytes as JSON: every member by name, its texts unscrambled (null for a null
// member); an "error" when the bytes are not a record.
nlohmann::ordered_json RecordJson(const std::vector<std::uint8_t>& bytes) {
  // Bytes that cannot be parsed give an error member rather than an exception, so SaveFile and
  // Cloud can still report their other values.
  const nrbf::ReadResult read = nrbf::Read(bytes);
  if (!read.record) return {{"error", read.error}};
  nlohmann::ordered_json members;
  for (const nrbf::Member& member : read.record->members) {
    if (const auto* text = std::get_if<nrbf::Text>(&member.value)) {
      members[member.name] = TextJson(*text);
      continue;
    }
    // A member that is not a text must be an array of texts; std::get throws for any other kind. A
    // null array becomes null and an empty one becomes [], while null elements inside an array
    // stay null in their places.
    const auto& array = std::get<nrbf::TextArray>(member.value);
    nlohmann::ordered_json elements = array ? nlohmann::ordered_json::array() : nlohmann::ordered_json();
    if (array)
      for (const nrbf::Text& element : *array) elements.push_back(TextJson(element));
    members[member.name] = std::move(elements);
  }
  return {{"class", read.record->className}, {"members", std::move(members)}};
}

// With a four-digit year the text is 23 characters plus the terminator, well within the buffer.
// snprintf cuts off anything longer instead of overrunning it.
std::string ClockText(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

}  // namespace

// Reports doSaves next to whether the file exists, because the file may be there from an earlier
// save. Its presence alone does not prove that this call wrote it.
Console::Json Console::Save(const CommandLine& line) {
  line.ExpectArgs(0);
  SaveSystem::SaveGame();
  return {{"doSaves", SaveSystem::doSaves},
          {"savedTime", GetGame().savedTime},
          {"file", files_->Exists(SaveSystem::kFileName)},
          {"frame", Frame()}};
}

// A load that fails is reported as loaded false, not thrown as an error.
Console::Json Console::Load(const CommandLine& line) {
  line.ExpectArgs(0);
  const bool loaded = SaveSystem::LoadGame();
  return {{"loaded", loaded}, {"savedTime", GetGame().savedTime}, {"frame", Frame()}};
}

// The game is fetched after Reopen, so the values reported are those of the restarted game.
Console::Json Console::Restart(const CommandLine& line) {
  line.ExpectArgs(0);
  Reopen();
  const Game& game = GetGame();
  return {{"restarted", true},
          {"savedTime", game.savedTime},
          {"showOfflineDropOnStart", game.showOfflineDropOnStart},
          {"frame", Frame()}};
}

// Moves the fake device's clock and steps no frame itself. The game's reaction in later frames has
// to be brought about by a following command.
Console::Json Console::Clock(const CommandLine& line) {
  line.ExpectArgs(1);
  FakeDevice& device = session_->Backend().device;
  device.AdvanceClock(line.Double(0));
  return {{"clock", ClockText(device.LocalNow())}, {"localTime", SaveSystem::LocalTime()}, {"frame", Frame()}};
}

// Checks the word first, so a misspelt one never reaches the engine as a loss of focus.
Console::Json Console::Focus(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string word(line.Word(0));
  if (word != "lost" && word != "gained") throw ArgumentError("argument 1 must be lost or gained, not '" + word + "'");
  session_->GetEngine().ApplicationFocus(word == "gained");
  return {{"focus", word}, {"isGamePaused", GameManager::inst->isGamePaused}, {"frame", Frame()}};
}

// Sends the engine the pause notice and reports the game's own flag afterwards. Resume sends the
// opposite notice.
Console::Json Console::Pause(const CommandLine& line) {
  line.ExpectArgs(0);
  session_->GetEngine().ApplicationPause(true);
  return {{"isGamePaused", GameManager::inst->isGamePaused}, {"frame", Frame()}};
}

Console::Json Console::Resume(const CommandLine& line) {
  line.ExpectArgs(0);
  session_->GetEngine().ApplicationPause(false);
  return {{"isGamePaused", GameManager::inst->isGamePaused}, {"frame", Frame()}};
}

// A missing file gives only file false. A file that exists but cannot be parsed still gives its
// size, with the parser's error in place of the members.
Console::Json Console::SaveFile(const CommandLine& line) {
  line.ExpectArgs(0);
  const std::optional<std::vector<std::uint8_t>> bytes = files_->Read(SaveSystem::kFileName);
  if (!bytes) return {{"file", false}};
  Json answer{{"file", true}, {"bytes", bytes->size()}};
  answer.update(RecordJson(*bytes));
  return answer;
}

// Both requests deliver their results through callbacks that write to the locals above them. The
// callbacks hold references, so they must not run after this method returns.
Console::Json Console::Cloud(const CommandLine& line) {
  line.ExpectArgs(0);
  std::optional<SavedGameMeta> meta;
  std::optional<std::vector<std::uint8_t>> data;
  games_.OpenSavedGame(kCloudName, [&](bool ok, SavedGameMeta opened) {
    if (ok) meta = std::move(opened);
  });
  games_.ReadSavedGame(kCloudName, [&](bool ok, std::vector<std::uint8_t> read) {
    if (ok) data = std::move(read);
  });
  // Polling comes after both requests and before either result is looked at, so that answers
  // waiting for a poll are delivered first.
  games_.Poll();
  // Failing to open is an error, but a failed read or an empty copy is not: the answer then holds
  // just the description and the played time.
  if (!meta) throw std::runtime_error("the games service could not open the cloud copy");
  Json answer{{"description", meta->description}, {"playedTime", meta->playedTime}};
  if (data && !data->empty()) answer.update(RecordJson(*data));
  return answer;
}

}  // namespace vx::app

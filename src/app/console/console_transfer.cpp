// The console's save codes: `export` prints one, `import CODE` shows what one holds in the save
// transfer window (or why it is refused), and `import confirm` imports it and reopens the game.
#include <stdexcept>
#include <string>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "core/game.h"
#include "persistence/save_code.h"
#include "persistence/save_system.h"
#include "ui/save_transfer_window.h"
#include "ui/ui.h"

namespace vx::app {

namespace {

SaveTransferWindow& TransferWindow() {
  SaveTransferWindow* window = Ui::inst ? Ui::inst->saveTransfer.GetComponent<SaveTransferWindow>() : nullptr;
  if (!window) throw std::runtime_error("the HUD has no save transfer window");
  return *window;
}

nlohmann::ordered_json SummaryJson(const SaveCodeSummary& summary) {
  return {{"level", summary.level},         {"subLevel", summary.subLevel}, {"bestMutant", summary.bestMutant},
          {"coins", summary.coins},         {"crystals", summary.crystals}, {"keys", summary.keys},
          {"savedTime", summary.savedTime}, {"savedAt", summary.savedAt}};
}

}  // namespace

Console::Json Console::Export(const CommandLine& line) {
  line.ExpectArgs(0);
  bool fileWritten = false;
  // An empty code is the sign that nothing can be exported. fileWritten is a separate result: when
  // it stays false the command still succeeds and the answer's file member is null.
  const std::string code = SaveSystem::ExportCode(&fileWritten);
  if (code.empty()) throw std::runtime_error("there is no game to export");
  return {{"code", code},
          {"length", code.size()},
          {"file", fileWritten ? Json(SaveSystem::kCodeFileName) : Json()},
          {"frame", Frame()}};
}

Console::Json Console::Import(const CommandLine& line) {
  line.ExpectArgs(1);
  SaveTransferWindow& window = TransferWindow();
  // The word confirm is taken before anything is treated as a code. The two steps share state only
  // through the window, whose pending code must survive from the first command to the second.
  if (line.Word(0) != "confirm") {
    window.ShowImportOf(line.Word(0));
    // Nothing pending after ShowImportOf means the code was refused. That is an ordinary answer
    // with accepted false, not an error, and detail is left out when empty.
    if (!window.Pending()) {
      const SaveCodeRefusal& refusal = window.Refusal();
      Json answer{{"accepted", false}, {"refused", window.Problem()}, {"reason", refusal.key}};
      if (!refusal.detail.empty()) answer["detail"] = refusal.detail;
      return answer;
    }
    return {{"accepted", true}, {"summary", SummaryJson(window.Pending()->summary)}};
  }
  if (!window.Pending()) throw std::runtime_error("no code waits to be imported: run import CODE first");
  // Two outcomes must be kept apart: no value means the import failed, while an empty string means
  // it succeeded without a backup to name, which the answer shows as null.
  const std::optional<std::string> backup = window.Import();
  if (!backup) throw std::runtime_error("the code was not imported: " + window.Problem());
  // The game is fetched only after reopening, so savedTime comes from the reopened game. The
  // window reference was found through the earlier HUD and must not be used from here on.
  Reopen();
  const Game& game = GetGame();
  return {{"imported", true},
          {"backup", backup->empty() ? Json() : Json(*backup)},
          {"restarted", true},
          {"savedTime", game.savedTime},
          {"frame", Frame()}};
}

}  // namespace vx::app

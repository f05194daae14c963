// The cloud copy of the save record, kept as one saved game of the platform games service: read
// back at start-up through the stale-save rule, and written with the record's time as metadata.
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr const char* kCloudSaveName = "vexlorncloudgamesave";

// savedTime truncated to whole units of 100 ns, so a later record has the longer played time.
std::int64_t PlayedTime(double savedTime) {
  constexpr double kLimit = 9.2e18;
  if (!std::isfinite(savedTime) || std::fabs(savedTime) >= kLimit) return 0;
  return static_cast<std::int64_t>(savedTime);
}

// The game behind handle when an answer arrives; null once it is gone.
Game* GameOf(ObjectRef handle) { return handle.GetComponent<Game>(); }

}  // namespace

void Game::TryCloudSave() {
  const ObjectRef self = GetGameObject();
  try {
    GetEngine().GetServices().games.OpenSavedGame(kCloudSaveName, [self](bool ok, SavedGameMeta meta) {
      if (Game* game = GameOf(self)) game->OnSavedGameOpened(ok, meta);
    });
  } catch (const std::exception& error) {
    GetEngine().GetLog().Error(std::string("cannot open the cloud copy: ") + error.what());
    NextCreateAll();
  }
}

void Game::OnSavedGameOpened(bool status, const SavedGameMeta& game) {
  if (status) {
    Log& log = GetEngine().GetLog();
    log.Info("game.TotalTimePlayed=" + GetEngine().GetCulture().FormatInt(game.playedTime));
    log.Info("game.Description=" + game.description);
    // Without a description the copy was never written.
    if (!game.description.empty()) {
      LoadGameData(game);
      return;
    }
  }
  NextCreateAll();
}

void Game::LoadGameData([[maybe_unused]] const SavedGameMeta& game) {
  const ObjectRef self = GetGameObject();
  auto read = [self](bool ok, std::vector<std::uint8_t> data) {
    if (Game* owner = GameOf(self)) owner->OnSavedGameDataRead(ok, data);
  };
  try {
    GetEngine().GetServices().games.ReadSavedGame(kCloudSaveName, std::move(read));
  } catch (const std::exception& error) {
    GetEngine().GetLog().Error(std::string("cannot read the cloud copy: ") + error.what());
    NextCreateAll();
  }
}

void Game::OnSavedGameDataRead(bool status, const std::vector<std::uint8_t>& data) {
  Log& log = GetEngine().GetLog();
  if (status && data.empty()) {
    log.Info("No data saved to the cloud yet...");
  } else if (status) {
    std::string damage;
    const std::optional<SaveSystemData> record = SaveSystemData::Decode(data, &damage);
    if (record) damage = record->Damage(*this);
    if (SaveSystem::keepImportOverCloud)
      log.Info("the cloud copy is not restored: the save file was just imported, and the next save replaces the copy");
    else if (damage.empty()) SaveSystem::LoadGameData(*record);
    else
      log.Error("the cloud copy cannot be used (" + damage + "); it counts as empty");
  }
  NextCreateAll();
}

void Game::SaveGame(std::vector<std::uint8_t> savedData) {
  GamesService& games = GetEngine().GetServices().games;
  if (!games.IsSignedIn()) return;
  const ObjectRef self = GetGameObject();
  // The copy is described by the time of the record it holds (the last one saved), not by the time
  // a return since has set.
  auto commit = [self, data = std::move(savedData), time = SaveSystem::LastRecordTime()](bool ok,
                                                                                         SavedGameMeta) mutable {
    Game* game = GameOf(self);
    if (!ok || !game) return;
    Engine& engine = game->GetEngine();
    const SavedGameMeta update{"Saved game " + engine.GetCulture().FormatGeneral(time), PlayedTime(time)};
    auto written = [self](bool status) {
      if (Game* owner = GameOf(self)) owner->OnSavedGameWritten(status);
    };
    try {
      engine.GetServices().games.WriteSavedGame(kCloudSaveName, std::move(data), update, std::move(written));
    } catch (const std::exception&) {
      engine.GetLog().Error("Error saving to cloud");
    }
  };
  try {
    games.OpenSavedGame(kCloudSaveName, std::move(commit));
  } catch (const std::exception&) {
    GetEngine().GetLog().Error("Error saving to cloud");
  }
}

// The answer is not looked at: a copy that was not written stays as it was, and the next one
// replaces it.
void Game::OnSavedGameWritten([[maybe_unused]] bool status) {}

void GameManager::SaveGame(std::vector<std::uint8_t> savedData) {
  if (game) game->SaveGame(std::move(savedData));
}

}  // namespace vx

// The cost of keeping the game: one save (the record built from the game, its texts scrambled,
// encoded, written beside the old file, flushed and renamed over it) on disk and in memory, the
// building, the encoding and the disk's write, flush and rename alone, and one load of the file
// with its restore (which saves once more, as every accepted load does). Run on the real game,
// booted headless on the real content, its tutorial over (a game in its tutorial saves nothing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/session/game_session.h"
#include "content/game_content.h"
#include "core/game.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "app/session/game_boot.h"
#include "platform/storage/files.h"
#include "services/game_manager.h"

namespace {

namespace fs = std::filesystem;

const std::shared_ptr<const vx::GameContent>& Content() {
  static const auto content = vx::PrepareGameContent(VX_ASSETS_DIR, vx::app::UserArtCacheDir());
  return content;
}

// A game with a full field and a few bought upgrades, saving into storage (null: memory).
std::unique_ptr<vx::app::GameSession> PlayedGame(vx::FileStorage* storage = nullptr) {
  vx::app::SessionOptions options;
  options.content = Content();
  options.storage = storage;
  auto session = std::make_unique<vx::app::GameSession>(options);
  session->GetEngine().GetLog().SetEnabled(false);
  vx::Game& game = session->GetGame();
  for (auto& row : game.gameField)
    for (auto& slot : row) slot.stat = 1 + (slot.x + slot.y * 4) % 12;
  for (vx::SimpleUpgrade& upgrade : game.upgrades.allUpgrades)
    upgrade.level = std::min(std::max(upgrade.level, 3), upgrade.maxLevel);
  game.coins = 123456789;
  game.tutorial = false;
  vx::SaveSystem::doSaves = true;
  return session;
}

// The size of the save file in storage; fails the benchmark when there is none.
void CountFileBytes(benchmark::State& state, vx::FileStorage& storage) {
  const auto bytes = storage.Read(vx::SaveSystem::kFileName);
  if (!bytes || bytes->empty()) state.SkipWithError("the game wrote no save");
  else state.counters["fileBytes"] = double(bytes->size());
}

// A fresh folder under the system's temporary directory, removed with the object.
struct TempFolder {
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vx-bench-save-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
  fs::path path;
};

void BM_SaveGameOnDisk(benchmark::State& state) {
  TempFolder folder;
  vx::DiskStorage disk(folder.path);
  auto session = PlayedGame(&disk);
  for (auto _ : state) vx::SaveSystem::SaveGame();
  CountFileBytes(state, disk);
}
BENCHMARK(BM_SaveGameOnDisk)->Unit(benchmark::kMicrosecond);

void BM_SaveGameInMemory(benchmark::State& state) {
  auto session = PlayedGame();
  for (auto _ : state) vx::SaveSystem::SaveGame();
  CountFileBytes(state, session->GetEngine().GetServices().files);
}
BENCHMARK(BM_SaveGameInMemory)->Unit(benchmark::kMicrosecond);

void BM_BuildRecord(benchmark::State& state) {
  auto session = PlayedGame();
  for (auto _ : state)
    benchmark::DoNotOptimize(vx::SaveSystemData(session->GetGame(), vx::GameManager::inst));
}
BENCHMARK(BM_BuildRecord)->Unit(benchmark::kMicrosecond);

void BM_EncodeRecord(benchmark::State& state) {
  auto session = PlayedGame();
  const vx::SaveSystemData record(session->GetGame(), vx::GameManager::inst);
  for (auto _ : state) benchmark::DoNotOptimize(record.Encode());
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

// What the disk costs of a save: the file written beside the old one, flushed, renamed, the folder
// flushed.
void BM_WriteFlushRename(benchmark::State& state) {
  TempFolder folder;
  vx::DiskStorage disk(folder.path);
  auto session = PlayedGame();
  const std::vector<std::uint8_t> record = vx::SaveSystemData(session->GetGame(), vx::GameManager::inst).Encode();
  for (auto _ : state) benchmark::DoNotOptimize(disk.WriteAtomic(vx::SaveSystem::kFileName, record));
  CountFileBytes(state, disk);
}
BENCHMARK(BM_WriteFlushRename)->Unit(benchmark::kMicrosecond);

void BM_LoadGameAndRestore(benchmark::State& state) {
  auto session = PlayedGame();
  vx::SaveSystem::SaveGame();
  for (auto _ : state) {
    // Each load saves again, and a record older than the last one loaded is refused: the device's
    // clock moves on a little, as between two starts.
    session->Backend().device.AdvanceClock(0.01);
    if (!vx::SaveSystem::LoadGame()) {
      state.SkipWithError("the save did not load");
      break;
    }
  }
}
BENCHMARK(BM_LoadGameAndRestore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

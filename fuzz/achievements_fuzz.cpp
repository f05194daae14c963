// The on-device games service's files read from any bytes: the first byte picks the achievements
// file or a saved game's file. A damaged file is kept aside and the service works on: it takes
// reports and increments and writes its file again.
#include <cstdlib>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fuzz_input.h"
#include "platform/local_games_service.h"

namespace {

constexpr const char* kSavedGame = "fuzzcloud";

void ExerciseSavedGame(vx::LocalGamesService& games) {
  games.OpenSavedGame(kSavedGame, [](bool, vx::SavedGameMeta) {});
  games.ReadSavedGame(kSavedGame, [](bool, std::vector<std::uint8_t>) {});
  games.Poll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::fuzz::Choice choice = vx::fuzz::Choose(data, size, 2);
  if (!choice.any) return 0;
  vx::MemoryStorage files;
  const std::string name =
      choice.reader == 0 ? vx::LocalGamesService::kFileName : std::string(kSavedGame) + ".savedgame";
  files.WriteAtomic(name, choice.rest);
  vx::LocalGamesService games(files, vx::fuzz::QuietLog());
  if (choice.reader == 1) ExerciseSavedGame(games);
  for (const auto& [id, percent] : games.Progress())
    if (!(percent >= 0 && percent <= 100)) std::abort();
  for (const auto& [id, steps] : games.Steps())
    if (steps < 0) std::abort();
  games.SignIn(nullptr);
  games.ReportProgress("achievement_fuzz", 50, nullptr);
  games.Increment("achievement_fuzz_steps", 2147483647, nullptr);
  games.ShowAchievements();
  games.Poll();
  // What it wrote back reads again as it was kept.
  vx::LocalGamesService again(files, vx::fuzz::QuietLog());
  if (again.Progress() != games.Progress() || again.Steps() != games.Steps()) std::abort();
  return 0;
}

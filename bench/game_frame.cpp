// One frame of a busy game: twenty mutants of mixed levels on the field throwing at the enemy
// (bullets, hit numbers, impacts, kills with their pickups), the HUD counting up, run headless on
// the real content; with and without building the frame's render list. Reports the time per
// frame and the live scene objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/session/game_boot.h"
#include "app/session/game_session.h"
#include "content/game_content.h"
#include "core/game.h"
#include "platform/render/render_list.h"
#include "platform/scene/scene.h"

#ifndef VX_FONT_PATH
#define VX_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace {

const std::shared_ptr<const vx::GameContent>& Content() {
  static const auto content = vx::PrepareGameContent(VX_ASSETS_DIR, vx::app::UserArtCacheDir());
  return content;
}

// A session with a full field of mutants of levels 1 to 12, past the first enemy's entrance.
std::unique_ptr<vx::app::GameSession> BusyGame() {
  vx::app::SessionOptions options;
  options.seed = 11;
  options.fontPath = VX_FONT_PATH;
  options.content = Content();
  auto session = std::make_unique<vx::app::GameSession>(options);
  session->GetEngine().GetLog().SetEnabled(false);
  vx::Game& game = session->GetGame();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      vx::gameFieldItem& slot = game.gameField[r][c];
      if (slot.stat > 0) continue;
      slot.stat = 1 + (r * 4 + c) % 12;
      game.AddMonsterOnSlot({r, c}, false);
    }
  game.spawnTime = 1e6f;   // the field stays as it is
  game.dropItemTik = 1e6f;
  session->Step(300);
  return session;
}

void BM_GameFrame(benchmark::State& state) {
  auto session = BusyGame();
  for (auto _ : state) session->Step(1);
  state.counters["liveObjects"] = double(session->GetEngine().GetScene().LiveObjectCount());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithRenderList(benchmark::State& state) {
  auto session = BusyGame();
  vx::RenderList list;
  for (auto _ : state) {
    session->Step(1);
    session->GetEngine().BuildRenderList(list);
    benchmark::DoNotOptimize(list);
  }
  state.counters["liveObjects"] = double(session->GetEngine().GetScene().LiveObjectCount());
}
BENCHMARK(BM_GameFrameWithRenderList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

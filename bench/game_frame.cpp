// One frame of a busy game: twenty mutants of mixed levels on the field throwing at the enemy
// (bullets, hit numbers, impacts, kills with their pickups), the HUD counting up, run headless on
// the real content; with and without building the frame's render list. Reports the time per
// frame and the live scene objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/session/game_session.h"
#include "platform/render/render_list.h"
#include "platform/scene/scene.h"
#include "support/busy_game.h"

namespace {

using vx::bench::BusyGame;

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

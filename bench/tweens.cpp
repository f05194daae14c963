// Cost of one tween pass at the sizes a busy screen reaches: 10 000 running tweens on 10 000
// objects (property tweens, or punches and shakes), and 10 000 pending delayed calls.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLong = 1e7;  // seconds: nothing finishes while the benchmark runs

void PassWithRunningTweens(benchmark::State& state) {
  vx::Scene scene;
  vx::TweenSystem tweens(scene, 1);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    vx::ObjectRef object = scene.CreateObject("object" + std::to_string(i));
    switch (i % 3) {
      case 0: tweens.Move(object, {100, 50, 0}, kLong); break;
      case 1: tweens.Scale(object, 2, kLong); break;
      default: tweens.Rotate(object, 90, kLong); break;
    }
  }
  tweens.Pass(kFrame, kFrame);  // first pass captures the start values
  for (auto _ : state) tweens.Pass(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PassWithRunningTweens)->Arg(10000);

// Punches and shakes sample their precomputed segments: 20 s at vibrato 1 gives 20 segments each,
// and a tiny step keeps them running for the whole benchmark.
void PassWithRunningPunchesAndShakes(benchmark::State& state) {
  constexpr double kStep = 1e-5;
  vx::Scene scene;
  vx::TweenSystem tweens(scene, 1);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    vx::ObjectRef object = scene.CreateObject("object" + std::to_string(i));
    if (i % 2 == 0)
      tweens.PunchScale(object, {0.2f, 0.2f, 0.2f}, 20, 1);
    else
      tweens.ShakePosition(object, 20, 0.5f, 1);
  }
  tweens.Pass(kStep, kStep);
  for (auto _ : state) tweens.Pass(kStep, kStep);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PassWithRunningPunchesAndShakes)->Arg(10000);

void PassWithPendingDelayedCalls(benchmark::State& state) {
  vx::Scene scene;
  vx::TweenSystem tweens(scene, 1);
  const int count = static_cast<int>(state.range(0));
  int fired = 0;
  for (int i = 0; i < count; ++i) tweens.DelayedCall(kLong, [&fired] { ++fired; });
  for (auto _ : state) tweens.Pass(kFrame, kFrame);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PassWithPendingDelayedCalls)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

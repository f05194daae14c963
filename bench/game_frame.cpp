// One frame of a busy game: twenty mutants of mixed levels on the field throwing at the enemy
// (bullets, hit numbers, impacts, kills with their pickups), the HUD counting up, run headless on
// the real content; with and without building the frame's render list. Reports the time per
// frame and the live scene objects. This program counts every heap allocation (operator new is
// replaced below, here only): a steady frame of the busy field must make none, and the frames of a
// field that spawns and merges report how many they make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/session/game_session.h"
#include "platform/render/render_list.h"
#include "platform/scene/scene.h"
#include "support/busy_game.h"

namespace {
std::atomic<std::uint64_t> allocations{0};

void* CountedAllocation(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  size = std::max<std::size_t>(size, 1);
  void* p = alignment <= alignof(std::max_align_t)
                ? std::malloc(size)
                : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

// The other forms (arrays, nothrow) reach these through the standard library. Not inlined, so that
// the compiler never pairs a free with an operator new or a delete with a malloc.
[[gnu::noinline]] void* operator new(std::size_t size) { return CountedAllocation(size, 0); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
  return CountedAllocation(size, static_cast<std::size_t>(alignment));
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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

// Heap allocations per frame over `frames` calls of frame, after warm-up calls that let the pools
// and the scratch memory grow to the scene's size.
struct AllocationCount {
  double perFrame;
  std::uint64_t most;  // in one frame
};

template <class Frame>
AllocationCount CountAllocations(int warmUp, int frames, Frame&& frame) {
  for (int i = 0; i < warmUp; ++i) frame();
  std::uint64_t total = 0, most = 0;
  for (int i = 0; i < frames; ++i) {
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    frame();
    const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
    total += made;
    most = std::max(most, made);
  }
  return {double(total) / frames, most};
}

constexpr int kWarmUpFrames = 600, kCountedFrames = 3600;  // 10 s and a minute of play

// The busy field throwing for a minute of game time, nothing new spawned: no allocation at all,
// with or without the render list.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  auto session = BusyGame();
  vx::RenderList list;
  AllocationCount logic{}, withList{};
  for (auto _ : state) {
    logic = CountAllocations(kWarmUpFrames, kCountedFrames, [&] { session->Step(1); });
    withList = CountAllocations(kWarmUpFrames, kCountedFrames, [&] {
      session->Step(1);
      session->GetEngine().BuildRenderList(list);
    });
  }
  state.counters["allocsPerFrame"] = logic.perFrame;
  state.counters["withListPerFrame"] = withList.perFrame;
  if (logic.most != 0 || withList.most != 0)
    state.SkipWithError(("a steady frame allocates: " + std::to_string(logic.perFrame) + " per frame (" +
                         std::to_string(withList.perFrame) + " with the render list)")
                            .c_str());
}
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// Mutants on the field.
int Filled(const vx::Game& game) {
  int filled = 0;
  for (const auto& row : game.gameField)
    for (const auto& slot : row) filled += slot.stat > 0;
  return filled;
}

// The same field out of the tutorial, spawning every half second with the auto-merge boost on:
// the spawns and merges, their effects, keys and saves allocate, a bounded number per frame.
void BM_SpawningFrameAllocations(benchmark::State& state) {
  auto session = BusyGame();
  vx::Game& game = session->GetGame();
  game.tutorial = false;
  game.weCanStartTheGame = true;
  game.spawnTime = 0.5f;
  game.boost_auto = true;
  game.EndPresentation();  // the presentation of the field's new levels would hold the merges
  AllocationCount counted{};
  int spawned = 0, merged = 0;
  for (auto _ : state) {
    counted = CountAllocations(kWarmUpFrames, kCountedFrames, [&] {
      const int before = Filled(game);
      session->Step(1);
      const int after = Filled(game);
      (after > before ? spawned : merged) += std::abs(after - before);
    });
  }
  state.counters["allocsPerFrame"] = counted.perFrame;
  state.counters["mostInAFrame"] = double(counted.most);
  state.counters["spawns"] = spawned;  // warm-up included
  state.counters["merges"] = merged;
}
BENCHMARK(BM_SpawningFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

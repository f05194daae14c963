// Building one frame's render list: 500 sprites on three sorting layers with random orders
// (optionally in groups of five under sorting groups) and 50 text runs on a canvas, half of them
// sized automatically. Reports the time per build and the heap allocations per build.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "platform/random.h"
#include "platform/render/font.h"
#include "platform/render/render_list_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"

#ifndef VX_FONT_PATH
#define VX_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

// Every heap allocation of the program is counted, so a benchmark can report those of its loop.
// (GCC cannot see that this operator new and delete pair malloc with free.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vx {
namespace {

constexpr Vec2 kScreen{1080, 1920};

class Frame {
 public:
  explicit Frame(bool grouped) {
    std::string error;
    if (auto bytes = FontAtlas::ReadFile(VX_FONT_PATH, &error)) {
      if (auto baked = FontAtlas::Bake(*bytes, 48, textures_, &error)) font_ = std::make_unique<FontAtlas>(std::move(*baked));
    }
    if (!font_) std::cerr << "no font, automatic text sizes are not measured: " << error << "\n";

    camera_ = &scene_.CreateObject("camera").AddComponent<Camera>();
    camera_->SetPixelSize(int(kScreen.x), int(kScreen.y));
    const Sprite* sprite = sprites_.Add(Sprite{"body", 1, {0, 0, 0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}});
    const char* layerNames[] = {"Back", "Default", "Front"};
    SeededRandom random(42);
    ObjectRef group;
    for (int i = 0; i < 500; ++i) {
      if (grouped && i % 5 == 0) {
        group = scene_.CreateObject("group");
        auto& sorting = group.AddComponent<SortingGroup>();
        sorting.sortingLayerName = layerNames[random.Range(0, 3)];
        sorting.sortingOrder = random.Range(-50, 50);
        group.SetLocalPosition({random.Range(-2.5f, 2.5f), random.Range(-4.5f, 4.5f), 0});
      }
      ObjectRef object = scene_.CreateObject("sprite", grouped ? group : ObjectRef{});
      object.SetLocalPosition({random.Range(-2.5f, 2.5f), random.Range(-4.5f, 4.5f), 0});
      object.SetLocalEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
      auto& renderer = object.AddComponent<SpriteRenderer>();
      renderer.sprite = sprite;
      renderer.sortingLayerName = layerNames[random.Range(0, 3)];
      renderer.sortingOrder = random.Range(-50, 50);
    }

    ObjectRef canvas = scene_.CreateObject("canvas");
    canvas.AddComponent<ui::Canvas>();
    for (int i = 0; i < 50; ++i) {
      ObjectRef panel = scene_.CreateObject("panel", canvas);
      auto& rt = panel.AddComponent<ui::RectTransform>();
      rt.sizeDelta = {400, 60};
      panel.SetLocalPosition({float(i % 2) * 450 - 225, float(i / 2) * 70 - 875, 0});
      panel.AddComponent<ui::Image>().color = {0, 0, 0, 0.5f};
      ui::Text& text = panel.AddComponent<ui::Text>();
      text.text = "Coins per second: " + std::to_string(1000 + i * 37);
      text.autoSize = i % 2 == 0;
    }
  }

  void Build(RenderListBuilder& builder, RenderList& out) {
    builder.Build(scene_, camera_, layers_, kScreen, font_.get(), out);
  }
  void BuildOnce(RenderList& out) { BuildRenderList(scene_, camera_, layers_, kScreen, font_.get(), out); }

 private:
  TextureStore textures_;
  std::unique_ptr<FontAtlas> font_;
  SpriteStore sprites_;
  SortingLayers layers_{{"Back", "Default", "Front"}};
  Scene scene_;
  Camera* camera_ = nullptr;
};

void Report(benchmark::State& state, std::size_t allocationsBefore, const RenderList& out) {
  const auto made = allocations.load(std::memory_order_relaxed) - allocationsBefore;
  state.counters["allocs/build"] = benchmark::Counter(double(made) / double(state.iterations()));
  state.counters["items"] = double(out.items.size());
}

// The engine's way: one builder and one list kept from frame to frame.
void BM_BuildReused(benchmark::State& state) {
  Frame frame(state.range(0) != 0);
  RenderListBuilder builder;
  RenderList out;
  frame.Build(builder, out);  // grows the scratch and the list once
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    frame.Build(builder, out);
    benchmark::DoNotOptimize(out.items.data());
  }
  Report(state, before, out);
}
BENCHMARK(BM_BuildReused)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A fresh builder and list every time, for comparison.
void BM_BuildFresh(benchmark::State& state) {
  Frame frame(state.range(0) != 0);
  RenderList out;
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    RenderList fresh;
    frame.BuildOnce(fresh);
    benchmark::DoNotOptimize(fresh.items.data());
    out = std::move(fresh);
  }
  Report(state, before, out);
}
BENCHMARK(BM_BuildFresh)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();

#include "app/session/headless_session.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "app/demo/demo_scene.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "platform/render/font.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/canvas.h"

namespace vx::app {

namespace {

std::optional<FontAtlas> LoadFont(Engine& engine, const std::string& path, std::ostream& err) {
  std::string error;
  auto bytes = FontAtlas::ReadFile(path, &error);
  std::optional<FontAtlas> font;
  if (bytes) font = FontAtlas::Bake(*bytes, 48, engine.Textures(), &error);
  if (!font) err << "vexlorn: no text will be drawn: " << error << "\n";
  return font;
}

// The centre of a UI element on screen, if it is on a canvas.
std::optional<Vec2> ScreenCentre(ObjectRef element, Vec2 screen) {
  auto placement = ui::PlacementOf(element, screen);
  if (!placement) return std::nullopt;
  const auto corners = placement->ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

int RunHeadlessSession(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices(), EngineConfig{options.seed, options.width, options.height});
  std::optional<FontAtlas> font = LoadFont(engine, options.fontPath, err);
  if (font) engine.SetFont(&*font);

  demo::DemoScene demo;
  demo::BuildDemoScene(engine, demo);

  // Half-way through, a finger taps the button.
  const Vec2 screen{float(options.width), float(options.height)};
  const int tapFrame = options.frames / 2;
  int taps = 0;
  for (int frame = 0; frame < options.frames; ++frame) {
    if (frame == tapFrame) {
      if (auto centre = ScreenCentre(demo.button, screen)) {
        backend.input.Tap(*centre);
        ++taps;
      }
    }
    backend.Step(engine);
  }

  RenderList list;
  engine.BuildRenderList(list);
  nlohmann::json report = {
      {"frames", options.frames},
      {"seconds", engine.GetTime().TimeSinceStart()},
      {"seed", options.seed},
      {"taps", taps},
      {"clicks", demo.clicks},
      {"label", demo::ClickLabel(demo.clicks)},
      {"liveObjects", engine.GetScene().LiveObjectCount()},
      {"runningTweens", engine.Tweens().ActiveCount()},
      {"drawItems", list.items.size()},
  };
  int code = 0;
  if (!options.png.empty()) {
    SoftwareRasterizer rasterizer;
    const Image image = rasterizer.Render(list, engine.Textures(), font ? &*font : nullptr);
    std::string error;
    if (WritePng(image, options.png, &error)) {
      report["png"] = options.png;
    } else {
      err << "vexlorn: could not write " << options.png << ": " << error << "\n";
      code = 1;
    }
  }
  out << report.dump() << "\n";
  return code;
}

}  // namespace vx::app

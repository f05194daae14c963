#include "app/web/web_test_hook.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "app/session/game_boot.h"
#include "app/web/web_game.h"
#include "core/game_fields.h"
#include "platform/render/flatten.h"
#include "platform/widgets/canvas.h"
#include "ui/ui.h"

namespace {

vx::app::WebGame* hooked = nullptr;
std::string answer;  // the last answer handed to the page; it reads it at once

// A screen pixel (bottom-left origin) as a point of the page (CSS pixels from the viewport's
// top-left corner), where a touch lands on it.
nlohmann::json PagePoint(vx::Vec2 pixel) {
  const vx::WebCanvas& canvas = hooked->Canvas();
  const vx::Vec2 origin = canvas.CssOrigin();
  const vx::Vec2 css = canvas.PixelsToCss(pixel);
  return {{"x", origin.x + css.x}, {"y", origin.y + css.y}};
}

const char* Answer(const nlohmann::json& json) {
  answer = json.dump();
  return answer.c_str();
}

// clang-format off
EM_JS(int, vx_page_asks_for_tests, (), { return new URLSearchParams(location.search).has("test") ? 1 : 0; });

EM_JS(void, vx_expose_test_hook, (), {
  const read = (pointer) => JSON.parse(UTF8ToString(pointer));
  window.vexlorn = {
    state: () => read(_vx_test_state()),
    slot: (row, column) => read(_vx_test_slot(row, column)),
    object: (name) => {
      const text = vxNewUTF8(name);
      try { return read(_vx_test_object(text)); } finally { _free(text); }
    },
    fill: (level) => read(_vx_test_fill(level)),
    boss: () => read(_vx_test_boss()),
    drawn: () => read(_vx_test_drawn()),
    endTutorial: () => read(_vx_test_end_tutorial()),
    set: (name, value) => {
      const texts = [vxNewUTF8(name), vxNewUTF8(String(value))];
      try { return read(_vx_test_set(texts[0], texts[1])); } finally { texts.forEach(_free); }
    },
  };
});
// clang-format on

}  // namespace

extern "C" {

// The frame, where the frames' time went, the page's state and every field of the game (DumpGame).
EMSCRIPTEN_KEEPALIVE const char* vx_test_state() {
  vx::app::WebGame& game = *hooked;
  vx::WebStorage& storage = game.Storage();
  const std::optional<std::string> problem = storage.Problem();
  const vx::app::WebFrameCosts& costs = game.FrameCosts();
  return Answer(
      {{"frame", game.FramesRun()},
       {"costs",
        {{"frames", costs.frames}, {"gameMs", costs.gameMs}, {"listMs", costs.listMs}, {"drawMs", costs.drawMs}}},
       {"visible", game.PageVisible()},
       {"storage",
        {{"flushes", storage.FlushesDone()},
         {"pending", storage.FlushPending()},
         {"problem", problem ? nlohmann::json(*problem) : nlohmann::json()}}},
       {"fields", vx::DumpGame(game.GetGame())}});
}

// Where a finger touches the mutant of slot (row, column).
EMSCRIPTEN_KEEPALIVE const char* vx_test_slot(int row, int column) {
  vx::app::WebGame& game = *hooked;
  return Answer(PagePoint(vx::app::SlotScreenPosition(game.GetEngine(), game.GetGame(), {row, column})));
}

// The HUD object of that name: whether it is shown, its centre and its rectangle on the page.
EMSCRIPTEN_KEEPALIVE const char* vx_test_object(const char* name) {
  vx::Engine& engine = hooked->GetEngine();
  const vx::ObjectRef object = engine.GetScene().Find(name);
  const vx::Vec2 screen{float(engine.ScreenWidth()), float(engine.ScreenHeight())};
  const auto placement = object.Alive() ? vx::ui::PlacementOf(object, screen) : std::nullopt;
  if (!placement) return Answer({{"shown", false}});
  const vx::Rect bounds = placement->ScreenBounds();
  nlohmann::json found = PagePoint({bounds.x + bounds.w / 2, bounds.y + bounds.h / 2});
  const nlohmann::json topLeft = PagePoint({bounds.x, bounds.y + bounds.h});
  const nlohmann::json bottomRight = PagePoint({bounds.x + bounds.w, bounds.y});
  found["left"] = topLeft["x"];
  found["top"] = topLeft["y"];
  found["width"] = bottomRight["x"].get<float>() - topLeft["x"].get<float>();
  found["height"] = bottomRight["y"].get<float>() - topLeft["y"].get<float>();
  found["shown"] = object.ActiveInHierarchy();
  return Answer(found);
}

// A busy scene: a mutant of level on every empty slot.
EMSCRIPTEN_KEEPALIVE const char* vx_test_fill(int level) {
  vx::Game& game = hooked->GetGame();
  int filled = 0;
  for (int row = 0; row < int(game.gameField.size()); ++row) {
    for (int column = 0; column < int(game.gameField[std::size_t(row)].size()); ++column) {
      vx::gameFieldItem& slot = game.Slot({row, column});
      if (slot.stat != 0) continue;
      slot.stat = level;
      game.AddMonsterOnSlot({row, column}, false);
      ++filled;
    }
  }
  return Answer({{"filled", filled}});
}

// The tutorial ended as its last bubble's button ends it: saving starts.
EMSCRIPTEN_KEEPALIVE const char* vx_test_end_tutorial() {
  vx::Game& game = hooked->GetGame();
  if (game.tutorial) game.ContinueTutorial("bossDead2");
  return Answer({{"tutorial", game.tutorial}});
}

// What the frame draws: its quads (visible ones), their textures, and how many times over their
// area covers the screen (the fill rate a software renderer pays).
EMSCRIPTEN_KEEPALIVE const char* vx_test_drawn() {
  vx::Engine& engine = hooked->GetEngine();
  vx::RenderList list;
  engine.BuildRenderList(list);
  std::vector<vx::QuadCmd> quads;
  vx::FlattenToQuads(list, engine.Font(), quads);
  double area = 0;
  int visible = 0, textureChanges = 0;
  vx::TextureId last = ~vx::TextureId(0);
  for (const vx::QuadCmd& q : quads) {
    if (q.color.a <= 0) continue;
    ++visible;
    if (q.texture != last) ++textureChanges, last = q.texture;
    // The shoelace formula over the four corners.
    double twice = 0;
    for (int i = 0; i < 4; ++i)
      twice += double(q.pos[i].x) * q.pos[(i + 1) % 4].y - double(q.pos[(i + 1) % 4].x) * q.pos[i].y;
    area += std::abs(twice) / 2;
  }
  const double screen = double(engine.ScreenWidth()) * engine.ScreenHeight();
  return Answer({{"quads", visible}, {"batches", textureChanges}, {"screensCovered", screen > 0 ? area / screen : 0}});
}

// A plain field of the game by its name, as the console's `set` writes it (progress to carry).
EMSCRIPTEN_KEEPALIVE const char* vx_test_set(const char* name, const char* value) {
  const vx::GameFieldEntry* field = vx::FindPlainGameField(name);
  if (!field) return Answer({{"error", std::string("no plain field named ") + name}});
  std::string error;
  vx::Game& game = hooked->GetGame();
  if (!vx::WriteGameField(game, *field, value, &error)) return Answer({{"error", error}});
  return Answer({{"name", name}, {"value", vx::ReadGameField(game, *field)}});
}

// The boss fight, started as the fight button would.
EMSCRIPTEN_KEEPALIVE const char* vx_test_boss() {
  vx::Ui::inst->FightBossButtonTriggered();
  return Answer({{"isBoss", hooked->GetGame().isBoss}});
}
}

namespace vx::app {

void InstallTestHook(WebGame& game) {
  if (!vx_page_asks_for_tests()) return;
  hooked = &game;
  vx_expose_test_hook();
}

}  // namespace vx::app

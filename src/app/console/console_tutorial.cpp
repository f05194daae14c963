// The console's commands for the tutorial: what it shows now (the step, the bubble's text as typed
// so far and its buttons, the hands and what they point at, in screen pixels and slots) and where
// the field hand points; and the bubble's buttons, which `press` finds here.
#include <optional>
#include <string>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "app/console/hud_view.h"
#include "core/game_fields.h"
#include "platform/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "ui/tutorial_hand.h"
#include "ui/tutorial_window.h"
#include "ui/ui.h"

namespace vx::app {

namespace {

using Json = nlohmann::ordered_json;

Json SlotJson(Vec2Int slot) { return Json::array({slot.x, slot.y}); }

Vec2 ScreenSize(Engine& engine) { return {float(engine.ScreenWidth()), float(engine.ScreenHeight())}; }

std::optional<Rect> BoundsOf(ObjectRef element, Vec2 screen) {
  const auto placement = ui::PlacementOf(element, screen);
  if (!placement) return std::nullopt;
  return placement->ScreenBounds();
}

Json CentreJson(ObjectRef element, Vec2 screen) {
  const auto bounds = BoundsOf(element, screen);
  if (!bounds) return nullptr;
  return Vec2ToJson({bounds->x + bounds->w / 2, bounds->y + bounds->h / 2});
}

// The HUD button under a screen point that a touch there would press, by object name; "" for none.
std::string HudButtonAt(const Ui& ui, Vec2 point, Vec2 screen) {
  std::string found;
  if (const auto* canvas = ui.GetGameObject().GetComponent<ui::Canvas>())
    ui::WalkCanvas(*canvas, screen, [&](ObjectRef object, const ui::UiPlacement& placement) {
      const auto* button = object.GetComponent<ui::Button>();
      if (button && button->AcceptsTouches() && placement.Contains(point)) found = object.Name();
    });
  return found;
}

Json BubbleJson(const TutorialWindow& bubble, Vec2 screen) {
  Json buttons = Json::array();
  for (const ui::Button* button : {bubble.smallBtn, bubble.bigBtn})
    if (button && button->AcceptsTouches())
      buttons.push_back(
          Json{{"name", button->GetGameObject().Name()}, {"screen", CentreJson(button->GetGameObject(), screen)}});
  Json portrait = nullptr;
  for (std::size_t i = 0; i < bubble.profObjs.size(); ++i)
    if (bubble.profObjs[i].ActiveSelf()) portrait = i;
  const std::string typed = bubble.txt ? bubble.txt->text : "";
  return {{"id", bubble.id},
          {"text", typed},
          {"complete", typed == bubble.story},
          {"portrait", portrait},
          {"buttons", std::move(buttons)},
          {"screen", CentreJson(bubble.GetGameObject(), screen)}};
}

Json BubbleOf(ObjectRef object, Vec2 screen) {
  const auto* bubble = object.ActiveInHierarchy() ? object.GetComponent<TutorialWindow>() : nullptr;
  return bubble ? BubbleJson(*bubble, screen) : Json();
}

// The HUD hands shown: where the fingertip (the middle of the hand's lower edge) is, and the button
// it rests on.
Json HudHandsJson(const Ui& ui, Vec2 screen) {
  Json hands = Json::array();
  for (std::size_t i = 0; i < ui.tutorialHands.size(); ++i) {
    const ObjectRef hand = ui.tutorialHands[i];
    const auto bounds = hand.ActiveInHierarchy() ? BoundsOf(hand, screen) : std::nullopt;
    if (!bounds) continue;
    const Vec2 tip{bounds->x + bounds->w / 2, bounds->y};
    hands.push_back(Json{{"hand", i}, {"tip", Vec2ToJson(tip)}, {"on", HudButtonAt(ui, tip, screen)}});
  }
  return hands;
}

// The slot whose tile centre is nearest to a world point.
Vec2Int NearestSlot(const Game& game, Vec2 world) {
  Vec2Int best{0, 0};
  float bestDistance = -1;
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c) {
      const Vec2 centre = game.ReturnPosition(float(r), float(c));
      const float d = (centre.x - world.x) * (centre.x - world.x) + (centre.y - world.y) * (centre.y - world.y);
      if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = {r, c};
    }
  return best;
}

Json FieldHandJson(GameSession& session) {
  Game& game = session.GetGame();
  const ObjectRef hand = game.tutorialHandObj;
  if (!hand.Alive()) return nullptr;
  Json answer{{"shown", hand.ActiveInHierarchy()}};
  if (const auto* path = hand.GetComponent<TutorialHandPath>()) {
    answer["from"] = SlotJson(path->from);
    answer["to"] = SlotJson(path->to);
    answer["fromScreen"] = Vec2ToJson(session.SlotScreenPosition(path->from));
    answer["toScreen"] = Vec2ToJson(session.SlotScreenPosition(path->to));
  }
  if (const Camera* camera = session.GetEngine().MainCamera())
    answer["position"] = Vec2ToJson(camera->WorldToScreenPoint(hand.Position()).xy());
  return answer;
}

// The boss fight's short-lived hands over the mutants its stun hit: clones of the hand template
// other than the field hand, children of the game's object; "stunned" while the stun marker shows.
Json StunHandsJson(GameSession& session) {
  Game& game = session.GetGame();
  const std::string name = game.tutorialHand.Name();
  Json hands = Json::array();
  const ObjectRef self = game.GetGameObject();
  for (int i = 0; i < self.ChildCount(); ++i) {
    const ObjectRef child = self.Child(i);
    if (child == game.tutorialHandObj || !child.ActiveInHierarchy() || child.Name() != name) continue;
    const Vec2Int slot = NearestSlot(game, child.Position().xy());
    hands.push_back(Json{{"slot", SlotJson(slot)},
                         {"screen", Vec2ToJson(session.SlotScreenPosition(slot))},
                         {"stunned", game.Slot(slot).stunObj.Alive()}});
  }
  return hands;
}

}  // namespace

ui::Button* FindTutorialButton(const Game& game, const std::string& name) {
  ui::Button* found = nullptr;
  const auto* bubble = game.currentTutorialObj.GetComponent<TutorialWindow>();
  if (bubble)
    for (ui::Button* button : {bubble->smallBtn, bubble->bigBtn})
      if (button && button->GetGameObject().Name() == name) found = button;
  return found;
}

Console::Json Console::Tutorial(const CommandLine& line) {
  line.ExpectArgs(0);
  Game& game = GetGame();
  const Ui& ui = *Ui::inst;
  const Vec2 screen = ScreenSize(session_->GetEngine());
  return {{"tutorial", game.tutorial},
          {"step", game.tutorialStep},
          {"letMerge", game.tutorialLetMerge},
          {"letSpawn", game.tutorialLetSpawn},
          {"bubble", BubbleOf(game.currentTutorialObj, screen)},
          {"upgradesBubble", BubbleOf(ui.upgradesTutorial, screen)},
          {"hands", HudHandsJson(ui, screen)},
          {"fieldHand", FieldHandJson(*session_)},
          {"stunHands", StunHandsJson(*session_)},
          {"frame", Frame()}};
}

Console::Json Console::Hand(const CommandLine& line) {
  line.ExpectArgs(0);
  return {{"hand", FieldHandJson(*session_)}, {"frame", Frame()}};
}

}  // namespace vx::app

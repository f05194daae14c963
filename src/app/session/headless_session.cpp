/*
 * Boots a GameSession, plays it through scripted input for a fixed number of frames, then writes
 * the JSON report to out. Before each step, and only while the input queue is empty, the loop
 * looks at the scene and queues the next gesture, so what the game shows decides what is played.
 * Failures of the boot or of the picture go to err and give exit code 1, but only a failed boot
 * ends the run without a report.
 */
#include "app/session/headless_session.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

#include "app/session/game_session.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "ui/tutorial_hand.h"
#include "ui/tutorial_window.h"

namespace vx::app {

namespace {

// The centre of the tutorial bubble's small button while it takes touches.
std::optional<Vec2> BubbleButton(GameSession& session) {
  const auto* bubble = session.GetGame().currentTutorialObj.GetComponent<TutorialWindow>();
  if (!bubble || !bubble->smallBtn || !bubble->smallBtn->AcceptsTouches()) return std::nullopt;
  const Engine& engine = session.GetEngine();
  const auto placement =
      ui::PlacementOf(bubble->smallBtn->GetGameObject(), {float(engine.ScreenWidth()), float(engine.ScreenHeight())});
  if (!placement) return std::nullopt;
  const Rect box = placement->ScreenBounds();
  // The middle of the box: x 100 and width 40 give 120.
  return Vec2{box.x + box.w / 2, box.y + box.h / 2};
}

// The two slots the tutorial's field hand slides between, once it shows.
std::optional<TutorialHandPath> ShownHandPath(GameSession& session) {
  const ObjectRef hand = session.GetGame().tutorialHandObj;
  const auto* path = hand.ActiveInHierarchy() ? hand.GetComponent<TutorialHandPath>() : nullptr;
  if (!path) return std::nullopt;
  // Returns a copy, so the caller holds no pointer into the scene while the game steps.
  return *path;
}

}  // namespace

int RunHeadlessSession(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  SessionOptions sessionOptions;
  sessionOptions.seed = options.seed;
  sessionOptions.width = options.width;
  sessionOptions.height = options.height;
  sessionOptions.fontPath = options.fontPath;
  sessionOptions.assetsDir = options.assetsDir;
  sessionOptions.artCacheDir = options.artCacheDir;
  // Empty at first, so that construction can happen inside the try block while the session
  // outlives it.
  std::optional<GameSession> session;
  try {
    session.emplace(sessionOptions);
  } catch (const std::exception& e) {
    err << "vexlorn: the game did not start: " << e.what() << "\n";
    return 1;
  }
  Game& game = session->GetGame();
  ScriptedInput& input = session->Backend().input;
  int taps = 0, drags = 0;
  for (int frame = 0; frame < options.frames; ++frame) {
    // Waiting for an empty queue keeps a new gesture from being stacked on one still playing.
    if (input.QueuedFrames() == 0) {
      if (const auto button = BubbleButton(*session)) {
        input.Tap(*button);
        ++taps;
      } else if (const auto path = ShownHandPath(*session); path && drags == 0) {
        input.Drag(session->SlotScreenPosition(path->from), session->SlotScreenPosition(path->to), 8);
        // Counting the drag stops it from being queued again if the hand is still shown
        // afterwards.
        ++drags;
      }
    }
    session->Step();
  }

  nlohmann::json field = nlohmann::json::array();
  for (const auto& row : game.gameField) {
    nlohmann::json stats = nlohmann::json::array();
    for (const auto& slot : row) stats.push_back(slot.stat);
    field.push_back(stats);
  }
  nlohmann::json report = {
      {"frames", options.frames},
      {"seconds", session->GetEngine().GetTime().TimeSinceStart()},
      {"seed", options.seed},
      {"taps", taps},
      {"drags", drags},
      {"field", field},
      {"bestLevel", game.newOne_currectSpawnLevel},
      {"liveObjects", session->GetEngine().GetScene().LiveObjectCount()},
  };
  int code = 0;
  if (!options.png.empty()) {
    std::string error;
    if (session->Screenshot(options.png, &error)) {
      report["png"] = options.png;
    } else {
      // The report is still printed after this failure, without its png entry.
      err << "vexlorn: could not write " << options.png << ": " << error << "\n";
      code = 1;
    }
  }
  out << report.dump() << "\n";
  return code;
}

}  // namespace vx::app

#include "app/session/headless_session.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "app/session/game_session.h"

namespace vx::app {

namespace {
constexpr int kMergeFrame = 30;
}

int RunHeadlessSession(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  SessionOptions sessionOptions;
  sessionOptions.seed = options.seed;
  sessionOptions.width = options.width;
  sessionOptions.height = options.height;
  sessionOptions.fontPath = options.fontPath;
  sessionOptions.assetsDir = options.assetsDir;
  sessionOptions.artCacheDir = options.artCacheDir;
  std::optional<GameSession> session;
  try {
    session.emplace(sessionOptions);
  } catch (const std::exception& e) {
    err << "vexlorn: the game did not start: " << e.what() << "\n";
    return 1;
  }
  Game& game = session->GetGame();
  int drags = 0;
  for (int frame = 0; frame < options.frames; ++frame) {
    if (frame == kMergeFrame) {
      session->Backend().input.Drag(session->SlotScreenPosition({0, 0}), session->SlotScreenPosition({0, 1}), 8);
      ++drags;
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
      err << "vexlorn: could not write " << options.png << ": " << error << "\n";
      code = 1;
    }
  }
  out << report.dump() << "\n";
  return code;
}

}  // namespace vx::app

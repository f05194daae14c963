// The tutorial's speech bubble: reads assets/scene/tutorial.json (a world-space widget tree: the
// bubble, its portraits, its text and its two continue buttons) and builds it as the template
// Game::tutorialObjs[0], carrying its TutorialWindow. The portraits show mutant pictures, so the
// merge field content must be installed first. Malformed data throws a ContentError naming the
// file and the node.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace vx {

class Engine;
class Game;

struct TutorialContent {
  std::string file;
  nlohmann::json document;
};

// Reads the file (nothing is drawn yet: the bubble's few shapes are drawn when it is installed).
std::shared_ptr<const TutorialContent> PrepareTutorialContent(const std::string& assetsDir);
void InstallTutorialContent(Engine& engine, Game& game, const TutorialContent& prepared);

}  // namespace vx

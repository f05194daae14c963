// HudView: what the console reports of the screen, read from the scene objects of Ui: the texts a
// player can see (by object name), the windows and HUD groups that are shown (by Ui field name),
// and the buttons a script can press (by object name), the tutorial bubble's among them. It only
// reads the scene.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vx {
class Game;
class Ui;
class UpgradesItemUi;
namespace ui {
class Button;
}
}  // namespace vx

namespace vx::app {

// {object name: text} of every non-empty text whose object is active in the hierarchy.
nlohmann::ordered_json VisibleTexts(const Ui& ui);
// {"windows": [...], "hud": [...]}: the Ui window and panel fields, and the HUD groups, shown now.
nlohmann::ordered_json ShownParts(const Ui& ui);
// The button on the object of that name in the Ui's tree, or null.
ui::Button* FindButton(const Ui& ui, const std::string& name);
// The button of that name on the tutorial's current bubble, or null (console_tutorial.cpp).
ui::Button* FindTutorialButton(const Game& game, const std::string& name);
// The row of upgrade id in the coin or crystal upgrades window, or null.
const UpgradesItemUi* FindUpgradeRow(const Ui& ui, const std::string& id);

}  // namespace vx::app

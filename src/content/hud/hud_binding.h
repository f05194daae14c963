// Binding of the built HUD tree: puts Ui on the tree's root object and the panel and window
// behaviours on theirs (the upgrade, chest and common windows and the start-up questions
// included), sets every reference of Ui (and `_cam` to the engine's main camera), wires the main
// buttons, the windows' buttons and their close buttons to their operations, and gives every text
// that names a key its text from GameManager::inst. Relies on HudRefs for the lookups, so a
// missing object is a ContentError naming the file and the object; on that error the whole tree is
// destroyed (Ui::inst goes with it). It never decides what is shown: the scene file holds the
// starting visibility.
#pragma once

#include <string>

#include "content/hud/ui_tree.h"

namespace vx {

class Engine;
class Ui;

// file names the scene file in messages. A second HUD in the same scene is refused by Ui's
// single-instance rule: its tree destroys itself and the HUD already installed is returned.
Ui& BindHud(Engine& engine, const content::UiTree& tree, const std::string& file);

}  // namespace vx

// The HUD content: builds assets/scene/hud.json (the HUD, the panels and every window on the
// portrait canvas) into the engine's scene, puts Ui, the panel behaviours and the window behaviours
// (upgrades, chests, common windows) on their objects, sets every reference of Ui and of those
// behaviours, connects the buttons to their actions, and fills the texts that come from the text
// table (GameManager::inst must exist). The pictures it names beyond the file's own sprites are the
// icons content's, installed before. Malformed data, a missing object that Ui needs or a picture
// never drawn throws a ContentError naming the file and the object.
#pragma once

#include <string>

#include "content/kit/content_error.h"

namespace vx {

class Engine;
class Ui;

Ui& InstallHud(Engine& engine, const std::string& assetsDir);

}  // namespace vx

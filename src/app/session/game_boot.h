// Boots the game into an engine: the main camera, the root object with Game and GameManager (the
// text table in the device's language), the pools bound to the engine, the world content, the HUD
// with Ui, a new run of saving (SaveSystem::Reset), the field built and the save loaded into it
// (Game::Init), and play started. Shared by the desktop program, the headless session and the
// console.
#pragma once

#include <string>

#include "core/game.h"
#include "platform/engine.h"

namespace vx {
struct GameContent;
}

namespace vx::app {

// Throws ContentError, LangError or std::runtime_error (the achievement identifiers) when the
// content, the text table or the settings do not load. With prepared content (drawn once, installed into many engines: tests), the
// world content is not read from assetsDir (the HUD and the text table still are).
Game& BootGame(Engine& engine, GameOutbox& outbox, const std::string& assetsDir,
               const GameContent* prepared = nullptr);

// Starts play on a freshly built field until the start-up sequence exists: there is no tutorial
// yet, so it is switched off (otherwise nothing would spawn), and play begins (Game::NextCreateAll).
void StartPlay(Game& game);

}  // namespace vx::app

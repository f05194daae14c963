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

// Installs the prepared world content (PrepareGameContent; drawn once, it installs into many
// engines) and reads the HUD, the text table and the settings from assetsDir. Throws ContentError,
// LangError or std::runtime_error (the achievement identifiers) when one of those does not load.
Game& BootGame(Engine& engine, GameOutbox& outbox, const std::string& assetsDir, const GameContent& content);

// The art cache of the programs the player runs: $XDG_CACHE_HOME/vexlorn/art, else
// ~/.cache/vexlorn/art.
std::string UserArtCacheDir();

// Starts play on a freshly built field until the start-up sequence exists: there is no tutorial
// yet, so it is switched off (otherwise nothing would spawn), and play begins (Game::NextCreateAll).
void StartPlay(Game& game);

}  // namespace vx::app

// Boots the game into an engine: the main camera, the root object with the Game behaviour, the
// pools bound to the engine, the content loaded, the field built (Game::Init), and play started
// on the field. Shared by the desktop program and the headless session.
#pragma once

#include <string>

#include "core/game.h"
#include "platform/engine.h"

namespace vx {
struct MergeFieldContent;
}

namespace vx::app {

// Throws ContentError (a std::runtime_error) when the content does not load. With prepared
// content (drawn once, installed into many engines: tests), assetsDir is not read.
Game& BootGame(Engine& engine, GameOutbox& outbox, const std::string& assetsDir,
               const MergeFieldContent* prepared = nullptr);

// Starts play on a freshly built field until the start-up sequence exists: the stored mutants
// stand on their slots, the spawn timer and item drop timer run. There is no tutorial yet, so it
// is switched off (otherwise nothing would spawn).
void StartMergeFieldPlay(Game& game);

}  // namespace vx::app

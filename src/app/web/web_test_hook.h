// The page's test hook: with "?test" in the page's address, window.vexlorn reads the game for the
// browser tests and the measurements (the dumped state as JSON, where a slot or a HUD object is on
// the page, the storage's flushes) and sets up scenes (the tutorial ended, every slot filled, the
// boss fight, a field of the game set by name).
// Without the flag nothing is exposed. It only reads the game, except for those set-ups.
#pragma once

namespace vx::app {

class WebGame;

// Exposes window.vexlorn for game when the page's address asks for it.
void InstallTestHook(WebGame& game);

}  // namespace vx::app

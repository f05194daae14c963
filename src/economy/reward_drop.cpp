// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::SpawnDrop() {}
void Game::AddChest(const std::string&) {}

}  // namespace vx

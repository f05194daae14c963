// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::ApplyUpdate(const std::string&) {}
void Game::ActivateBoost(bool, const std::string&) {}

}  // namespace vx

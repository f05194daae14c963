// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::UnlockAchivement(const std::string&, float) {}
void Game::UnlockBackdateAchivements() {}

}  // namespace vx

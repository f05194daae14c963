// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::AdsCompleted() {}

}  // namespace vx

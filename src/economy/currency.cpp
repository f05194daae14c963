// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::SpawnCoins() {}
void Game::SpawnCry() {}
void Game::SpawnCoin(int) {}
void Game::SpawnKeys(Vec2) {}
void Game::CollectCoin(ObjectRef) {}
void Game::CollectCry(ObjectRef) {}
void Game::CollectKeys(ObjectRef) {}

}  // namespace vx

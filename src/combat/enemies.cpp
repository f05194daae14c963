// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::AddEnemy(bool, bool) {}
void Game::AddingEnemyEnd() {}
void Game::EnemyDie(bool) {}
void Game::FinishEnemyDie() {}
ObjectRef Game::ReturnEnemyByLvl(int, bool, int, int) { return {}; }
int Game::MaxSublevelsOf(int, bool) { return 0; }

}  // namespace vx

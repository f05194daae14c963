// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::FightBossTriggerOrContinue() {}
void Game::AddBoss() {}
void Game::ShowBoss(int) {}
void Game::FireBoss(const std::string&) {}
void Game::ShowStun(Vec2Int, bool) {}
void Game::ShowStunHand(Vec2Int) {}
void Game::BossEnemyDie(bool) {}
void Game::BossDead(bool) {}
void Game::ShowVictory() {}
void Game::ContinueAfterBoss() {}

}  // namespace vx

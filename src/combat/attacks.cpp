// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::Fire(Vec2Int, bool) {}
Vec2 Game::ReturnFirePosition(float, float, Vec2) const { return {}; }
float Game::DistanceTwoPoints(float, float, float, float) { return 0; }
void Game::DoDamage(ObjectRef, int) {}
void Game::Damage(Vec2, float, bool, bool) {}
void Game::RetunToPool(ObjectRef, float) {}
void Game::ChangeBackColor() {}

}  // namespace vx

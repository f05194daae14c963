// In progress: being written now.
#include "core/game.h"

namespace vx {

void Game::AddHitNumber(Vec2, float, int) {}
void Game::RemoveHitNumber(ObjectRef) {}
void Game::AddImpactEffect(const std::string&, Vec2) {}

}  // namespace vx

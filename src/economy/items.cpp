// In progress: being written now.
#include "core/game.h"
#include "economy/drop_item.h"

namespace vx {

void Game::DropAnItem(const std::string&, bool) {}
void Game::TakeDropItem(DropItem&) {}
void Game::RemoveDropItem(DropItem&) {}
void Game::OpenChest(const std::string&) {}
void Game::BonusDrop() {}

}  // namespace vx

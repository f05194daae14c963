#include "economy/drop_item.h"

#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"

namespace vx {

void DropItem::SelfDestroy() {
  GetEngine().Tweens().Cancel(delaycall);
  if (GameManager::inst && GameManager::inst->game) {
    GameManager::inst->game->RemoveDropItem(*this);
  } else {
    // No game to free the slot: the item still leaves the scene.
    GetScene().Destroy(GetGameObject());
  }
}

}  // namespace vx

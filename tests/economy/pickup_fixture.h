// PickupTest: the scenario fixture of the pickup tests. They run on tiny pickup templates of their
// own (a bare sprite each), so that they see exactly what a payout does to each pickup whatever
// the art, and look at the clones a pickup's pool has handed out. Only reads the pools.
#pragma once

#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "pool/pool_manager.h"

namespace vx::testing {

class PickupTest : public GameTest {
 protected:
  // A template of a bare sprite renderer, with a sorting group when asked.
  ObjectRef Template(const std::string& name, bool withSortingGroup = false) {
    const ObjectRef t = engine().GetScene().CreateTemplate(name);
    t.AddComponent<SpriteRenderer>();
    if (withSortingGroup) t.AddComponent<SortingGroup>();
    return t;
  }
};

}  // namespace vx::testing

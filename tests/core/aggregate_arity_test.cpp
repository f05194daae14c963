// The member count behind the field registry's build check: every kind of member the game state
// holds counts as exactly one, so a member added without registering it changes the count.
#include "core/aggregate_arity.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace vx {
namespace {

struct EveryKindOfMember {
  std::vector<std::vector<gameFieldItem>> field;
  std::int32_t count = 5;
  ComponentRef<Camera> camera;
  Vec2 point{0, -1};  // aggregates: one member each, not one per component
  Color tint{0.1f, 0.1f, 0.15f, 1};
  AddAfterAds reward;
  Vec3 position;  // classes with constructors
  ObjectRef handle;
  Upgrades upgrades;
  std::string text = "all";
  bool first = false, second = true;
  std::vector<const Sprite*> sprites;
};
static_assert(AggregateArity<EveryKindOfMember> == 13);

static_assert(AggregateArity<AddAfterAds> == 6);

}  // namespace
}  // namespace vx

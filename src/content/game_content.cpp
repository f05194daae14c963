#include "content/game_content.h"

#include <future>

#include "content/field/merge_field_content.h"
#include "content/effects/effects_content.h"
#include "content/enemies/enemy_content.h"
#include "content/items/items_content.h"

namespace vx {

std::shared_ptr<const GameContent> PrepareGameContent(const std::string& assetsDir) {
  // The parts read and draw independently (no engine is touched), so they are drawn side
  // by side; get() rethrows a part's ContentError here.
  auto field = std::async(std::launch::async, [&] { return PrepareMergeFieldContent(assetsDir); });
  auto enemies = std::async(std::launch::async, [&] { return PrepareEnemyContent(assetsDir); });
  auto items = std::async(std::launch::async, [&] { return PrepareItemsContent(assetsDir); });
  auto content = std::make_shared<GameContent>();
  content->effects = PrepareEffectsContent(assetsDir);
  content->items = items.get();
  content->field = field.get();
  content->enemies = enemies.get();
  return content;
}

void InstallGameContent(Engine& engine, Game& game, const GameContent& prepared) {
  InstallMergeFieldContent(engine, game, *prepared.field);
  InstallEnemyContent(engine, game, *prepared.enemies);
  InstallEffectsContent(engine, game, *prepared.effects);
  InstallItemsContent(engine, game, *prepared.items);
}

}  // namespace vx

#include "content/game_content.h"

#include "content/content.h"
#include "content/effects_content.h"
#include "content/enemy_content.h"

namespace vx {

std::shared_ptr<const GameContent> PrepareGameContent(const std::string& assetsDir) {
  auto content = std::make_shared<GameContent>();
  content->field = PrepareMergeFieldContent(assetsDir);
  content->enemies = PrepareEnemyContent(assetsDir);
  content->effects = PrepareEffectsContent(assetsDir);
  return content;
}

void InstallGameContent(Engine& engine, Game& game, const GameContent& prepared) {
  InstallMergeFieldContent(engine, game, *prepared.field);
  InstallEnemyContent(engine, game, *prepared.enemies);
  InstallEffectsContent(engine, game, *prepared.effects);
}

}  // namespace vx

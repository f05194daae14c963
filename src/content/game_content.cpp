/*
 * Prepares eight content parts side by side and later installs them into an engine. The prepared
 * result holds shared pointers to const data, so installing only reads it and one result can serve
 * several engines. Installing runs the parts one after another on the calling thread, with the
 * sounds last and only if there is somewhere to put them.
 */
#include "content/game_content.h"

#include <future>

#include "audio/sound_manager.h"
#include "content/effects/effects_content.h"
#include "content/enemies/enemy_content.h"
#include "content/field/merge_field_content.h"
#include "content/icons/icons_content.h"
#include "content/items/items_content.h"
#include "content/sounds/sound_content.h"
#include "content/stage/stage_content.h"
#include "content/tutorial/tutorial_content.h"
#include "core/game.h"
#include "platform/parallel.h"

namespace vx {

std::shared_ptr<const GameContent> PrepareGameContent(const std::string& assetsDir, const std::string& artCacheDir,
                                                      std::atomic<int>* partsDone) {
  // Runs one part and counts it done.
  const auto counted = [partsDone](auto prepare) {
    // Counting comes after prepare() returns, so a part that throws is never counted. The counter
    // gains the full 8 (six parallel parts and two made on the calling thread) only when all
    // succeed. It is atomic because several threads may add at once.
    auto part = prepare();
    if (partsDone) ++*partsDone;
    return part;
  };
  // The parts read and draw independently (no engine is touched, each has its own cache file), so
  // they are prepared side by side; get() rethrows a part's ContentError here.
  auto field = StartParallel([&] { return counted([&] { return PrepareMergeFieldContent(assetsDir, artCacheDir); }); });
  auto enemies = StartParallel([&] { return counted([&] { return PrepareEnemyContent(assetsDir, artCacheDir); }); });
  auto items = StartParallel([&] { return counted([&] { return PrepareItemsContent(assetsDir, artCacheDir); }); });
  auto stage = StartParallel([&] { return counted([&] { return PrepareStageContent(assetsDir, artCacheDir); }); });
  auto sounds = StartParallel([&] { return counted([&] { return PrepareSoundContent(artCacheDir); }); });
  auto icons = StartParallel([&] { return counted([&] { return PrepareIconsContent(assetsDir, artCacheDir); }); });
  auto content = std::make_shared<GameContent>();
  // These two parts are made on the calling thread while the others run.
  content->effects = counted([&] { return PrepareEffectsContent(assetsDir, artCacheDir); });
  content->tutorial = counted([&] { return PrepareTutorialContent(assetsDir); });
  // The order of these calls decides which error surfaces: if both stage and enemies fail, the
  // caller gets the one from stage.
  content->items = items.get();
  content->stage = stage.get();
  content->field = field.get();
  content->enemies = enemies.get();
  content->sounds = sounds.get();
  content->icons = icons.get();
  return content;
}

void InstallGameContent(Engine& engine, Game& game, const GameContent& prepared) {
  InstallMergeFieldContent(engine, game, *prepared.field);
  InstallEnemyContent(engine, game, *prepared.enemies);
  InstallEffectsContent(engine, game, *prepared.effects);
  InstallItemsContent(engine, game, *prepared.items);
  InstallTutorialContent(engine, game, *prepared.tutorial);
  InstallStageContent(engine, game, *prepared.stage);
  InstallIconsContent(engine, *prepared.icons);
  SoundManager* sounds = game.GetGameObject().GetComponent<SoundManager>();
  // Sounds are the one part that may be null here; the seven above are dereferenced unchecked and
  // must be set.
  if (sounds != nullptr && prepared.sounds) InstallSoundContent(engine, *sounds, *prepared.sounds);
}

}  // namespace vx

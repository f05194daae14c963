// The enemy content: reads assets/scene/enemies.json, draws the enemies, bosses, level
// backgrounds, boss backdrop and the boss-fight sparks into a few atlas textures, adds the sorting
// layers it needs, builds the templates (never live objects) and fills the enemy fields of Game:
// the roster (enemies, one boss per level; minions, one group per family and the "mix" group),
// bgs, bossBg, bossFightEffect and enemyDamageColor; and puts a BossCloseUp on the game's object,
// which draws the boss fought again at the pixels its intro needs. Relies on the Engine's texture
// and sprite stores, layers and scene, and on CharController. Malformed data never gets half loaded: it
// throws a ContentError naming the file and the entry before anything is drawn or built.
#pragma once

#include <memory>
#include <string>

#include "content/kit/content_error.h"

namespace vx {

class Engine;
class Game;
struct EnemyRosterContent;

// Reads assets from assetsDir (the folder holding scene/; VX_ASSETS_DIR in the build). Call after
// LoadMergeFieldContent, whose sorting layers it extends. Throws ContentError on a missing file,
// bad JSON, an unknown or missing value, boss levels that are not exactly 1..count, a boss of an
// unknown family, or layers whose order contradicts the engine's.
void LoadEnemyContent(Engine& engine, Game& game, const std::string& assetsDir);

// The two halves of LoadEnemyContent. Preparing reads, checks and draws (the slow part) or takes
// the pictures from the art cache in artCacheDir (empty: no cache); installing copies the pictures
// into the engine and builds the templates. Code that boots many engines (tests) prepares once and
// installs into each.
std::shared_ptr<const EnemyRosterContent> PrepareEnemyContent(const std::string& assetsDir,
                                                              const std::string& artCacheDir = {});
void InstallEnemyContent(Engine& engine, Game& game, const EnemyRosterContent& prepared);

}  // namespace vx

// The items content: reads assets/scene/items.json, draws the items that drop onto the merge field
// (six boost bubbles, the present, three chests, each with a gentle idle loop) and the pictures
// of the boost screen effects and the payout burst into one atlas, and fills the matching
// template fields of Game: boostObjs (spawn, speed, crit, damage, coins, auto; element 0 is also
// the free boost), presentObj, chestObjs (tiers 1, 2, 3), boostEffects (same kind order) and
// fullsceenTakeBonusEffect. Every item carries a DropItem with its id and type, a SpriteRenderer
// and a collider the tap test finds. Relies on the engine's texture and sprite stores, its
// sorting layers (install after the merge field content) and scene; it builds templates only,
// never live objects. Malformed data throws a ContentError naming the file and the entry before
// anything is drawn or built.
#pragma once

#include <memory>
#include <string>

#include "content/kit/content_error.h"

namespace vx {

class Engine;
class Game;
struct ItemsContent;

// Reads and checks assetsDir/scene/items.json and draws its pictures, or takes them from the art
// cache in artCacheDir (empty: no cache); no engine is touched.
std::shared_ptr<const ItemsContent> PrepareItemsContent(const std::string& assetsDir,
                                                        const std::string& artCacheDir = {});
// Installs the pictures into engine and builds the templates into game's fields. Throws a
// ContentError, leaving the engine as it was, when a sorting layer named by the file is missing.
void InstallItemsContent(Engine& engine, Game& game, const ItemsContent& prepared);

}  // namespace vx

// The icons content: the HUD's pictures that are drawn by code rather than built from the plain
// shapes of hud.json, in one atlas: the symbol of every upgrade row, the currency icons (the
// pictures of the coin, crystal and key pickups), the boost window's pictures (the field's boost
// items at rest) and the chests of the chest windows (each tier closed, its lid, its body and
// open, the light leaking from its seam, the rays behind it). It reads assets/scene/items.json
// (the boosts and chests) and assets/scene/effects.json (the pickups), so the HUD shows the items
// and pickups the field shows. Installing registers the sprites under the names hud.json uses:
//   "icon_upgrade_<id>"  the symbol of the row of upgrade id (every upgrade of the catalogue)
//   "icon_coin", "icon_crystal", "icon_key"
//   "icon_boost_<kind>"  the boost item of each kind ("spawn", "speed", "crit", "damage", "coins", "auto")
//   "chest_closed<k>", "chest_top<k>", "chest_bot<k>", "chest_opened<k>"  tiers k = 1..3, pictures
//                        of one chest box laid over each other
//   "chest_leak", "chest_rays"  white light of the opening, for tinting
// It must be installed before the HUD tree is built. Malformed scene data throws a ContentError
// naming the file and the entry before anything is drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/kit/content_error.h"

namespace vx {

class Engine;
struct IconsContent;

// Reads the scene files in assetsDir and draws the pictures, or takes them from the art cache in
// artCacheDir (empty: no cache); no engine is touched.
std::shared_ptr<const IconsContent> PrepareIconsContent(const std::string& assetsDir,
                                                        const std::string& artCacheDir = {});
// Adds the pictures to engine's texture and sprite stores.
void InstallIconsContent(Engine& engine, const IconsContent& prepared);

// The sprite name of the symbol of upgrade id's row.
std::string UpgradeIconName(std::string_view id);

}  // namespace vx

/*
 * Builds the atlas of HUD pictures in two steps, so that drawing can be done without an engine.
 * PrepareIconsContent reads both scene files, then has the pictures drawn and packed by DrawAll or
 * taken from the art cache. InstallIconsContent later passes the packed result to an engine.
 * Inside DrawAll each picture goes through Add into one builder, under the sprite name by which
 * the HUD finds it.
 */
#include "content/icons/icons_content.h"

#include "content/effects/effects_art.h"
#include "content/effects/effects_sheet.h"
#include "content/icons/icon_art.h"
#include "content/items/chest_art.h"
#include "content/items/items_art.h"
#include "content/items/items_sheet.h"
#include "content/kit/atlas_builder.h"
#include "content/kit/content_atlas.h"
#include "content/kit/creature_kit.h"

namespace vx {

// The icons prepared for installing: every picture drawn and packed. Plain data, immutable once
// prepared.
struct IconsContent {
  content::PackedAtlas atlas;
  // Passed to PrepareContentAtlas along with the drawing work, and on to InstallContentAtlas
  // together with the atlas.
  content::AtlasOrigin origin;
};

namespace {

using content::AtlasBuilder;
using content::ChestPart;
using content::UpgradeSymbol;

// Pixels of the pictures, about as large as a 1080-pixel-wide screen shows them.
constexpr int kIconPixels = 128;
constexpr int kBoostPixels = 256;
// Two pixels per unit of the 160-unit chest box, so a chest picture is 320 by 272 pixels.
constexpr int kChestPixels = 320;
constexpr int kRaysPixels = 256;

// What an upgrade's row shows: a symbol of its own, or the picture of what the upgrade brings.
enum class Pictured { Symbol, Chest, Key, Crystal };

// One row of the table below. The id becomes the end of the sprite name through UpgradeIconName,
// so it must match the upgrade's id exactly.
struct UpgradeIcon {
  const char* id;
  Pictured what;
  UpgradeSymbol symbol = UpgradeSymbol::RisingMutant;  // for Pictured::Symbol
};

// DrawAll makes one sprite per entry, so an upgrade without an entry here gets no picture. Ids
// must differ, because the names are built from nothing else: "attackPower" gives
// "icon_upgrade_attackPower".
constexpr UpgradeIcon kUpgradeIcons[] = {
    {"spawnLevel", Pictured::Symbol, UpgradeSymbol::RisingMutant},
    {"spawnSpeed", Pictured::Symbol, UpgradeSymbol::Stopwatch},
    {"doubleSpawn", Pictured::Symbol, UpgradeSymbol::TwoMutants},
    {"higherLevel", Pictured::Symbol, UpgradeSymbol::RankStar},
    {"chestChance", Pictured::Chest},
    {"keysChance", Pictured::Key},
    {"cryChance", Pictured::Crystal},
    {"attackPower", Pictured::Symbol, UpgradeSymbol::Sword},
    {"attackSpeed", Pictured::Symbol, UpgradeSymbol::FastThrow},
    {"attackCritChance", Pictured::Symbol, UpgradeSymbol::Crosshair},
    {"attackCritDamage", Pictured::Symbol, UpgradeSymbol::Explosion},
    {"skill1", Pictured::Symbol, UpgradeSymbol::StrikeBurst},
    {"skill2", Pictured::Symbol, UpgradeSymbol::Lightning},
};

using Pickups = content::PickupEntries;

// The pickups, drawn at icon size.
Pickups AtIconSize(Pickups pickups) {
  // The argument is a copy of the entries. Only the three sizes change; the rest stays as
  // effects.json gives it, so the icons match the pickups.
  pickups.coin.pixels = pickups.crystal.pixels = pickups.key.pixels = kIconPixels;
  return pickups;
}

// The closed chest filling a square: the box's middle (the chest without its margins) scaled to
// the square, the chest's height centred in it.
Image DrawChestIcon(const content::ChestEntry& chest, int pixels) {
  constexpr float kChestWidth = 132;  // the body with its outline
  // The body starts at y 8 and the dome of the lid ends at 94; (8 + 94) / 2 = 51.
  constexpr float kChestMiddle = 51;  // halfway up the closed chest
  content::ArtCanvas canvas(pixels, pixels, content::CreatureKit::Outline(chest.body));
  const float s = float(pixels) / kChestWidth, half = float(pixels) / 2;
  // Sends the point (80, 51) of the chest box to the middle of the square. At 128 pixels s is
  // about 0.97, and the 14 units of margin on each side of the box fall outside the picture.
  const Affine2 toPixels{s, 0, 0, -s, half - content::kChestFoot.x * s, half + kChestMiddle * s};
  content::PaintChest(canvas, chest, ChestPart::Closed, toPixels, s);
  return canvas.Take();
}

// Chest rows show the first chest of the sheet, whatever its tier. The return after the switch
// gives a value outside the enum a picture too, using the entry's symbol or its default.
Image DrawUpgradeIcon(const UpgradeIcon& icon, const Pickups& pickups, const content::ChestEntry& firstChest) {
  switch (icon.what) {
    case Pictured::Symbol:
      return content::DrawUpgradeSymbol(icon.symbol, kIconPixels);
    case Pictured::Chest:
      return DrawChestIcon(firstChest, kIconPixels);
    case Pictured::Key:
      return content::DrawKey(pickups.key);
    case Pictured::Crystal:
      return content::DrawCrystal(pickups.crystal);
  }
  return content::DrawUpgradeSymbol(icon.symbol, kIconPixels);
}

void Add(AtlasBuilder& atlas, const std::string& name, Image image) {
  // The size must be read before the image is moved into the atlas.
  const Vec2 size{float(image.width), float(image.height)};
  atlas.Add(name, std::move(image), size, {0.5f, 0.5f});
}

// Names are a prefix plus the tier, such as "chest_top2", so two chests of one tier would collide.
// The leak is drawn at the same width as the parts, which makes it fit when laid over them.
void DrawChests(const content::ItemsSheet& items, AtlasBuilder& atlas) {
  constexpr std::pair<const char*, ChestPart> kParts[] = {{"chest_closed", ChestPart::Closed},
                                                          {"chest_top", ChestPart::Lid},
                                                          {"chest_bot", ChestPart::Body},
                                                          {"chest_opened", ChestPart::Opened}};
  for (const content::ChestEntry& chest : items.chests)
    for (const auto& [prefix, part] : kParts)
      Add(atlas, prefix + std::to_string(chest.tier), content::DrawChestPart(chest, part, kChestPixels));
  Add(atlas, "chest_leak", content::DrawChestLeak(kChestPixels));
  Add(atlas, "chest_rays", content::DrawChestRays(kRaysPixels));
}

// The sheet must hold at least one chest, since front() is called for each upgrade. The crystal
// and the key are drawn twice, once under an upgrade's name and once as a currency icon. A beat of
// 0 asks for the coin and the boost items at rest.
content::PackedAtlas DrawAll(const content::ItemsSheet& items, const Pickups& pickups) {
  AtlasBuilder atlas(2048);
  for (const UpgradeIcon& icon : kUpgradeIcons)
    Add(atlas, UpgradeIconName(icon.id), DrawUpgradeIcon(icon, pickups, items.chests.front()));
  Add(atlas, "icon_coin", content::DrawCoin(pickups.coin, 0));
  Add(atlas, "icon_crystal", content::DrawCrystal(pickups.crystal));
  Add(atlas, "icon_key", content::DrawKey(pickups.key));
  for (const content::BoostItemEntry& boost : items.boosts)
    Add(atlas, "icon_boost_" + boost.kind, content::DrawBoostItem(boost, kBoostPixels, 0));
  DrawChests(items, atlas);
  return atlas.Pack();
}

}  // namespace

// The view is copied into a string because a literal and a string_view cannot be joined with +.
std::string UpgradeIconName(std::string_view id) { return "icon_upgrade_" + std::string(id); }

std::shared_ptr<const IconsContent> PrepareIconsContent(const std::string& assetsDir, const std::string& artCacheDir) {
  const std::string itemsFile = assetsDir + "/scene/items.json";
  const std::string effectsFile = assetsDir + "/scene/effects.json";
  // Both files are read even when the pictures then come from the cache, so malformed data is
  // reported either way.
  const content::ItemsSheet items = content::ReadItemsSheet(itemsFile);
  const Pickups pickups = AtIconSize(content::ReadPickupEntries(effectsFile));
  auto prepared = std::make_shared<IconsContent>();
  // The two scene files are named as the sources of the cached pictures. The lambda holds
  // references to items and pickups, which live until this function returns.
  prepared->atlas = content::PrepareContentAtlas(
      {artCacheDir, "icons", {itemsFile, effectsFile}}, [&] { return DrawAll(items, pickups); }, prepared->origin);
  return prepared;
}

void InstallIconsContent(Engine& engine, const IconsContent& prepared) {
  content::InstallContentAtlas(engine, prepared.atlas, prepared.origin, "icons_atlas", "icons content");
}

}  // namespace vx

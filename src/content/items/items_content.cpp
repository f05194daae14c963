/*
 * Builds the items content in two stages. PrepareItemsContent reads the scene sheet and draws or
 * loads the atlas without an engine; InstallItemsContent then puts the atlas into an engine and
 * builds templates from the same sheet, filling the fields of Game. The stages meet through
 * picture names: the drawing half stores each picture under a name made by a small helper, and the
 * building half asks for it through the same helper. Sprites are looked up with at(), so a name
 * that was not drawn throws instead of leaving an empty picture.
 */
#include "content/items/items_content.h"

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/kit/atlas_builder.h"
#include "content/kit/burst_template.h"
#include "content/kit/content_atlas.h"
#include "content/items/items_art.h"
#include "content/items/items_sheet.h"
#include "core/game.h"
#include "economy/drop_item.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"
#include "platform/scene/scene.h"
#include "pool/self_destruct.h"

namespace vx {

// The items content prepared for installing: the checked scene data and every picture drawn and
// packed. Plain data, immutable once prepared, so one copy can be installed into many engines.
struct ItemsContent {
  std::string file;  // the scene file read, named by errors found while installing
  // Kept beside the atlas because installing still needs its names, sizes, layers, frame rates and
  // emitters.
  content::ItemsSheet sheet;
  content::PackedAtlas atlas;
  content::AtlasOrigin origin;  // drawn or loaded from the art cache, and how long it took
};

namespace {

using content::AtlasBuilder;
using content::AddParticleSystems;
using content::ItemSpark;
using content::ItemsSheet;
using SpriteMap = std::unordered_map<std::string, const Sprite*>;

constexpr Vec2 kCentrePivot{0.5f, 0.5f};
// An entry left out here is never drawn, and SparkOf would then throw for an emitter that uses it.
// The order is free, since SparkName goes by the enum value.
constexpr ItemSpark kSparks[] = {ItemSpark::Glow,  ItemSpark::Star, ItemSpark::Plus, ItemSpark::Chevron,
                                 ItemSpark::Flame, ItemSpark::Coin, ItemSpark::Gear, ItemSpark::Ring};
constexpr const char* kIdle = "idle";
constexpr const char* kPulse = "pulse";

// Picture names carry a prefix of their own: the sprite store is shared with the other content.
std::string FrameName(const std::string& name, int frame) { return "Item_" + name + "_" + std::to_string(frame); }

// The enum value indexes kNames, so the names must stay in the order in which ItemSpark declares
// its values.
std::string SparkName(ItemSpark spark) {
  static constexpr const char* kNames[] = {"glow", "star", "plus", "chevron", "flame", "coin", "gear", "ring"};
  return std::string("Item_spark_") + kNames[static_cast<int>(spark)];
}

// The installed sprite of each particle picture.
auto SparkOf(const SpriteMap& sprites) {
  // The returned function holds a reference to sprites and must not outlive the map.
  return [&sprites](ItemSpark spark) { return sprites.at(SparkName(spark)); };
}

std::string EdgeName(int frame) { return "Item_edge_" + std::to_string(frame); }

// ---- drawing -------------------------------------------------------------------------------------

// The frame whose picture frame f of an idle loop shows: the first one of the same beat, so that
// a loop of 8 frames draws 5 pictures.
int PictureOf(const content::ItemFrame& frame, int f) {
  // Beats are compared as whole thousandths, because sines that should be equal can differ in
  // their last digits: 0.70710 and 0.70711 both become 707.
  const auto beat = [&](int i) { return std::lround(content::IdleBeat(i, frame.frames) * 1000); };
  // Searching from frame 0 gives the earliest match, and that frame maps to itself. So the result
  // always names a picture that DrawItem has added. With 8 frames and a sine starting at rest,
  // frame 3 shows picture 1, frame 4 picture 0 and frame 7 picture 5.
  for (int i = 0; i < f; ++i)
    if (beat(i) == beat(f)) return i;
  return f;
}

template <class Draw>
void DrawItem(const std::string& name, const content::ItemFrame& frame, AtlasBuilder& atlas, Draw draw) {
  // Frames that repeat an earlier beat are skipped, which leaves gaps in the numbering of the
  // names. BuildItem has to go through PictureOf as well, or it would ask for a name that does not
  // exist.
  for (int f = 0; f < frame.frames; ++f)
    if (PictureOf(frame, f) == f)
      atlas.Add(FrameName(name, f), draw(content::IdleBeat(f, frame.frames)), {frame.size, frame.size}, kCentrePivot);
}

void DrawItems(const ItemsSheet& sheet, AtlasBuilder& atlas) {
  const content::ItemFrame& frame = sheet.frame;
  for (const content::BoostItemEntry& b : sheet.boosts)
    DrawItem(b.name, frame, atlas, [&](float beat) { return content::DrawBoostItem(b, frame.pixels, beat); });
  DrawItem(sheet.present.name, frame, atlas,
           [&](float beat) { return content::DrawPresent(sheet.present, frame.pixels, beat); });
  for (const content::ChestEntry& c : sheet.chests)
    DrawItem(c.name, frame, atlas, [&](float beat) { return content::DrawChest(c, frame.pixels, beat); });
}

void DrawEffects(const ItemsSheet& sheet, AtlasBuilder& atlas) {
  for (ItemSpark spark : kSparks)
    atlas.Add(SparkName(spark), content::DrawItemSpark(spark), {sheet.sparkSize, sheet.sparkSize}, kCentrePivot);
  // Edge frames are drawn one for one, without the sharing that item frames get, so their names
  // run without gaps.
  for (int f = 0; f < sheet.edgeGlow.frames; ++f)
    atlas.Add(EdgeName(f), content::DrawEdgeGlow(sheet.edgeGlow, f), sheet.edgeGlow.size, kCentrePivot);
}

// ---- templates -----------------------------------------------------------------------------------

// A looping picture sequence on the object's own renderer; the first frame shows at once.
void AddLoop(ObjectRef object, const std::shared_ptr<const AnimationClip>& clip, const std::string& layer, int order,
             Color color) {
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  sr.color = color;
  auto& player = object.AddComponent<ClipPlayer>();
  // The clip is set before the sequence is chosen, since the name passed on belongs to one of its
  // sequences. front() needs a clip that is not empty, which LoopClip ensures by adding exactly
  // one.
  player.clip = clip;
  player.SetSequence(clip->sequences.front().name);
}

std::shared_ptr<const AnimationClip> LoopClip(const std::string& name, const std::string& sequence, float fps,
                                              std::vector<const Sprite*> frames) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->sequences.push_back({sequence, std::move(frames), fps, true});
  return clip;
}

ObjectRef BuildItem(Scene& scene, const std::string& name, const ItemsSheet& sheet, const SpriteMap& sprites,
                    const std::string& id, const std::string& type) {
  const content::ItemFrame& frame = sheet.frame;
  std::vector<const Sprite*> frames;
  // The list has one entry per frame of the loop, with shared pictures repeated, so the loop keeps
  // its full length and timing although fewer pictures were drawn.
  for (int f = 0; f < frame.frames; ++f) frames.push_back(sprites.at(FrameName(name, PictureOf(frame, f))));
  const ObjectRef item = scene.CreateTemplate(name);
  AddLoop(item, LoopClip(name, kIdle, frame.fps, std::move(frames)), sheet.layers.items, 0, Color::White());
  // The tap area is a square set apart from the picture size; the sheet reader rejects one larger
  // than the picture.
  item.AddComponent<BoxCollider2D>().size = {frame.collider, frame.collider};
  auto& drop = item.AddComponent<DropItem>();
  drop.id = id;
  drop.type = type;
  return item;
}

// A boost's screen effect: pulsing glows along both screen edges (bright side outwards) under its
// rising particles, all looping until the game destroys the effect.
ObjectRef BuildBoostEffect(Scene& scene, const content::BoostEffectEntry& entry, const ItemsSheet& sheet,
                           const std::shared_ptr<const AnimationClip>& edgeClip, const SpriteMap& sprites) {
  const ObjectRef root = scene.CreateTemplate(entry.name);
  const content::EdgeGlowEntry& glow = sheet.edgeGlow;
  // An edge colour with zero alpha means no glow: the two objects are not created and the effect
  // is particles alone.
  if (entry.edge.a > 0)
    for (const auto& [name, side] : {std::pair{"EdgeLeft", -1.0f}, std::pair{"EdgeRight", 1.0f}}) {
      const ObjectRef edge = scene.CreateObject(name, root);
      // The sides mirror each other about the root: an x of 5 puts the glows at -5 and 5, both at
      // the same height.
      edge.SetLocalPosition({side * glow.x, glow.y, 0});
      AddLoop(edge, edgeClip, sheet.layers.effects, 0, entry.edge);
      // The glow is drawn with its bright side on the right, so it fits the right edge as it is
      // and is flipped for the left.
      edge.GetComponent<SpriteRenderer>()->flipX = side < 0;
    }
  // Order 1 puts the particles above the glows, which use order 0 in the same layer.
  AddParticleSystems(scene, root, entry.emitters, SparkOf(sprites), sheet.layers.effects, 1);
  return root;
}

ObjectRef BuildBonusEffect(Scene& scene, const ItemsSheet& sheet, const SpriteMap& sprites) {
  const ObjectRef root = scene.CreateTemplate(sheet.bonus.name);
  AddParticleSystems(scene, root, sheet.bonus.emitters, SparkOf(sprites), sheet.layers.effects, 0);
  // The sheet reader checks the burst's emitters against this same time, so changing it here alone
  // would undo that check.
  root.AddComponent<SelfDestruct>().selfdestruct_in = sheet.bonus.selfDestructIn;
  return root;
}

void RequireLayers(const ItemsContent& prepared, const SortingLayers& layers) {
  const std::pair<const char*, const std::string*> named[] = {{"items", &prepared.sheet.layers.items},
                                                              {"effects", &prepared.sheet.layers.effects}};
  for (const auto& [key, layer] : named)
    if (!layers.Contains(*layer))
      throw ContentError(prepared.file + ": layers: \"" + key + "\" names layer \"" + *layer +
                         "\", which the scene does not have");
}

}  // namespace

std::shared_ptr<const ItemsContent> PrepareItemsContent(const std::string& assetsDir,
                                                        const std::string& artCacheDir) {
  auto prepared = std::make_shared<ItemsContent>();
  prepared->file = assetsDir + "/scene/items.json";
  prepared->sheet = content::ReadItemsSheet(prepared->file);
  // The sheet is read before this call, because the drawing function uses it and because malformed
  // data must throw even when the pictures come from the cache.
  prepared->atlas = content::PrepareContentAtlas({artCacheDir, "items", {prepared->file}}, [&] {
    AtlasBuilder atlas(1024);
    DrawItems(prepared->sheet, atlas);
    DrawEffects(prepared->sheet, atlas);
    return atlas.Pack();
  }, prepared->origin);
  return prepared;
}

void InstallItemsContent(Engine& engine, Game& game, const ItemsContent& prepared) {
  const ItemsSheet& sheet = prepared.sheet;
  // Checked before anything is installed, so a bad layer name leaves the engine as it was.
  RequireLayers(prepared, engine.Layers());
  const SpriteMap sprites =
      content::InstallContentAtlas(engine, prepared.atlas, prepared.origin, "items_atlas", "items content");
  Scene& scene = engine.GetScene();

  // Cleared first, so that installing again into the same game replaces the list instead of
  // growing it. The sheet reader enforces the order of kinds, so an index here stands for a kind.
  game.boostObjs.clear();
  for (const content::BoostItemEntry& b : sheet.boosts)
    game.boostObjs.push_back(BuildItem(scene, b.name, sheet, sprites, "boost", b.kind));
  game.presentObj = BuildItem(scene, sheet.present.name, sheet, sprites, "adsBonus", "");
  game.chestObjs.clear();
  // The id is built from the tier, which is the chest's place in the sheet counted from 1: chest1,
  // chest2, chest3.
  for (const content::ChestEntry& c : sheet.chests)
    game.chestObjs.push_back(BuildItem(scene, c.name, sheet, sprites, "chest" + std::to_string(c.tier), ""));

  std::vector<const Sprite*> edgeFrames;
  for (int f = 0; f < sheet.edgeGlow.frames; ++f) edgeFrames.push_back(sprites.at(EdgeName(f)));
  // One clip is shared by the glows of every boost effect; their colours differ through each
  // renderer's tint, not through the pictures.
  const auto edgeClip = LoopClip("EdgeGlow", kPulse, sheet.edgeGlow.fps, std::move(edgeFrames));
  game.boostEffects.clear();
  for (const content::BoostEffectEntry& b : sheet.boostEffects)
    game.boostEffects.push_back(BuildBoostEffect(scene, b, sheet, edgeClip, sprites));
  game.fullsceenTakeBonusEffect = BuildBonusEffect(scene, sheet, sprites);
}

}  // namespace vx

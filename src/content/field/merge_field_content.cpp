/*
 * Builds the merge field's pictures and templates in two stages. PrepareMergeFieldContent reads
 * both sheets and obtains the packed atlas without needing an engine or a scene;
 * InstallMergeFieldContent then hands the atlas to the engine, creates the templates and stores
 * them in Game. Besides the sheets, the stages are tied together by sprite names: the name a
 * picture is added under while drawing must be formed again exactly when a template looks it up,
 * because a missing key makes the map's at() throw. During installation the sprites come first,
 * and bullets come before the mutants that refer to them.
 */
#include "content/field/merge_field_content.h"

#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "combat/simple_bullet.h"
#include "content/effects/effects_text_echo.h"
#include "content/field/field_art.h"
#include "content/field/field_sheet.h"
#include "content/field/merge_field_prepared.h"
#include "content/kit/atlas_builder.h"
#include "content/kit/burst_template.h"
#include "content/kit/content_atlas.h"
#include "content/mutants/badge_art.h"
#include "content/mutants/bullet_art.h"
#include "content/mutants/mutant_art.h"
#include "content/mutants/mutant_sheet.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "core/level_badge.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/parallel.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"
#include "platform/widgets/text.h"

namespace vx {

namespace {

using content::AtlasBuilder;
using SpriteMap = std::unordered_map<std::string, const Sprite*>;

// Used for every picture except the mutant frames, which take their pivot from the sheet.
constexpr Vec2 kCentrePivot{0.5f, 0.5f};

// DrawMutants stores frames under this key and MutantClip finds them by it, so both must pass the
// same level, pose and frame. Level 3, the pose named "stay" and frame 0 give "Mutant03_stay_0".
std::string FrameName(int level, content::Pose pose, int frame) {
  return MutantTemplateName(level) + "_" + content::PoseName(pose) + "_" + std::to_string(frame);
}

// The field's effects burst in the two sparks of the field art.
constexpr std::pair<content::EffectSprite, content::SparkShape> kSparks[] = {
    {content::EffectSprite::Glow, content::SparkShape::Glow}, {content::EffectSprite::Star, content::SparkShape::Star}};

// Atlas keys for pictures that have no name in the sheets; drawing and template building share
// them.
constexpr const char* kBadgePlate = "Badge_plate";
constexpr const char* kBadgeHalo = "Badge_halo";
constexpr const char* kLitCue = "Tile_cueLit";
constexpr const char* kStunCue = "Tile_cueStun";
// Inside a mutant's sorting group: the halo behind the body (on "Mutants"), the badge in front.
constexpr const char* kHaloLayer = "Field";
constexpr const char* kBadgeLayer = "Effects";
// Back to front inside the badge: the shadow lies over the plate but under the number.
constexpr int kPlateOrder = 0, kShadowOrder = 1, kNumberOrder = 2;

std::string SparkName(content::EffectSprite sprite) {
  return sprite == content::EffectSprite::Star ? "Spark_star" : "Spark_glow";
}

// ---- drawing -------------------------------------------------------------------------------------

// Every frame of one mutant, sequence by sequence.
std::vector<Image> DrawMutantFrames(const content::MutantSheet& sheet, const content::MutantEntry& m) {
  // A flat list without names: DrawMutants walks the same two loops to give each image its key, so
  // the loops must stay alike.
  std::vector<Image> frames;
  for (const content::SequenceEntry& seq : sheet.sequences)
    for (int f = 0; f < seq.frames; ++f)
      frames.push_back(
          content::DrawMutantFrame(m, sheet.poses.At(seq.pose, f, seq.frames), sheet.cellPixels, sheet.pivot));
  return frames;
}

// Drawing runs as one task per mutant, while every addition to the atlas happens on the calling
// thread.
void DrawMutants(const content::MutantSheet& sheet, AtlasBuilder& atlas) {
  const Vec2 size{sheet.spriteSize, sheet.spriteSize};
  // The mutants are drawn side by side and added in the sheet's order, so the packing is the same
  // whichever finishes first.
  std::vector<std::future<std::vector<Image>>> drawing;
  // The tasks hold references to the sheet and to the vector's elements, not to a loop copy, so
  // the sheet must stay alive and unchanged until the last get() below has returned.
  for (const content::MutantEntry& m : sheet.mutants)
    drawing.push_back(StartParallel([&sheet, &m] { return DrawMutantFrames(sheet, m); }));
  for (std::size_t k = 0; k < drawing.size(); ++k) {
    // Waits for mutant k even when later ones are already finished; that is what keeps the order
    // fixed.
    std::vector<Image> frames = drawing[k].get();
    // Runs on across sequences: if the first has 4 frames, frame 1 of the second is image 5.
    std::size_t next = 0;
    for (const content::SequenceEntry& seq : sheet.sequences)
      for (int f = 0; f < seq.frames; ++f)
        atlas.Add(FrameName(sheet.mutants[k].level, seq.pose, f), std::move(frames[next++]), size, sheet.pivot);
  }
  // One plate and one halo are drawn for all levels; AddLevelBadge gives every mutant the same two
  // sprites.
  const content::LevelBadgeEntry& badge = sheet.badge;
  atlas.Add(kBadgePlate, content::DrawBadgePlate(badge.pixels), {badge.size, badge.size}, kCentrePivot);
  atlas.Add(kBadgeHalo, content::DrawBadgeHalo(badge.haloPixels), {badge.haloSize, badge.haloSize}, kCentrePivot);
  for (const content::BulletEntry& b : sheet.bullets)
    atlas.Add("Bullet_" + b.name, content::DrawBullet(b, sheet.bulletPixels), {sheet.bulletSize, sheet.bulletSize},
              kCentrePivot);
}

void DrawField(const content::FieldSheet& sheet, AtlasBuilder& atlas) {
  for (const content::TileEntry& t : sheet.tiles)
    atlas.Add("Tile_" + t.name, content::DrawFloorTile(t.style, sheet.tilePixels), {sheet.tileSize, sheet.tileSize},
              kCentrePivot);
  for (const content::TileEntry& t : sheet.corners)
    atlas.Add("Tile_" + t.name, content::DrawCornerTile(t.style, sheet.cornerPixels),
              {sheet.cornerSize, sheet.cornerSize}, kCentrePivot);
  // The cues take the floor tile's pixels, world size and pivot, so they cover a tile exactly when
  // placed on it without an offset.
  atlas.Add(kLitCue, content::DrawLitCue(sheet.tilePixels), {sheet.tileSize, sheet.tileSize}, kCentrePivot);
  atlas.Add(kStunCue, content::DrawStunCue(sheet.tilePixels), {sheet.tileSize, sheet.tileSize}, kCentrePivot);
  // DrawSpark designs on a 32-unit square, so at 32 pixels one unit is one pixel; sparkSize alone
  // sets the size in the world.
  for (const auto& [sprite, shape] : kSparks)
    atlas.Add(SparkName(sprite), content::DrawSpark(shape, 32), {sheet.sparkSize, sheet.sparkSize}, kCentrePivot);
  // Stored under its bare name, unlike the tiles, and looked up the same way during installation.
  atlas.Add(sheet.backdrop.name, content::DrawBackdrop(sheet.backdrop), sheet.backdrop.size, kCentrePivot);
}

// ---- templates -----------------------------------------------------------------------------------

SpriteRenderer& AddRenderer(ObjectRef object, const Sprite* sprite, const std::string& layer,
                            Color color = Color::White()) {
  // The sprite may be null, as for a mutant, whose ClipPlayer fills it in. The component is
  // returned so that callers can set its order or keep its address.
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingLayerName = layer;
  sr.color = color;
  return sr;
}

// Makes one clip sequence per pose, named by PoseName; that name is what SetSequence is given. A
// frame absent from the atlas throws here rather than leaving a gap in the animation.
std::shared_ptr<const AnimationClip> MutantClip(const content::MutantSheet& sheet, int level,
                                                const SpriteMap& sprites) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = MutantTemplateName(level);
  for (const content::SequenceEntry& seq : sheet.sequences) {
    ClipSequence sequence{content::PoseName(seq.pose), {}, seq.fps, seq.loop};
    for (int f = 0; f < seq.frames; ++f) sequence.frames.push_back(sprites.at(FrameName(level, seq.pose, f)));
    clip->sequences.push_back(std::move(sequence));
  }
  return clip;
}

// Serves the number and its echoes alike, so they share font size and alignment and differ only by
// order, offset and colour.
ui::Text& AddNumberText(ObjectRef object, const content::LevelBadgeEntry& entry, int order) {
  auto& text = object.AddComponent<ui::Text>();
  text.text = "1";
  text.fontSize = entry.fontSize;
  text.color = entry.number;
  text.align = TextAlign::Center;
  text.valign = TextVAlign::Middle;
  text.sortingLayerName = kBadgeLayer;
  text.sortingOrder = order;
  return text;
}

// Adds another text as a child of the number, so it moves along with it. Without a color the echo
// follows the number's own colour, as the bold copy does; with one it keeps that colour, as the
// shadow does.
void AddNumberEcho(Scene& scene, ObjectRef number, const char* name, const content::LevelBadgeEntry& entry, int order,
                   Vec2 offset, std::optional<Color> color) {
  const ObjectRef echo = scene.CreateObject(name, number);
  AddNumberText(echo, entry, order);
  auto& repeat = echo.AddComponent<content::TextEcho>();
  repeat.followColor = !color;
  if (color) repeat.color = *color;
  repeat.offset = offset;
}

// The level badge and the halo of a mutant; the badge stays hidden until the field shows it.
void AddLevelBadge(Scene& scene, ObjectRef mutant, const content::LevelBadgeEntry& entry, const SpriteMap& sprites) {
  const ObjectRef haloObject = scene.CreateObject("LevelHalo", mutant);
  haloObject.SetLocalPosition({entry.haloAt.x, entry.haloAt.y, 0});
  auto& halo = AddRenderer(haloObject, sprites.at(kBadgeHalo), kHaloLayer);
  // The halo is a child of the mutant, not of the badge, so deactivating badgeObject below would
  // not hide it; its renderer is switched off separately.
  halo.enabled = false;

  const ObjectRef badgeObject = scene.CreateObject("LevelBadge", mutant);
  badgeObject.SetLocalPosition({entry.at.x, entry.at.y, 0});
  auto& plate = AddRenderer(badgeObject, sprites.at(kBadgePlate), kBadgeLayer);
  plate.sortingOrder = kPlateOrder;
  const ObjectRef numberObject = scene.CreateObject("Number", badgeObject);
  auto& number = AddNumberText(numberObject, entry, kNumberOrder);
  // A bold of 0 or a fully transparent shadow creates no object at all. The bold copy can share
  // the number's order because both have the same colour, so it does not matter which is drawn
  // first.
  if (entry.bold > 0) AddNumberEcho(scene, numberObject, "Bold", entry, kNumberOrder, {entry.bold, 0}, std::nullopt);
  if (entry.shadow.a > 0)
    AddNumberEcho(scene, numberObject, "Shadow", entry, kShadowOrder, entry.shadowOffset, entry.shadow);

  // The badge keeps pointers to the plate, number and halo made above, so these must exist first;
  // the styling values are copied from the entry.
  auto& badge = badgeObject.AddComponent<LevelBadge>();
  badge.plate = &plate;
  badge.number = &number;
  badge.halo = &halo;
  badge.rims = entry.rims;
  badge.levelsPerRim = entry.levelsPerRim;
  badge.halos = entry.halos;
  badge.fontSize = entry.fontSize;
  badge.at = entry.at;
  badgeObject.SetActive(false);
}

// Expects the bullets map to be filled already: a mutant naming a bullet that is not in it makes
// at() throw.
ObjectRef BuildMutant(Scene& scene, const content::MutantSheet& sheet, const content::MutantEntry& m,
                      const SpriteMap& sprites, const std::unordered_map<std::string, ObjectRef>& bullets) {
  const ObjectRef mutant = scene.CreateTemplate(MutantTemplateName(m.level));
  // Starts without a sprite, but must be there before SetSequence, which writes the first frame
  // into it.
  AddRenderer(mutant, nullptr, "Mutants");
  auto& clip = mutant.AddComponent<ClipPlayer>();
  clip.clip = MutantClip(sheet, m.level, sprites);
  clip.SetSequence("stay");  // also puts the first frame into the renderer

  const ObjectRef fire = scene.CreateObject("FirePosition", mutant);
  // Scaling by spriteSize keeps the firing point on the drawn mouth when the sprite size changes:
  // a mouth at {0.1, 0.4} with size 3 lands at {0.3, 1.2}.
  const Vec2 mouth = content::MutantMouth(m) * sheet.spriteSize;
  fire.SetLocalPosition({mouth.x, mouth.y, 0});

  auto& controller = mutant.AddComponent<CharController>();
  controller.lvl = m.level;
  controller.basicType = content::ShapeName(m.shape);
  controller.bullet = bullets.at(m.bullet);
  controller.animClip = &clip;
  controller.firePosition = fire;

  auto& collider = mutant.AddComponent<BoxCollider2D>();
  collider.size = sheet.colliderSize;
  collider.offset = sheet.colliderOffset;

  // The badge and the halo sort with the body: a dragged mutant carries them over the others.
  auto& group = mutant.AddComponent<SortingGroup>();
  group.sortingLayerName = "Mutants";
  AddLevelBadge(scene, mutant, sheet.badge, sprites);
  return mutant;
}

// A picture over the tile, hidden until its PlaceObj shows it.
ObjectRef AddCue(Scene& scene, ObjectRef tile, const Sprite* sprite, int order) {
  const ObjectRef cue = scene.CreateObject("Cue", tile);
  AddRenderer(cue, sprite, "Field").sortingOrder = order + 2;
  cue.SetActive(false);
  return cue;
}

// The order both sorts the tile and tells its kind: 0 is a floor tile, 1 a corner stud. A floor
// tile's cues get 0 + 2 = 2, which puts them above the studs as well as the floor.
ObjectRef BuildTile(Scene& scene, const content::TileEntry& t, const SpriteMap& sprites, int order) {
  const ObjectRef tile = scene.CreateTemplate(t.name);
  auto& sr = AddRenderer(tile, sprites.at("Tile_" + t.name), "Field", t.col);
  sr.sortingOrder = order;
  auto& place = tile.AddComponent<PlaceObj>();
  // The same colour already tints the renderer, so the tile looks right before PlaceObj changes
  // anything.
  place.col = t.col;
  place.selectedCol = t.selectedCol;
  place.stunCol = t.stunCol;
  place.sr = &sr;
  // Floor tiles carry the cues beyond colour; the corner studs are never lit.
  if (order == 0) {
    place.litCue = AddCue(scene, tile, sprites.at(kLitCue), order);
    place.stunCue = AddCue(scene, tile, sprites.at(kStunCue), order);
  }
  return tile;
}

// Connects an effect's sprite choice to the field's own spark pictures; all three field effects go
// back to the pool when done.
ObjectRef BuildEffect(Scene& scene, const content::BurstEffect& e, const SpriteMap& sprites) {
  const auto spark = [&](content::EffectSprite sprite) { return sprites.at(SparkName(sprite)); };
  return content::BuildBurstTemplate(scene, e, spark, "Effects", content::BurstRelease::ToPool);
}

}  // namespace

// Pads to two digits: 3 gives "Mutant03", 12 gives "Mutant12" and 100 simply grows to "Mutant100".
// The buffer has room for any int. Frame keys begin with this name too, so a change here reaches
// the atlas.
std::string MutantTemplateName(int level) {
  char name[24];
  std::snprintf(name, sizeof name, "Mutant%02d", level);
  return name;
}

// Takes no engine or game, so it can run before either is ready; the result is handed out as const
// and only read from then on.
std::shared_ptr<const MergeFieldContent> PrepareMergeFieldContent(const std::string& assetsDir,
                                                                  const std::string& artCacheDir) {
  auto prepared = std::make_shared<MergeFieldContent>();
  // Both files are read and checked before anything is drawn.
  const std::string mutantsFile = assetsDir + "/scene/mutants.json";
  const std::string fieldFile = assetsDir + "/scene/field.json";
  prepared->mutants = content::ReadMutantSheet(mutantsFile);
  prepared->field = content::ReadFieldSheet(fieldFile);
  // Both JSON files are listed as sources of the atlas, since the pictures depend on each of them.
  const content::AtlasCacheSlot slot{artCacheDir, "merge_field", {mutantsFile, fieldFile}};
  // Drawing is passed as a callback, leaving it to PrepareContentAtlas whether it has to run.
  // Mutants are added before the field, which keeps the packing order fixed.
  prepared->atlas = content::PrepareContentAtlas(slot, [&] {
    AtlasBuilder atlas;
    DrawMutants(prepared->mutants, atlas);
    DrawField(prepared->field, atlas);
    return atlas.Pack();
  }, prepared->origin);
  return prepared;
}

// Reads the prepared content without changing it and fills Game's lists and templates from it.
void InstallMergeFieldContent(Engine& engine, Game& game, const MergeFieldContent& prepared) {
  const content::MutantSheet& mutants = prepared.mutants;
  const content::FieldSheet& field = prepared.field;
  const SpriteMap sprites =
      content::InstallContentAtlas(engine, prepared.atlas, prepared.origin, "merge_field_atlas", "content");

  // Replaces the engine's whole layer list. ReadLayers has made sure that the four layers named by
  // the templates here are in it.
  engine.Layers() = SortingLayers(field.layers);
  Scene& scene = engine.GetScene();

  // Keyed by the bare bullet name, without the "Bullet_" prefix, because that is how a mutant's
  // entry refers to it.
  std::unordered_map<std::string, ObjectRef> bullets;
  for (const content::BulletEntry& b : mutants.bullets) {
    const ObjectRef bullet = scene.CreateTemplate("Bullet_" + b.name);
    AddRenderer(bullet, sprites.at("Bullet_" + b.name), "Effects");
    // Each projectile lands with the impact family of its own name.
    bullet.AddComponent<SimpleBullet>().impactType = b.name;
    bullets[b.name] = bullet;
  }
  // Emptied first, like the tile lists below, so installing again replaces the entries instead of
  // appending to them. The sheet's order is kept.
  game.monsters.clear();
  for (const content::MutantEntry& m : mutants.mutants)
    game.monsters.push_back(BuildMutant(scene, mutants, m, sprites, bullets));

  game.bgTiles.clear();
  for (const content::TileEntry& t : field.tiles) game.bgTiles.push_back(BuildTile(scene, t, sprites, 0));
  game.bgSmallTiles.clear();
  for (const content::TileEntry& t : field.corners) game.bgSmallTiles.push_back(BuildTile(scene, t, sprites, 1));
  game.lowMatherial = field.lowMaterial;

  game.spawnEffect = BuildEffect(scene, field.spawn, sprites);
  game.startSpawnEffect = BuildEffect(scene, field.startSpawn, sprites);
  game.combineEffect = BuildEffect(scene, field.combine, sprites);

  game.bgStart = scene.CreateTemplate(field.backdrop.name);
  AddRenderer(game.bgStart, sprites.at(field.backdrop.name), "Background");
  game.bgColor = field.bgColor;
}

// Runs both stages in a row. The prepared content lives until the install call returns and may be
// freed right after, so nothing installed may keep a reference into it.
void LoadMergeFieldContent(Engine& engine, Game& game, const std::string& assetsDir) {
  InstallMergeFieldContent(engine, game, *PrepareMergeFieldContent(assetsDir));
}

}  // namespace vx

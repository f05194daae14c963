#include "content/field/merge_field_content.h"

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <utility>

#include "content/kit/atlas_builder.h"
#include "content/mutants/bullet_art.h"
#include "content/kit/burst_template.h"
#include "combat/simple_bullet.h"
#include "content/kit/content_atlas.h"
#include "content/field/field_art.h"
#include "content/field/field_sheet.h"
#include "content/field/merge_field_prepared.h"
#include "content/mutants/mutant_art.h"
#include "content/mutants/mutant_sheet.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"

namespace vx {

namespace {

using content::AtlasBuilder;
using SpriteMap = std::unordered_map<std::string, const Sprite*>;

constexpr Vec2 kCentrePivot{0.5f, 0.5f};

std::string FrameName(int level, content::Pose pose, int frame) {
  return MutantTemplateName(level) + "_" + content::PoseName(pose) + "_" + std::to_string(frame);
}

// The field's effects burst in the two sparks of the field art.
constexpr std::pair<content::EffectSprite, content::SparkShape> kSparks[] = {
    {content::EffectSprite::Glow, content::SparkShape::Glow}, {content::EffectSprite::Star, content::SparkShape::Star}};

std::string SparkName(content::EffectSprite sprite) {
  return sprite == content::EffectSprite::Star ? "Spark_star" : "Spark_glow";
}

// ---- drawing -------------------------------------------------------------------------------------

void DrawMutants(const content::MutantSheet& sheet, AtlasBuilder& atlas) {
  const Vec2 size{sheet.spriteSize, sheet.spriteSize};
  for (const content::MutantEntry& m : sheet.mutants)
    for (const content::SequenceEntry& seq : sheet.sequences)
      for (int f = 0; f < seq.frames; ++f) {
        const content::CreaturePose pose = sheet.poses.At(seq.pose, f, seq.frames);
        atlas.Add(FrameName(m.level, seq.pose, f), content::DrawMutantFrame(m, pose, sheet.cellPixels, sheet.pivot),
                  size, sheet.pivot);
      }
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
  for (const auto& [sprite, shape] : kSparks)
    atlas.Add(SparkName(sprite), content::DrawSpark(shape, 32), {sheet.sparkSize, sheet.sparkSize}, kCentrePivot);
  atlas.Add(sheet.backdrop.name, content::DrawBackdrop(sheet.backdrop), sheet.backdrop.size, kCentrePivot);
}

// ---- templates -----------------------------------------------------------------------------------

SpriteRenderer& AddRenderer(ObjectRef object, const Sprite* sprite, const std::string& layer,
                            Color color = Color::White()) {
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingLayerName = layer;
  sr.color = color;
  return sr;
}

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

ObjectRef BuildMutant(Scene& scene, const content::MutantSheet& sheet, const content::MutantEntry& m,
                      const SpriteMap& sprites, const std::unordered_map<std::string, ObjectRef>& bullets) {
  const ObjectRef mutant = scene.CreateTemplate(MutantTemplateName(m.level));
  AddRenderer(mutant, nullptr, "Mutants");
  auto& clip = mutant.AddComponent<ClipPlayer>();
  clip.clip = MutantClip(sheet, m.level, sprites);
  clip.SetSequence("stay");  // also puts the first frame into the renderer

  const ObjectRef fire = scene.CreateObject("FirePosition", mutant);
  const Vec2 mouth = content::MutantMouth(m.shape) * sheet.spriteSize;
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
  return mutant;
}

ObjectRef BuildTile(Scene& scene, const content::TileEntry& t, const SpriteMap& sprites, int order) {
  const ObjectRef tile = scene.CreateTemplate(t.name);
  auto& sr = AddRenderer(tile, sprites.at("Tile_" + t.name), "Field", t.col);
  sr.sortingOrder = order;
  auto& place = tile.AddComponent<PlaceObj>();
  place.col = t.col;
  place.selectedCol = t.selectedCol;
  place.stunCol = t.stunCol;
  place.sr = &sr;
  return tile;
}

ObjectRef BuildEffect(Scene& scene, const content::BurstEffect& e, const SpriteMap& sprites) {
  const auto spark = [&](content::EffectSprite sprite) { return sprites.at(SparkName(sprite)); };
  return content::BuildBurstTemplate(scene, e, spark, "Effects", content::BurstRelease::ToPool);
}

}  // namespace

std::string MutantTemplateName(int level) {
  char name[24];
  std::snprintf(name, sizeof name, "Mutant%02d", level);
  return name;
}

std::shared_ptr<const MergeFieldContent> PrepareMergeFieldContent(const std::string& assetsDir,
                                                                  const std::string& artCacheDir) {
  auto prepared = std::make_shared<MergeFieldContent>();
  // Both files are read and checked before anything is drawn.
  const std::string mutantsFile = assetsDir + "/scene/mutants.json";
  const std::string fieldFile = assetsDir + "/scene/field.json";
  prepared->mutants = content::ReadMutantSheet(mutantsFile);
  prepared->field = content::ReadFieldSheet(fieldFile);
  const content::AtlasCacheSlot slot{artCacheDir, "merge_field", {mutantsFile, fieldFile}};
  prepared->atlas = content::PrepareContentAtlas(slot, [&] {
    AtlasBuilder atlas;
    DrawMutants(prepared->mutants, atlas);
    DrawField(prepared->field, atlas);
    return atlas.Pack();
  }, prepared->origin);
  return prepared;
}

void InstallMergeFieldContent(Engine& engine, Game& game, const MergeFieldContent& prepared) {
  const content::MutantSheet& mutants = prepared.mutants;
  const content::FieldSheet& field = prepared.field;
  const SpriteMap sprites =
      content::InstallContentAtlas(engine, prepared.atlas, prepared.origin, "merge_field_atlas", "content");

  engine.Layers() = SortingLayers(field.layers);
  Scene& scene = engine.GetScene();

  std::unordered_map<std::string, ObjectRef> bullets;
  for (const content::BulletEntry& b : mutants.bullets) {
    const ObjectRef bullet = scene.CreateTemplate("Bullet_" + b.name);
    AddRenderer(bullet, sprites.at("Bullet_" + b.name), "Effects");
    // Each projectile lands with the impact family of its own name.
    bullet.AddComponent<SimpleBullet>().impactType = b.name;
    bullets[b.name] = bullet;
  }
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

void LoadMergeFieldContent(Engine& engine, Game& game, const std::string& assetsDir) {
  InstallMergeFieldContent(engine, game, *PrepareMergeFieldContent(assetsDir));
}

}  // namespace vx

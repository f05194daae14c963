/*
 * Draws the merge field's pictures in code, packs them into one atlas and builds from them the
 * templates that Game uses. LoadMergeFieldContent runs the steps in order: read both sheets, queue
 * the pictures, finish the atlas, then build bullets, mutants, tiles, effects and the backdrop.
 * Drawing and building meet only through sprite names, so a name made in DrawMutants or DrawField
 * must match the one its builder looks up. Those lookups use at(), which throws std::out_of_range
 * when a name is missing.
 */
#include "content/content.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "content/atlas_builder.h"
#include "content/bullet_art.h"
#include "content/field_art.h"
#include "content/field_sheet.h"
#include "content/mutant_art.h"
#include "content/mutant_sheet.h"
#include "content/replay_particles_on_enable.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"
#include "pool/return_to_pool_with_delay.h"

namespace vx {

namespace {

using content::AtlasBuilder;
using SpriteMap = std::unordered_map<std::string, const Sprite*>;

constexpr Vec2 kCentrePivot{0.5f, 0.5f};

// DrawMutants stores each frame under this key and MutantClip finds it again by the same one, so
// both must go through this function. Level 3, frame 0 gives "Mutant03_", the pose name, then
// "_0".
std::string FrameName(int level, content::Pose pose, int frame) {
  return MutantTemplateName(level) + "_" + content::PoseName(pose) + "_" + std::to_string(frame);
}

// Any shape but Star gets the glow name, so a further shape would need its own name here to keep
// its picture apart from the glow's.
std::string SparkName(content::SparkShape shape) {
  return shape == content::SparkShape::Star ? "Spark_star" : "Spark_glow";
}

// ---- drawing -------------------------------------------------------------------------------------

void DrawMutants(const content::MutantSheet& sheet, AtlasBuilder& atlas) {
  // All frames share one size and pivot, so a mutant keeps its place and scale when the pose
  // changes.
  const Vec2 size{sheet.spriteSize, sheet.spriteSize};
  for (const content::MutantSpec& m : sheet.mutants)
    for (const content::SequenceSpec& seq : sheet.sequences)
      for (int f = 0; f < seq.frames; ++f)
        atlas.Add(FrameName(m.level, seq.pose, f),
                  content::DrawMutantFrame(m, seq.pose, f, seq.frames, sheet.cellPixels, sheet.pivot), size, sheet.pivot);
  for (const content::BulletSpec& b : sheet.bullets)
    atlas.Add("Bullet_" + b.name, content::DrawBullet(b, sheet.bulletPixels), {sheet.bulletSize, sheet.bulletSize},
              kCentrePivot);
}

// Floor and corner tiles share the "Tile_" prefix, so a name must not occur in both lists: the
// corner's sprite would replace the floor's in the map.
void DrawField(const content::FieldSheet& sheet, AtlasBuilder& atlas) {
  for (const content::TileSpec& t : sheet.tiles)
    atlas.Add("Tile_" + t.name, content::DrawFloorTile(t.style, sheet.tilePixels), {sheet.tileSize, sheet.tileSize},
              kCentrePivot);
  for (const content::TileSpec& t : sheet.corners)
    atlas.Add("Tile_" + t.name, content::DrawCornerTile(t.style, sheet.cornerPixels),
              {sheet.cornerSize, sheet.cornerSize}, kCentrePivot);
  for (content::SparkShape shape : {content::SparkShape::Glow, content::SparkShape::Star})
    atlas.Add(SparkName(shape), content::DrawSpark(shape, 32), {sheet.sparkSize, sheet.sparkSize}, kCentrePivot);
  atlas.Add(sheet.backdrop.name, content::DrawBackdrop(sheet.backdrop), sheet.backdrop.size, kCentrePivot);
}

// ---- templates -----------------------------------------------------------------------------------

SpriteRenderer& AddRenderer(ObjectRef object, const Sprite* sprite, const std::string& layer, Color color = Color::White()) {
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingLayerName = layer;
  sr.color = color;
  return sr;
}

// Builds one level's clip with a sequence per pose, its frames in playing order. The clip is const
// behind a shared_ptr, so its holders can share one list of frames.
std::shared_ptr<const AnimationClip> MutantClip(const content::MutantSheet& sheet, int level, const SpriteMap& sprites) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = MutantTemplateName(level);
  for (const content::SequenceSpec& seq : sheet.sequences) {
    ClipSequence sequence{content::PoseName(seq.pose), {}, seq.fps, seq.loop};
    for (int f = 0; f < seq.frames; ++f) sequence.frames.push_back(sprites.at(FrameName(level, seq.pose, f)));
    clip->sequences.push_back(std::move(sequence));
  }
  return clip;
}

// Expects the bullet templates to exist already, since the controller stores a handle to the one
// its spec names.
ObjectRef BuildMutant(Scene& scene, const content::MutantSheet& sheet, const content::MutantSpec& m,
                      const SpriteMap& sprites, const std::unordered_map<std::string, ObjectRef>& bullets) {
  const ObjectRef mutant = scene.CreateTemplate(MutantTemplateName(m.level));
  // The renderer starts without a sprite, but it has to exist before SetSequence below hands it
  // the first frame.
  AddRenderer(mutant, nullptr, "Mutants");
  auto& clip = mutant.AddComponent<ClipPlayer>();
  clip.clip = MutantClip(sheet, m.level, sprites);
  clip.SetSequence("stay");  // also puts the first frame into the renderer

  const ObjectRef fire = scene.CreateObject("FirePosition", mutant);
  // The mouth position is in fractions of the sprite, so it scales with the sprite size: 0.25 on a
  // sprite 2 units wide becomes 0.5 units.
  const Vec2 mouth = content::MutantMouth(m.shape) * sheet.spriteSize;
  fire.SetLocalPosition({mouth.x, mouth.y, 0});

  auto& controller = mutant.AddComponent<CharController>();
  controller.lvl = m.level;
  controller.basicType = content::ShapeName(m.shape);
  // An unknown bullet name in the sheet throws here and stops the load.
  controller.bullet = bullets.at(m.bullet);
  controller.animClip = &clip;
  controller.firePosition = fire;

  auto& collider = mutant.AddComponent<BoxCollider2D>();
  collider.size = sheet.colliderSize;
  collider.offset = sheet.colliderOffset;
  return mutant;
}

// The template carries the plain tile name, while its sprite is found under the prefixed one.
ObjectRef BuildTile(Scene& scene, const content::TileSpec& t, const SpriteMap& sprites, int order) {
  const ObjectRef tile = scene.CreateTemplate(t.name);
  auto& sr = AddRenderer(tile, sprites.at("Tile_" + t.name), "Field", t.col);
  sr.sortingOrder = order;
  auto& place = tile.AddComponent<PlaceObj>();
  place.col = t.col;
  place.selectedCol = t.selectedCol;
  place.stunCol = t.stunCol;
  // Stores the address of the renderer added above, so that component must stay where it is while
  // others are added to the tile.
  place.sr = &sr;
  return tile;
}

// Each particle system gets its own child; the root holds only what replays the effect and returns
// it to its pool.
ObjectRef BuildEffect(Scene& scene, const content::EffectSpec& e, const SpriteMap& sprites) {
  const ObjectRef effect = scene.CreateTemplate(e.name);
  for (std::size_t i = 0; i < e.systems.size(); ++i) {
    const content::ParticleSpec& p = e.systems[i];
    const ObjectRef holder = scene.CreateObject("Particles" + std::to_string(i), effect);
    auto& ps = holder.AddComponent<ParticleSystem>();
    ps.sprite = sprites.at(SparkName(p.sprite));
    ps.sortingLayerName = "Effects";
    ps.sortingOrder = int(i);
    ps.loop = false;
    ps.playOnAwake = true;
    ps.emissionRate = 0;
    ps.burstCount = p.burst;
    // The burst is the only emission, so the cap equals its count and no particle of it is
    // dropped.
    ps.maxParticles = p.burst;
    ps.duration = p.lifetime;
    ps.lifetime = p.lifetime;
    ps.startSpeedMin = p.speed.x, ps.startSpeedMax = p.speed.y;
    ps.startSizeMin = p.size.x, ps.startSizeMax = p.size.y;
    // Start rotation and spread are fixed at a full turn here, so these effects burst evenly in
    // all directions.
    ps.startRotationMin = 0, ps.startRotationMax = 360;
    ps.rotationSpeed = p.rotationSpeed;
    ps.endSizeFactor = p.endSize;
    ps.startColor = p.startColor;
    ps.endColor = p.endColor;
    ps.gravity = p.gravity;
    ps.spreadDegrees = 360;
  }
  effect.AddComponent<content::ReplayParticlesOnEnable>();
  effect.AddComponent<ReturnToPoolWithDelay>().returnToPoolIn = e.returnToPoolIn;
  return effect;
}

}  // namespace

std::string MutantTemplateName(int level) {
  char name[24];
  // Pads to two digits, so 7 gives "Mutant07" and 12 gives "Mutant12"; 100 simply grows to
  // "Mutant100". The buffer has room for any 32-bit level, sign included.
  std::snprintf(name, sizeof name, "Mutant%02d", level);
  return name;
}

void LoadMergeFieldContent(Engine& engine, Game& game, const std::string& assetsDir) {
  // Both files are read and checked before anything is drawn or built.
  const content::MutantSheet mutants = content::ReadMutantSheet(assetsDir + "/scene/mutants.json");
  const content::FieldSheet field = content::ReadFieldSheet(assetsDir + "/scene/field.json");

  // The time logged below covers drawing, packing and registering, but not reading the sheets or
  // building templates.
  const auto start = std::chrono::steady_clock::now();
  AtlasBuilder atlas;
  DrawMutants(mutants, atlas);
  DrawField(field, atlas);
  const SpriteMap sprites = atlas.Finish(engine.Textures(), engine.Sprites(), "merge_field_atlas");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  engine.GetLog().Info("content: drew " + std::to_string(sprites.size()) + " pictures into " +
                       std::to_string(atlas.LastPageCount()) + " atlas pages in " +
                       std::to_string(static_cast<long>(ms)) + " ms");

  // The list of layers comes from the field sheet, while the builders below name "Mutants",
  // "Field", "Effects" and "Background" as fixed strings.
  engine.Layers() = SortingLayers(field.layers);
  Scene& scene = engine.GetScene();

  // Bullets come first because BuildMutant looks them up by name.
  std::unordered_map<std::string, ObjectRef> bullets;
  for (const content::BulletSpec& b : mutants.bullets) {
    const ObjectRef bullet = scene.CreateTemplate("Bullet_" + b.name);
    AddRenderer(bullet, sprites.at("Bullet_" + b.name), "Effects");
    bullets[b.name] = bullet;
  }
  // Cleared first, so that loading again replaces the list instead of extending it. The templates
  // follow the order of the sheet, whatever their levels.
  game.monsters.clear();
  for (const content::MutantSpec& m : mutants.mutants)
    game.monsters.push_back(BuildMutant(scene, mutants, m, sprites, bullets));

  game.bgTiles.clear();
  for (const content::TileSpec& t : field.tiles) game.bgTiles.push_back(BuildTile(scene, t, sprites, 0));
  game.bgSmallTiles.clear();
  // Corner tiles share the "Field" layer with the floor tiles and take order 1 against the floor's
  // 0.
  for (const content::TileSpec& t : field.corners) game.bgSmallTiles.push_back(BuildTile(scene, t, sprites, 1));

  game.spawnEffect = BuildEffect(scene, field.spawn, sprites);
  game.startSpawnEffect = BuildEffect(scene, field.startSpawn, sprites);
  game.combineEffect = BuildEffect(scene, field.combine, sprites);

  game.bgStart = scene.CreateTemplate(field.backdrop.name);
  // The backdrop's sprite was queued under its plain name, without a prefix.
  AddRenderer(game.bgStart, sprites.at(field.backdrop.name), "Background");
  game.bgColor = field.bgColor;
}

}  // namespace vx

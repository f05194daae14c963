/*
 * Turns the enemy sheet into game content in two halves: preparing reads the sheet and gets its
 * pictures as a packed atlas, installing hands that atlas to the engine and builds the templates
 * the Game refers to. Sprite names join the halves. Drawing adds each picture under a name made
 * from the sheet, and installing looks the same name up again, so both sides must form names with
 * the same helpers. Installing runs in a fixed order: layers, then sprites, then the templates
 * that use them.
 */
#include "content/enemies/enemy_content.h"

#include <cmath>
#include <future>
#include <unordered_map>
#include <vector>

#include "content/enemies/boss_close_up.h"
#include "content/enemies/enemy_art.h"
#include "content/enemies/enemy_backdrop_art.h"
#include "content/enemies/enemy_frames.h"
#include "content/enemies/enemy_layers.h"
#include "content/enemies/enemy_roster_content.h"
#include "content/field/field_art.h"
#include "content/kit/content_atlas.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/parallel.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"

namespace vx {

namespace {

using content::AtlasBuilder;
using content::CreatureFrame;
using content::EnemyEntry;
using content::EnemySheet;
using SpriteMap = std::unordered_map<std::string, const Sprite*>;

constexpr Vec2 kCentrePivot{0.5f, 0.5f};
// Resolution of the drawn spark picture only; its size in the scene comes from the sheet's
// sparkSize.
constexpr int kSparkPixels = 32;
// The boss backdrop shares the intro's layer with the boss and must stay behind it.
constexpr int kBossBackdropOrder = -10;

// Shared by DrawScenery, which adds the pictures, and BuildFightEffect, which looks them up; a
// suffix changed here changes on both sides. Anything but Star counts as a glow.
std::string SparkName(const std::string& effect, content::SparkShape shape) {
  return effect + (shape == content::SparkShape::Star ? "_star" : "_glow");
}

// Every creature of the sheet with the frame it is drawn in.
template <class Visit>
void ForEachCreature(const EnemySheet& sheet, Visit visit) {
  // The visit order (families, mix, bosses) is also the order in which creatures enter the atlas.
  // The visitor gets references into the sheet, not copies, and DrawCreatures relies on that.
  for (const content::FamilyEntry& f : sheet.families)
    for (const EnemyEntry& m : f.minions) visit(m, sheet.minionFrame);
  for (const EnemyEntry& m : sheet.mix) visit(m, sheet.minionFrame);
  for (const content::BossEntry& b : sheet.bosses) visit(b.creature, sheet.bossFrame);
}

// ---- drawing -------------------------------------------------------------------------------------

// The creatures are drawn side by side and added in the sheet's order, so the packing is the same
// whichever finishes first.
void DrawCreatures(const EnemySheet& sheet, AtlasBuilder& atlas) {
  // Refers to the sheet's own entries, so the sheet must outlive the list and stay unchanged while
  // it is in use.
  struct Drawing {
    const EnemyEntry& creature;
    const CreatureFrame& frame;
    std::future<std::vector<Image>> pictures;
  };
  std::vector<Drawing> drawing;
  ForEachCreature(sheet, [&](const EnemyEntry& e, const CreatureFrame& frame) {
    // Capturing e and frame by reference binds to the sheet's objects, not to this visitor's
    // parameters, so the task may go on after the visitor has returned.
    drawing.push_back({e, frame, StartParallel([&sheet, &e, &frame] {
                         std::vector<Image> pictures;
                         content::ForEachDrawnFrame(sheet, [&](content::Pose, int, const content::CreaturePose& body) {
                           pictures.push_back(content::DrawEnemyFrame(e.look, body, frame));
                         });
                         return pictures;
                       })});
  });
  for (Drawing& d : drawing) {
    // Waits for this creature's task; an exception stored in the future is thrown again here.
    std::vector<Image> pictures = d.pictures.get();
    std::size_t next = 0;
    const Vec2 size{d.frame.spriteSize, d.frame.spriteSize};
    // The pictures carry no pose or frame of their own. This second walk must visit in the same
    // order as the walk in the task, so that the running index pairs them: if the first drawn pose
    // has 4 frames, pictures[4] is frame 0 of the next drawn pose.
    content::ForEachDrawnFrame(sheet, [&](content::Pose pose, int f, const content::CreaturePose&) {
      atlas.Add(content::CreatureFrameName(d.creature.name, pose, f), std::move(pictures[next++]), size, d.frame.pivot);
    });
  }
}

void DrawScenery(const EnemySheet& sheet, AtlasBuilder& atlas) {
  for (const content::LandscapeEntry& b : sheet.backgrounds)
    atlas.Add(b.name, content::DrawLandscape(b), b.size, kCentrePivot);
  atlas.Add(sheet.bossBg.name, content::DrawBossBackdrop(sheet.bossBg), sheet.bossBg.size, kCentrePivot);
  // Both shapes are added whether or not a particle system uses them, so the lookup by SparkName
  // finds either one.
  const float spark = sheet.bossFightEffect.sparkSize;
  for (content::SparkShape shape : {content::SparkShape::Glow, content::SparkShape::Star})
    atlas.Add(SparkName(sheet.bossFightEffect.name, shape), content::DrawSpark(shape, kSparkPixels), {spark, spark},
              kCentrePivot);
}

// ---- templates -----------------------------------------------------------------------------------

SpriteRenderer& AddRenderer(ObjectRef object, const Sprite* sprite, const std::string& layer) {
  // Returns the renderer so that a caller can set more on it, as the boss backdrop does with its
  // sorting order.
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingLayerName = layer;
  sr.color = Color::White();
  return sr;
}

// Builds minions and bosses alike; only the frame differs. The renderer is added before the clip
// player because choosing a sequence writes a sprite into it, which is why it can start with a
// null sprite.
ObjectRef BuildCreature(Scene& scene, const EnemySheet& sheet, const EnemyEntry& e, const CreatureFrame& frame,
                        const SpriteMap& sprites) {
  const ObjectRef creature = scene.CreateTemplate(e.name);
  AddRenderer(creature, nullptr, sheet.layers.enemies);
  auto& clip = creature.AddComponent<ClipPlayer>();
  // Pictures are found by the creature's template name, which for a boss is not its roster name. A
  // name absent from the map makes at() throw.
  clip.clip = content::CreatureClip(sheet, e.name, [&](content::Pose pose, int f) {
    return sprites.at(content::CreatureFrameName(e.name, pose, f));
  });
  clip.SetSequence("stay");  // also puts the first frame into the renderer

  auto& controller = creature.AddComponent<CharController>();
  controller.lvl = e.lvl;
  controller.basicType = e.family;
  controller.animClip = &clip;
  controller.moveY = e.moveY;

  auto& collider = creature.AddComponent<BoxCollider2D>();
  // The collider comes from the shared frame, so all minions have one size and all bosses another,
  // whatever their look.
  collider.size = frame.colliderSize;
  collider.offset = frame.colliderOffset;
  return creature;
}

// Makes one child object for each pairing of emitter and system, since every emitter runs all
// systems: 3 emitters and 2 systems give 6 children, Emitter0_0 to Emitter2_1.
ObjectRef BuildFightEffect(Scene& scene, const EnemySheet& sheet, const SpriteMap& sprites) {
  const content::FightEffectEntry& e = sheet.bossFightEffect;
  const ObjectRef effect = scene.CreateTemplate(e.name);
  for (std::size_t i = 0; i < e.emitters.size(); ++i)
    for (std::size_t k = 0; k < e.systems.size(); ++k) {
      const content::FightParticles& p = e.systems[k];
      const ObjectRef holder = scene.CreateObject("Emitter" + std::to_string(i) + "_" + std::to_string(k), effect);
      holder.SetLocalPosition({e.emitters[i].x, e.emitters[i].y, 0});
      auto& ps = holder.AddComponent<ParticleSystem>();
      ps.sprite = sprites.at(SparkName(e.name, p.sprite));
      ps.sortingLayerName = sheet.layers.effects;
      // The order follows the system and not the emitter, so a system listed later has the higher
      // order at every emitter.
      ps.sortingOrder = int(k);
      ps.loop = true;
      ps.playOnAwake = true;
      ps.duration = 1;
      ps.emissionRate = p.rate;
      // About rate times lifetime particles are alive at once in steady emission; rounding up and
      // adding 4 leaves headroom. A rate of 10 with a lifetime of 0.75 gives 8 + 4 = 12.
      ps.maxParticles = int(std::ceil(p.rate * p.lifetime)) + 4;
      ps.lifetime = p.lifetime;
      ps.startSpeedMin = p.speed.x, ps.startSpeedMax = p.speed.y;
      ps.startSizeMin = p.size.x, ps.startSizeMax = p.size.y;
      ps.startRotationMin = 0, ps.startRotationMax = 360;
      ps.rotationSpeed = p.rotationSpeed;
      ps.endSizeFactor = p.endSize;
      ps.startColor = p.startColor;
      ps.endColor = p.endColor;
      ps.gravity = p.gravity;
      ps.directionDegrees = p.direction;
      ps.spreadDegrees = p.spread;
    }
  return effect;
}

// The separator goes in front of a name once there is text, so none trails at the end; an empty
// list gives empty text.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

std::shared_ptr<const EnemyRosterContent> PrepareEnemyContent(const std::string& assetsDir,
                                                              const std::string& artCacheDir) {
  auto prepared = std::make_shared<EnemyRosterContent>();
  prepared->file = assetsDir + "/scene/enemies.json";
  prepared->sheet = content::ReadEnemySheet(prepared->file);
  // The sheet has been read and checked by now, so malformed data throws even when the pictures
  // could come from the cache.
  prepared->atlas = content::PrepareContentAtlas({artCacheDir, "enemies", {prepared->file}}, [&] {
    AtlasBuilder atlas;
    DrawCreatures(prepared->sheet, atlas);
    DrawScenery(prepared->sheet, atlas);
    return atlas.Pack();
  }, prepared->origin);
  return prepared;
}

void InstallEnemyContent(Engine& engine, Game& game, const EnemyRosterContent& prepared) {
  const EnemySheet& sheet = prepared.sheet;
  // The layers are checked before anything is installed, so a contradiction leaves the engine as it was.
  const auto layers = content::MergeSortingLayers(engine.Layers().Names(), sheet.layers.order);
  if (!layers)
    throw ContentError(prepared.file + ": sortingLayers: order (" + JoinNames(sheet.layers.order) +
                       ") contradicts the layers already set (" + JoinNames(engine.Layers().Names()) + ")");
  engine.Layers() = SortingLayers(*layers);

  const SpriteMap sprites =
      content::InstallContentAtlas(engine, prepared.atlas, prepared.origin, "enemy_atlas", "enemy content");
  Scene& scene = engine.GetScene();

  // The lists are cleared and refilled, so installing again replaces the roster instead of adding
  // to it. Families keep the sheet's order and the mix group comes last.
  game.minions.clear();
  for (const content::FamilyEntry& f : sheet.families) {
    EnemiesArray group{f.name, {}, {}};
    for (const EnemyEntry& m : f.minions)
      group.minions.push_back(BuildCreature(scene, sheet, m, sheet.minionFrame, sprites));
    game.minions.push_back(std::move(group));
  }
  EnemiesArray mix{content::kMixGroup, {}, {}};
  for (const EnemyEntry& m : sheet.mix)
    mix.minions.push_back(BuildCreature(scene, sheet, m, sheet.minionFrame, sprites));
  game.minions.push_back(std::move(mix));

  // ReadBosses returns the bosses in level order, so index 0 holds the boss of level 1.
  game.enemies.clear();
  for (const content::BossEntry& b : sheet.bosses)
    game.enemies.push_back({b.name, BuildCreature(scene, sheet, b.creature, sheet.bossFrame, sprites), {}});

  game.bgs.clear();
  for (const content::LandscapeEntry& b : sheet.backgrounds) {
    const ObjectRef bg = scene.CreateTemplate(b.name);
    AddRenderer(bg, sprites.at(b.name), sheet.layers.backgrounds);
    game.bgs.push_back(bg);
  }
  game.bossBg = scene.CreateTemplate(sheet.bossBg.name);
  AddRenderer(game.bossBg, sprites.at(sheet.bossBg.name), sheet.layers.bossBg).sortingOrder = kBossBackdropOrder;
  game.bossFightEffect = BuildFightEffect(scene, sheet, sprites);
  game.enemyDamageColor = sheet.enemyDamageColor;
  // A game on an object of the scene (not a bare record of the content's tests) keeps its bosses sharp.
  const ObjectRef self = game.GetGameObject();
  // The component gets its own copy of the sheet and does not depend on how long prepared lives.
  // Checking for an existing one keeps a repeated install from adding a second.
  if (self.Alive() && !self.GetComponent<BossCloseUp>())
    self.AddComponent<BossCloseUp>().sheet = std::make_shared<const EnemySheet>(sheet);
}

// Passes no cache folder. The temporary shared pointer lives until the end of the statement, so
// the prepared content outlasts the install.
void LoadEnemyContent(Engine& engine, Game& game, const std::string& assetsDir) {
  InstallEnemyContent(engine, game, *PrepareEnemyContent(assetsDir));
}

}  // namespace vx

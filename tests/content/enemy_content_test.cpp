// The enemy content built from the real assets: the roster (one boss per level, a group of
// regular enemies per family and the "mix" group), every creature complete, inactive and drawn
// so that it can be told apart, bosses outsizing their families and enemies outsizing mutants;
// the level backgrounds, the boss backdrop and the boss-fight effect; the sorting layers it adds;
// and broken scene data stopping the loader with a message that says where. The picture of the
// whole cast is written to /tmp/enemies.png (and the backdrops to /tmp/enemy_backdrops.png) for a
// person to judge.
#include "content/enemies/enemy_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "content/field/merge_field_content.h"
#include "content/enemies/enemy_layers.h"
#include "content/enemies/enemy_roster_content.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "content_fixture.h"
#include "scene_files.h"
#include "sprite_pixels.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Sequence names looked up in each creature's clip. Only "stay" and "attack" need pictures of
// their own; a later test requires the other three to reuse standing frames.
constexpr const char* kPoses[] = {"stay", "attack", "carry", "idle", "win"};

// Most expectations take their counts and names from this JSON, so new entries in the scene file
// are picked up without edits here. The broken cases near the end are the exception: they point at
// particular entries.
json EnemiesJson() { return SceneJson("enemies.json"); }

// The merge field and the enemies, loaded once.
using LoadedEnemies = LoadedOnField<EnemyRosterContent>;

// Built on first use and then shared by the tests that call it, because loading is done once per
// process. A test that adds objects to this scene must therefore destroy them before it ends, or
// they show up in later tests.
LoadedEnemies& Loaded() {
  static const std::unique_ptr<LoadedEnemies> loaded = LoadOnField(PrepareEnemyContent, InstallEnemyContent);
  return *loaded;
}

// Every regular enemy (families, then "mix") and every boss.
std::vector<ObjectRef> Cast(const Game& game) {
  // The order is fixed: family groups as listed, then the mix group, then bosses by level. The
  // picture test lays out its cells in this order, left to right and top to bottom.
  std::vector<ObjectRef> cast;
  for (const EnemiesArray& group : game.minions) cast.insert(cast.end(), group.minions.begin(), group.minions.end());
  for (const EnemiesArray& level : game.enemies) cast.push_back(level.boss);
  return cast;
}

// The pointer refers into game.minions, so it holds only while that vector is unchanged. An
// unknown name gives null, which callers check before use.
const EnemiesArray* GroupNamed(const Game& game, const std::string& name) {
  for (const EnemiesArray& group : game.minions)
    if (group.name == name) return &group;
  return nullptr;
}

// The height in world units (at scale 1) of the painted part of a sprite: rows with any pixel
// more than half opaque.
float PaintedHeight(const TextureStore& textures, const Sprite& sprite) {
  // The two bounds start crossed, top at the cell height and bottom at -1. A sprite with no pixel
  // above alpha 128 leaves them crossed, and the result is 0 instead of a nonsense height.
  const Cell cell = CellOf(textures, sprite);
  int top = cell.h, bottom = -1;
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x)
      if (cell.At(x, y)[3] > 128) {
        // One painted pixel is enough to count the row, so the break ends the scan across it and
        // the outer loop goes on with the next row.
        top = std::min(top, y), bottom = std::max(bottom, y);
        break;
      }
  // Rows are counted inclusively, hence the + 1. With a cell 100 pixels high, a sprite 2 units
  // high and paint from row 20 to row 79, this gives 60 / 100 x 2 = 1.2 units.
  return bottom < top ? 0 : float(bottom - top + 1) / float(cell.h) * sprite.size.y;
}

// Gives null when the clip has no "stay" sequence or that sequence is empty. The creature itself
// must have a ClipPlayer with a clip, since both are followed without a check.
const Sprite* StaySprite(ObjectRef creature) {
  const ClipSequence* stay = creature.GetComponent<ClipPlayer>()->clip->Find("stay");
  return stay && !stay->frames.empty() ? stay->frames.front() : nullptr;
}

TEST(EnemyRoster, OneBossPerLevelAndAGroupPerFamilyPlusMix) {
  const Game& game = Loaded().game;
  const json data = EnemiesJson();
  ASSERT_EQ(game.enemies.size(), data["bosses"].size());
  // The extra group is "mix", which comes after the families. That is why the loop below can match
  // groups to family entries by index and the mix group can be taken with back().
  ASSERT_EQ(game.minions.size(), data["families"].size() + 1);
  EXPECT_GE(game.enemies.size(), data["families"].size()) << "every family has a boss level";
  for (std::size_t i = 0; i < data["families"].size(); ++i) {
    SCOPED_TRACE(game.minions[i].name);
    EXPECT_EQ(game.minions[i].name, data["families"][i]["name"]);
    EXPECT_FALSE(game.minions[i].boss.Alive()) << "a group of regular enemies has no boss";
    ASSERT_EQ(game.minions[i].minions.size(), data["families"][i]["minions"].size());
    EXPECT_GE(game.minions[i].minions.size(), 3u) << "level 1 fights three regular enemies of one family";
  }
  const EnemiesArray& mix = game.minions.back();
  EXPECT_EQ(mix.name, "mix");
  EXPECT_EQ(mix.minions.size(), data["mix"].size());
  EXPECT_FALSE(mix.minions.empty());

  std::set<std::string> names;
  for (std::size_t i = 0; i < game.enemies.size(); ++i) {
    const EnemiesArray& level = game.enemies[i];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_TRUE(names.insert(level.name).second) << "the boss name " << level.name << " picks its display text";
    EXPECT_TRUE(level.minions.empty());
    ASSERT_TRUE(level.boss.Alive());
    const CharController* cc = level.boss.GetComponent<CharController>();
    ASSERT_NE(cc, nullptr);
    // Levels count from 1 while the vector counts from 0, so the boss at index 0 must carry level
    // 1.
    EXPECT_EQ(cc->lvl, int(i) + 1);
    // Ruled out separately because GroupNamed would find the mix group under that name, and the
    // family check that follows would then pass.
    EXPECT_NE(cc->basicType, "mix");
    const EnemiesArray* family = GroupNamed(game, cc->basicType);
    ASSERT_NE(family, nullptr) << "the boss's family " << cc->basicType << " has regular enemies";
    EXPECT_FALSE(family->minions.empty());
  }
  // The first levels bring each family in turn, so the extra enemies of a later level of a family
  // include its earlier bosses.
  std::set<std::string> firstRound;
  // A set keeps each family once, so a family that returned too early would leave the set smaller
  // than the number of families.
  for (std::size_t i = 0; i < data["families"].size(); ++i)
    firstRound.insert(game.enemies[i].boss.GetComponent<CharController>()->basicType);
  EXPECT_EQ(firstRound.size(), data["families"].size());
}

TEST(EnemyRoster, EveryCreatureIsAnInactiveTemplateWiredForPlay) {
  LoadedEnemies& loaded = Loaded();
  const json data = EnemiesJson();
  // Each creature is paired with a pointer to its JSON entry, so data has to stay alive and
  // unmodified until the loops are done. The pairing by index also requires the loader to keep the
  // file's order, with the bosses listed by level.
  std::vector<std::pair<ObjectRef, const json*>> cast;
  for (std::size_t f = 0; f < data["families"].size(); ++f)
    for (std::size_t m = 0; m < data["families"][f]["minions"].size(); ++m)
      cast.push_back({loaded.game.minions[f].minions[m], &data["families"][f]["minions"][m]});
  for (std::size_t m = 0; m < data["mix"].size(); ++m)
    cast.push_back({loaded.game.minions.back().minions[m], &data["mix"][m]});
  for (std::size_t b = 0; b < data["bosses"].size(); ++b)
    cast.push_back({loaded.game.enemies[b].boss, &data["bosses"][b]});

  // One set spans families, mix and bosses, so a regular enemy may not share a template name with
  // a boss either.
  std::set<std::string> templateNames;
  for (const auto& [creature, entry] : cast) {
    SCOPED_TRACE(creature.Name());
    ASSERT_TRUE(creature.Alive());
    EXPECT_TRUE(templateNames.insert(creature.Name()).second);
    // The optional "template" field takes precedence over "name". It lets an entry have an object
    // name that differs from its name in the data: the broken cases below use "BossCapKing" as a
    // template name and "capKing" as a boss name.
    EXPECT_EQ(creature.Name(), entry->contains("template") ? (*entry)["template"] : (*entry)["name"]);
    EXPECT_FALSE(creature.ActiveInHierarchy()) << "templates never run";
    EXPECT_TRUE(creature.IsChildOf(loaded.engine.GetScene().TemplateHolder()));
    const auto* sr = creature.GetComponent<SpriteRenderer>();
    const auto* clip = creature.GetComponent<ClipPlayer>();
    const auto* cc = creature.GetComponent<CharController>();
    const auto* collider = creature.GetComponent<BoxCollider2D>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(cc, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(sr->sortingLayerName, "Enemies");
    // Compares pointers, so a second sprite with the same picture would not pass.
    EXPECT_EQ(sr->sprite, StaySprite(creature)) << "shows its first standing frame before it ever runs";
    EXPECT_EQ(clip->CurrentSequence(), "stay");
    for (const char* pose : kPoses) {
      const ClipSequence* seq = clip->clip->Find(pose);
      ASSERT_NE(seq, nullptr) << pose;
      EXPECT_FALSE(seq->frames.empty()) << pose;
      for (const Sprite* s : seq->frames) EXPECT_NE(s, nullptr) << pose;
    }
    EXPECT_EQ(cc->animClip, clip) << "the clip player of the creature itself";
    EXPECT_FALSE(cc->touchable);
    // Other tests run frames on this same engine, and a template must still not have started after
    // them, whatever order the tests run in.
    EXPECT_FALSE(cc->HasStarted());
    EXPECT_FLOAT_EQ(cc->moveY, (*entry)["moveY"].get<float>());
    EXPECT_GT(collider->size.x, 1);
    EXPECT_GT(collider->offset.y, 0) << "the collider covers the body above the feet";
  }
  // Only the family groups are checked, by stopping at the number of families. The mix group at
  // the end is not held to a matching basicType.
  for (std::size_t f = 0; f < data["families"].size(); ++f)
    for (const ObjectRef& m : loaded.game.minions[f].minions)
      EXPECT_EQ(m.GetComponent<CharController>()->basicType, loaded.game.minions[f].name) << m.Name();
}

TEST(EnemyRoster, AttacksMoveAndThePosesNeverShownBorrowTheStandingFrames) {
  LoadedEnemies& loaded = Loaded();
  for (const ObjectRef& creature : Cast(loaded.game)) {
    SCOPED_TRACE(creature.Name());
    const AnimationClip& clip = *creature.GetComponent<ClipPlayer>()->clip;
    const ClipSequence& stay = *clip.Find("stay");
    const ClipSequence& attack = *clip.Find("attack");
    ASSERT_GE(stay.frames.size(), 2u) << "standing breathes";
    ASSERT_GE(attack.frames.size(), 2u);
    EXPECT_FALSE(attack.loop) << "an attack plays once and the controller returns to stay";
    // Every attack frame is measured against the first standing frame, not against its neighbours.
    // The limit is a third of the one used between two creatures (0.004 against 0.012), as a
    // changed pose of one body alters less of the picture than another body does.
    for (const Sprite* a : attack.frames)
      EXPECT_GT(
          Difference(ThumbnailOf(loaded.engine.Textures(), *a), ThumbnailOf(loaded.engine.Textures(), *stay.frames[0])),
          0.004f)
          << a->name << " looks like standing";
    // Enemies are never carried, stunned or cheering in play: those sequences show standing frames.
    for (const char* pose : {"carry", "idle", "win"})
      for (const Sprite* s : clip.Find(pose)->frames)
        EXPECT_NE(std::find(stay.frames.begin(), stay.frames.end(), s), stay.frames.end()) << pose;
  }
}

// The strongest alpha on the ring of pixels just inside a sprite's edge (the outermost ring is
// never painted): a creature that reaches it is cut off by its frame.
int EdgeAlpha(const TextureStore& textures, const Sprite& sprite) {
  // Reads columns 1 and w - 2 and rows 1 and h - 2. In a cell 128 pixels wide those columns are 1
  // and 126, while 0 and 127 are left out.
  const Cell cell = CellOf(textures, sprite);
  int strongest = 0;
  const auto at = [&](int x, int y) { return int(cell.At(x, y)[3]); };
  for (int i = 1; i < cell.w - 1; ++i) strongest = std::max({strongest, at(i, 1), at(i, cell.h - 2)});
  for (int i = 1; i < cell.h - 1; ++i) strongest = std::max({strongest, at(1, i), at(cell.w - 2, i)});
  return strongest;
}

// Looks at the frames of every sequence, since an attack can reach further than the standing pose.
// The limit of 48 out of 255, about 19% alpha, leaves room for soft edges and faint glow.
TEST(EnemyRoster, NoFrameCutsItsCreatureOff) {
  LoadedEnemies& loaded = Loaded();
  for (const ObjectRef& creature : Cast(loaded.game))
    for (const ClipSequence& seq : creature.GetComponent<ClipPlayer>()->clip->sequences)
      for (const Sprite* frame : seq.frames) EXPECT_LT(EdgeAlpha(loaded.engine.Textures(), *frame), 48) << frame->name;
}

TEST(EnemyRoster, EveryCreatureLooksDifferentFromEveryOther) {
  LoadedEnemies& loaded = Loaded();
  const std::vector<ObjectRef> cast = Cast(loaded.game);
  std::vector<Thumbnail> looks;
  // Thumbnails are made once per creature before the comparison, because the loops below visit
  // every pair and would otherwise rebuild each one many times.
  for (const ObjectRef& c : cast) looks.push_back(ThumbnailOf(loaded.engine.Textures(), *StaySprite(c)));
  for (std::size_t i = 0; i < cast.size(); ++i)
    for (std::size_t j = i + 1; j < cast.size(); ++j)
      EXPECT_GT(Difference(looks[i], looks[j]), 0.012f) << cast[i].Name() << " and " << cast[j].Name() << " look alike";
}

TEST(EnemyRoster, BossesOutsizeTheirFamilyAndEveryEnemyOutsizesEveryMutant) {
  LoadedEnemies& loaded = Loaded();
  const TextureStore& textures = loaded.engine.Textures();
  float tallestMutant = 0;
  for (const ObjectRef& m : loaded.game.monsters) {
    // The field shows a level at 0.8, 0.9 or 1 of full size by its place in its group of three.
    const int n = m.GetComponent<CharController>()->lvl;
    // Gives 0.8 for level 1, 0.9 for level 2, 1 for level 3 and 0.8 again for level 4. Multiples
    // of 3 need their own branch: their remainder is 0, and the formula would make them 0.7.
    const float k = n % 3 == 0 ? 1.0f : 1.0f - float(3 - n % 3) / 10.0f;
    tallestMutant = std::max(tallestMutant, k * PaintedHeight(textures, *StaySprite(m)));
  }
  // Mutants stand on the field at about a third of an enemy's scale (0.95 x 0.33 against 0.7).
  const float mutantOnField = tallestMutant * 0.95f * 0.33f / 0.7f;
  // The mutant's height has been converted to an enemy's unscaled units by a factor of about
  // 0.448. A mutant painted 2 units tall counts as 0.896, so every enemy must then be taller than
  // about 1.43.
  for (const ObjectRef& creature : Cast(loaded.game))
    EXPECT_GT(PaintedHeight(textures, *StaySprite(creature)), 1.6f * mutantOnField) << creature.Name();
  for (const EnemiesArray& level : loaded.game.enemies) {
    const ObjectRef boss = level.boss;
    const EnemiesArray* family = GroupNamed(loaded.game, boss.GetComponent<CharController>()->basicType);
    ASSERT_NE(family, nullptr);
    // A boss is compared only with the regular enemies of its own family. Beside one that is 2
    // units tall it must be taller than 2.3; enemies of other families and of the mix group may
    // come closer to its size.
    for (const ObjectRef& m : family->minions)
      EXPECT_GT(PaintedHeight(textures, *StaySprite(boss)), 1.15f * PaintedHeight(textures, *StaySprite(m)))
          << boss.Name() << " beside " << m.Name();
  }
}

TEST(EnemyScenery, BackgroundsBossBackdropAndDamageColour) {
  LoadedEnemies& loaded = Loaded();
  const Game& game = loaded.game;
  const json data = EnemiesJson();
  ASSERT_EQ(game.bgs.size(), data["backgrounds"].size());
  ASSERT_GE(game.bgs.size(), 3u);
  std::vector<Thumbnail> looks;
  for (const ObjectRef& bg : game.bgs) {
    SCOPED_TRACE(bg.Name());
    EXPECT_FALSE(bg.ActiveInHierarchy());
    const auto* sr = bg.GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sortingLayerName, "Background");
    ASSERT_NE(sr->sprite, nullptr);
    // Cloned 0.6 below the camera centre, it must cover the whole view of half height 10.
    EXPECT_GE(sr->sprite->size.y / 2 - 0.6f, 10);
    // Because of the 0.6 shift, the height check needs a sprite at least 21.2 units tall. The
    // width has no such shift, and 20 units cover a centred view up to square.
    EXPECT_GE(sr->sprite->size.x, 20);
    looks.push_back(ThumbnailOf(loaded.engine.Textures(), *sr->sprite));
  }
  for (std::size_t i = 0; i < looks.size(); ++i)
    for (std::size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GT(Difference(looks[i], looks[j]), 0.02f) << game.bgs[i].Name() << " and " << game.bgs[j].Name();

  ASSERT_TRUE(game.bossBg.Alive());
  EXPECT_FALSE(game.bossBg.ActiveInHierarchy());
  const auto* backdrop = game.bossBg.GetComponent<SpriteRenderer>();
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(backdrop->sprite, nullptr);
  EXPECT_EQ(backdrop->sortingLayerName, "Presentation");
  EXPECT_LT(backdrop->sortingOrder, game.enemies.front().boss.GetComponent<SpriteRenderer>()->sortingOrder)
      << "behind the boss it shares the intro's layer with";
  // The intro's camera (half height 4, turned by 20 degrees) never sees past its edges.
  EXPECT_GE(backdrop->sprite->size.x, 16);
  // A square view of half height 4 turned by 20 degrees reaches 4 x (0.940 + 0.342), about 5.13
  // units, from its centre to each side. A centred backdrop of 16 units extends 8 each way, which
  // leaves a margin.
  EXPECT_GE(backdrop->sprite->size.y, 16);

  // The hit flash washes the enemy toward white: no channel below 1 darkens a coloured enemy.
  const Color flash = game.enemyDamageColor;
  EXPECT_GE(std::min({flash.r, flash.g, flash.b}), 1.0f);
  // Plain white, with all channels at 1, passes the check above but would leave the enemy's colour
  // as it is. At least one channel has to exceed 1 for the hit to be visible.
  EXPECT_GT(std::max({flash.r, flash.g, flash.b}), 1.0f);
  EXPECT_EQ(flash.a, 1.0f);
}

TEST(EnemyScenery, TheBossFightEffectKeepsEmbersRisingOverTheField) {
  LoadedEnemies& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  const ObjectRef effectTemplate = loaded.game.bossFightEffect;
  ASSERT_TRUE(effectTemplate.Alive());
  EXPECT_FALSE(effectTemplate.ActiveInHierarchy());
  // The flag asks for components on inactive objects too, which is needed because the template is
  // inactive. The call on the running copy below does without it.
  const auto systems = effectTemplate.GetComponentsInChildren<ParticleSystem>(true);
  ASSERT_FALSE(systems.empty());
  for (const ParticleSystem* ps : systems) {
    EXPECT_TRUE(ps->loop) << "it lasts the whole fight";
    EXPECT_TRUE(ps->playOnAwake);
    EXPECT_GT(ps->emissionRate, 0);
    EXPECT_EQ(ps->sortingLayerName, "Effects");
    EXPECT_NE(ps->sprite, nullptr);
  }

  // Where the game puts it with a block of 2: over row 1 of the field.
  const Vec3 at{0, -3, -100};
  const ObjectRef effect = scene.Instantiate(effectTemplate, at, {});
  // Nothing here starts the emitters: the copy has to begin by itself through playOnAwake.
  for (int frame = 0; frame < 300; ++frame) loaded.engine.Frame(1.0 / 60);
  int alive = 0, risen = 0, overField = 0;
  for (const ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>())
    for (const Particle& p : ps->Particles()) {
      ++alive;
      // Measured from the emitter's own height, so the result does not depend on where the effect
      // is placed. Freshly emitted particles are still below the 0.5 mark, which is why the check
      // asks for three quarters and not for all.
      risen += p.position.y > ps->GetGameObject().Position().y + 0.5f;
      overField += std::fabs(p.position.x) < 5.5f;
    }
  // The counts are complete by now, so the particle systems are no longer needed. The extra frame
  // lets the scene finish the removal before another test uses it.
  scene.Destroy(effect);
  loaded.engine.Frame(1.0 / 60);
  EXPECT_GT(alive, 20) << "still emitting after five seconds";
  // Integer arithmetic: with 30 particles alive, 30 * 3 / 4 is 22, so at least 23 must have risen,
  // and 30 * 9 / 10 is 27, so at least 28 must be over the field.
  EXPECT_GT(risen, alive * 3 / 4);
  EXPECT_GT(overField, alive * 9 / 10);
}

TEST(EnemyLayers, TheEnemiesLayerGoesBetweenTheFieldAndTheMutants) {
  const std::vector<std::string>& layers = Loaded().engine.Layers().Names();
  // For a name that is not in the list this gives the list's size, one past the last index. The
  // assertion after it uses that to make sure the "Enemies" layer exists.
  const auto at = [&](const char* name) { return std::find(layers.begin(), layers.end(), name) - layers.begin(); };
  ASSERT_LT(at("Enemies"), std::ptrdiff_t(layers.size()));
  EXPECT_LT(at("Background"), at("Field"));
  EXPECT_LT(at("Field"), at("Enemies"));
  EXPECT_LT(at("Enemies"), at("Mutants"));
  EXPECT_LT(at("Mutants"), at("Effects"));
  EXPECT_LT(at("Effects"), at("Presentation"));
  EXPECT_EQ(std::set<std::string>(layers.begin(), layers.end()).size(), layers.size()) << "no layer twice";
}

TEST(EnemyLayers, MergeKeepsTheExistingOrderAndSlotsMissingLayersIn) {
  using Names = std::vector<std::string>;
  // An empty merged value means the two orders contradict each other and no merge is possible.
  struct Case {
    Names existing, wanted;
    std::optional<Names> merged;
  };
  // The expected results fit one rule: a missing layer goes directly after the layer before it in
  // the wanted list, or to the front if it has none. So X and Y land ahead of A, not next to B.
  // Layers present in both lists must come in the same relative order, which is why C before A is
  // refused.
  const Case cases[] = {
      {{"Default", "Field", "Mutants"},
       {"Field", "Enemies", "Mutants"},
       Names{"Default", "Field", "Enemies", "Mutants"}},
      {{"A", "B", "C"}, {"A", "C"}, Names{"A", "B", "C"}},
      {{"A", "B"}, {"X", "Y", "B"}, Names{"X", "Y", "A", "B"}},
      {{"A", "B"}, {"B", "Z"}, Names{"A", "B", "Z"}},
      {{"A", "B"}, {}, Names{"A", "B"}},
      {{"A", "B", "C"}, {"C", "A"}, std::nullopt},
      {{"Field", "Mutants"}, {"Mutants", "Enemies", "Field"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(content::MergeSortingLayers(c.existing, c.wanted), c.merged);
}

TEST(EnemyContent, OnePreparedCopyInstallsIntoEveryEngineAlike) {
  const EnemyRosterContent& prepared = *Loaded().prepared;
  std::vector<std::string> names[2];
  // Each pass uses a new backend, engine and game, declared so that the engine is destroyed before
  // the backend whose services it uses. No merge field is loaded first, so the enemies must also
  // install on an engine that has only its initial layers.
  for (auto& roster : names) {
    HeadlessBackend backend;
    Engine engine(backend.GetServices());
    Game game;
    const std::size_t texturesBefore = engine.Textures().Count();
    InstallEnemyContent(engine, game, prepared);
    // Installing must add one texture per atlas page and no others.
    EXPECT_EQ(engine.Textures().Count(), texturesBefore + prepared.atlas.pages.size());
    for (const ObjectRef& c : Cast(game)) roster.push_back(c.Name());
    const auto* sr = game.enemies.front().boss.GetComponent<SpriteRenderer>();
    ASSERT_NE(sr->sprite, nullptr);
    // The lookup by name must return the very same pointer. Sprites left over from the first
    // engine would fail here in the second pass.
    EXPECT_EQ(engine.Sprites().Find(sr->sprite->name), sr->sprite) << "sprites of this engine's own store";
  }
  EXPECT_EQ(names[0], names[1]);
  EXPECT_FALSE(names[0].empty());
}

// ---- the picture ---------------------------------------------------------------------------------

constexpr int kColumns = 6, kCellPixels = 216;
// With 216 pixels per cell this makes 40 pixels per world unit.
constexpr float kCellWorld = 5.4f;      // a boss at play scale fits one cell
constexpr float kPlayScale = 0.7f * 2;  // 0.7 x savedScale with a block of 2

TEST(EnemyPicture, TheWholeCastStandsInsideItsCells) {
  LoadedEnemies& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  const std::vector<ObjectRef> cast = Cast(loaded.game);
  // Rounds up so that a partly filled last row gets its space: 30 creatures need 5 rows, 31 need
  // 6.
  const int rows = (int(cast.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * kCellPixels, height = rows * kCellPixels;
  loaded.engine.SetScreenSize(width, height);
  ObjectRef cameraObject = scene.CreateObject("PictureCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  // The orthographic size is half the visible height. Six rows give 16.2, so 32.4 units fill 1296
  // pixels, again 40 per unit. World cells and pixel cells then coincide, which the pixel count
  // below relies on.
  camera.orthographicSize = float(rows) * kCellWorld / 2;
  camera.backgroundColor = loaded.game.bgColor;
  camera.SetPixelSize(width, height);

  std::vector<ObjectRef> placed;
  for (int i = 0; i < int(cast.size()); ++i) {
    const int row = i / kColumns, column = i % kColumns;
    // Centres the grid on the origin: column 0 lies at -2.5 x 5.4 = -13.5 and column 5 at 13.5.
    // The row is subtracted because world y points up while picture rows count downwards.
    const Vec2 centre{(float(column) - (kColumns - 1) * 0.5f) * kCellWorld,
                      ((float(rows) - 1) * 0.5f - float(row)) * kCellWorld};
    // Standing on the cell's floor as in play: mirrored, at play scale, raised by moveY.
    const float moveY = cast[i].GetComponent<CharController>()->moveY;
    // The floor is 0.45 of a cell below the centre, 2.43 units, which leaves 0.27 units free above
    // the cell's lower edge.
    ObjectRef creature = scene.Instantiate(cast[i], {centre.x, centre.y - kCellWorld * 0.45f + moveY, 0}, {});
    creature.SetLocalScale({-kPlayScale, kPlayScale, 0});
    placed.push_back(creature);
  }
  // Builds the list directly without running a frame, so no update can move or animate anything
  // between the two pictures that are compared.
  const auto render = [&] {
    RenderList list;
    loaded.engine.BuildRenderList(list);
    return SoftwareRasterizer().Render(list, loaded.engine.Textures(), nullptr);
  };
  // The same scene is drawn first without and then with the creatures. Whatever differs comes from
  // them, and the background colour and anything else in view cancel out.
  for (ObjectRef c : placed) c.GetComponent<SpriteRenderer>()->enabled = false;
  const Image empty = render();
  for (ObjectRef c : placed) c.GetComponent<SpriteRenderer>()->enabled = true;
  const Image picture = render();
  // Removal comes before the first ASSERT, which would leave the test early and strand the cast in
  // the shared scene.
  for (ObjectRef c : placed) scene.Destroy(c);
  scene.Destroy(cameraObject);
  loaded.engine.Frame(1.0 / 60);

  std::string error;
  // Written before the cells are judged, so the picture is there to look at even when a coverage
  // check fails.
  ASSERT_TRUE(WritePng(picture, "/tmp/enemies.png", &error)) << error;
  for (int i = 0; i < int(cast.size()); ++i) {
    const int row = i / kColumns, column = i % kColumns;
    int changed = 0;
    for (int y = row * kCellPixels; y < (row + 1) * kCellPixels; ++y)
      for (int x = column * kCellPixels; x < (column + 1) * kCellPixels; ++x) {
        const std::size_t p = (std::size_t(y) * width + std::size_t(x)) * 4;
        int diff = 0;
        // Adds up the differences of red, green and blue and leaves alpha out. A change of 8 in
        // each channel sums to 24 and is still ignored; 9 in each makes 27 and counts.
        for (int c = 0; c < 3; ++c) diff += std::abs(int(picture.rgba[p + c]) - int(empty.rgba[p + c]));
        changed += diff > 24;
      }
    // A cell has 46656 pixels, so a creature passes with roughly 5600 to 32660 of them changed.
    const float share = float(changed) / float(kCellPixels * kCellPixels);
    EXPECT_GT(share, 0.12f) << cast[i].Name() << " covers too little of its cell";
    EXPECT_LT(share, 0.7f) << cast[i].Name() << " overflows its cell";
  }
}

TEST(EnemyPicture, BackdropsSideBySide) {
  LoadedEnemies& loaded = Loaded();
  std::vector<ObjectRef> templates = loaded.game.bgs;
  templates.push_back(loaded.game.bossBg);
  constexpr int kThumb = 256;
  Image sheet;
  sheet.width = kThumb * int(templates.size());
  sheet.height = kThumb;
  // Filling with 255 makes the sheet opaque. The copy below writes only three bytes per pixel, so
  // the alpha set here remains.
  sheet.rgba.assign(std::size_t(sheet.width) * kThumb * 4, 255);
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const Cell cell = CellOf(loaded.engine.Textures(), *templates[i].GetComponent<SpriteRenderer>()->sprite);
    for (int y = 0; y < kThumb; ++y)
      for (int x = 0; x < kThumb; ++x) {
        // Picks the nearest source pixel and squeezes each backdrop into a square, whatever its
        // proportions. The largest index, 255 * w / 256, is always below w, so the read stays
        // inside the cell.
        const std::uint8_t* from = cell.At(x * cell.w / kThumb, y * cell.h / kThumb);
        // The term i * kThumb moves the write to the square of this template, 256 pixels further
        // right for each one.
        std::copy(from, from + 3, &sheet.rgba[(std::size_t(y) * sheet.width + i * kThumb + std::size_t(x)) * 4]);
      }
  }
  std::string error;
  ASSERT_TRUE(WritePng(sheet, "/tmp/enemy_backdrops.png", &error)) << error;
}

// ---- broken scene data ---------------------------------------------------------------------------

class MalformedEnemyContent : public BrokenSceneTest {
 protected:
  // The cases edit a copy under dir_, so the real scene file stays intact for the other tests.
  void SetUp() override { CopyScene("vx_enemies_", {"enemies.json"}); }
};

TEST_P(MalformedEnemyContent, FailsNamingFileAndEntryAndBuildsNothing) {
  const BrokenCase& c = GetParam();
  c.breakIt(dir_ / "scene" / "enemies.json");
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  // The merge field's layers, as the enemy content finds them in play.
  engine.Layers() = SortingLayers({"Default", "Background", "Field", "Mutants", "Effects", "Presentation"});
  // The layers and the texture count are noted before loading, because the test must show that a
  // failed load leaves the engine as it was and not merely that it reports an error.
  const std::vector<std::string> layersBefore = engine.Layers().Names();
  Game game;
  const std::size_t texturesBefore = engine.Textures().Count();
  // A fatal failure inside a helper only returns from that helper. This wrapper ends the test as
  // well, so the state checks below run only after the expected error was seen.
  ASSERT_NO_FATAL_FAILURE(ExpectContentError([&] { LoadEnemyContent(engine, game, dir_.string()); }, c.expected));
  EXPECT_EQ(engine.GetScene().TemplateHolder().ChildCount(), 0) << "no template of a half-read file";
  EXPECT_EQ(engine.Textures().Count(), texturesBefore) << "nothing installed";
  EXPECT_EQ(engine.Layers().Names(), layersBefore);
  EXPECT_TRUE(game.enemies.empty());
  EXPECT_TRUE(game.minions.empty());
  EXPECT_TRUE(game.bgs.empty());
}

// Each case has a name, the damage done to the file and the pieces of text expected in the
// message. The indices, names and the count of 30 bosses refer to the real enemies.json, so
// reordering or adding entries there means updating the cases that mention them.
const BrokenCase kCases[] = {
    {"MissingFile", [](const fs::path& f) { fs::remove(f); }, {"enemies.json", "cannot open"}},
    {"BadJson",
     [](const fs::path& f) { std::ofstream(f) << "{ \"families\": [1, 2"; },
     {"enemies.json", "not valid JSON"}},
    {"UnknownPlan",
     Edit([](json& d) { d["families"][2]["plan"] = "slime"; }),
     {"enemies.json: families entry 2 (ghost): unknown plan \"slime\""}},
    {"MinionColourMissing",
     Edit([](json& d) { d["families"][1]["minions"][2]["colors"].erase("accent"); }),
     {"enemies.json: families entry 1 (beetle), minions entry 2 (Spikeshell), colors: missing colour \"accent\""}},
    {"FeaturesOutOfRange",
     Edit([](json& d) { d["mix"][0]["features"] = 4; }),
     {"enemies.json: mix entry 0 (Gazebat): field \"features\" is 4, must be 1..3"}},
    {"RegaliaOnARegularEnemy",
     Edit([](json& d) {
       // The value has the form a boss's regalia takes, so the refusal is about where the field
       // stands and not about its content.
       d["families"][0]["minions"][0]["regalia"] = {{"crown", "#FFD700"}};
     }),
     {"enemies.json: families entry 0 (shroom), minions entry 0 (Sporeling): unknown field \"regalia\""}},
    {"FamilyCalledMix",
     Edit([](json& d) { d["families"][4]["name"] = "mix"; }),
     {"enemies.json: families entry 4 (mix): a family needs a name other than"}},
    {"NoMixGroup",
     Edit([](json& d) { d["mix"] = json::array(); }),
     {"enemies.json", "mix: at least one enemy is needed"}},
    {"BossOfUnknownFamily",
     Edit([](json& d) { d["bosses"][3]["family"] = "slime"; }),
     {"enemies.json: bosses entry 3 (level 4): unknown family \"slime\""}},
    {"DuplicateBossLevel",
     Edit([](json& d) { d["bosses"][5]["level"] = 2; }),
     {"enemies.json: bosses entry 5 (level 2): duplicate level 2 (entry 1 has it too)"}},
    {"BossLevelOutsideOneToCount",
     Edit([](json& d) { d["bosses"].back()["level"] = 31; }),
     {"enemies.json: bosses entry 29 (level 31): level 31 is outside 1..30"}},
    {"UnknownRegalia",
     Edit([](json& d) { d["bosses"][0]["regalia"]["sceptre"] = "#FFD700"; }),
     {"enemies.json: bosses entry 0 (level 1), regalia: unknown field \"sceptre\""}},
    {"TemplateNameTwice",
     Edit([](json& d) { d["mix"][1]["name"] = "BossCapKing"; }),
     {"enemies.json", "template name \"BossCapKing\" is empty or used twice"}},
    {"BossNameTwice",
     Edit([](json& d) { d["bosses"][6]["name"] = "capKing"; }),
     {"enemies.json", "boss name \"capKing\" is used by more than one level"}},
    {"LayerNotInOrder",
     Edit([](json& d) { d["sortingLayers"]["enemies"] = "Monsters"; }),
     {"enemies.json: sortingLayers: \"enemies\" names layer \"Monsters\", which is not in \"order\""}},
    {"BorrowingFromABorrowedPose",
     Edit([](json& d) { d["borrowedPoses"]["win"] = "carry"; }),
     {"enemies.json: borrowedPoses: \"win\" borrows from \"carry\", which is borrowed itself"}},
    {"MissingPose", Edit([](json& d) { d["sequences"].erase(1); }), {"enemies.json", "missing pose \"attack\""}},
    {"ShiftOnAWaveOtherThanSine",
     Edit([](json& d) { d["poses"]["idle"][0]["waves"]["spin"]["shift"] = 1; }),
     {"enemies.json: poses, idle entry 0, waves, spin: only a \"sine\" wave has a \"shift\""}},
    {"UnknownProps",
     Edit([](json& d) { d["backgrounds"][1]["props"] = "castles"; }),
     {"enemies.json: backgrounds entry 1 (BgBayou): unknown props \"castles\""}},
    {"NoBackgrounds",
     Edit([](json& d) { d["backgrounds"] = json::array(); }),
     {"enemies.json", "backgrounds: at least one background is needed"}},
    {"EmitterCountZero",
     Edit([](json& d) { d["bossFightEffect"]["emitters"]["count"] = 0; }),
     {"enemies.json: bossFightEffect, emitters: field \"count\" is 0"}},
    {"LayersAgainstTheField",
     Edit([](json& d) {
       // "Enemies" is still in the list, so the order is complete in itself. It fails only against
       // the engine's layers set up in the test, where Field comes before Mutants.
       d["sortingLayers"]["order"] = {"Mutants", "Enemies", "Field", "Background", "Effects", "Presentation"};
     }),
     {"enemies.json: sortingLayers: order (Mutants, Enemies, Field", "contradicts the layers already set"}},
};

// Every case becomes a test of its own with a new fixture, so SetUp makes a fresh copy each time
// and one case's damage cannot reach the next.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedEnemyContent, ::testing::ValuesIn(kCases), BrokenCaseName);

}  // namespace
}  // namespace vx::testing

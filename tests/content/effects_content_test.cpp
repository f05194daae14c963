// The world effects built from the real assets: the pickups, the floating hit number, the impact
// families of every projectile, the skill strikes, the death bursts, the stun marker, the tap
// flash, the pointing hand and the window particles, each carrying what the game relies on; pooled
// bursts bursting again when reused and cloned ones removing themselves; the pictures telling the
// pickups apart; and broken scene data stopping the loader with a message that says where. The
// pictures are written to /tmp/effects.png, the bursts in mid-flight to /tmp/effect_bursts.png and
// the window particles to /tmp/window_particles.png for a person to judge.
#include "content/effects/effects_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "content/effects/effects_prepared.h"
#include "content/field/merge_field_content.h"
#include "content/kit/replay_particles_on_enable.h"
#include "content_fixture.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/widgets/text.h"
#include "pool/return_to_pool_with_delay.h"
#include "pool/self_destruct.h"
#include "scene_files.h"
#include "sprite_pixels.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The merge field (for its sorting layers) and the effects, loaded once.
using LoadedEffects = LoadedOnField<EffectsContent>;

// One engine serves the tests of this file that call this, so each of them destroys the clones and
// cameras it makes; whatever it left behind would show up in the render lists of later tests.
LoadedEffects& Loaded() {
  static const std::unique_ptr<LoadedEffects> loaded = LoadOnField(PrepareEffectsContent, InstallEffectsContent);
  return *loaded;
}

// Runs whole frames of a sixtieth of a second, rounded to the nearest count: 0.1 seconds is 6
// frames and 0.12 seconds is 7.
void Step(Engine& engine, float seconds) {
  for (int i = 0; i < int(std::lround(seconds * 60)); ++i) engine.Frame(1.0 / 60);
}

std::size_t AliveParticles(ObjectRef effect) {
  std::size_t n = 0;
  // The true also takes in systems on inactive objects, so particles that live on in a hidden
  // effect are counted.
  for (const ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(true)) n += ps->Particles().size();
  return n;
}

// Every pooled burst with the name of the field it came from.
std::vector<std::pair<std::string, ObjectRef>> PooledBursts(const Game& game) {
  // The label's first word matters: the test of the pool delays picks out the impacts by the
  // prefix "impact".
  std::vector<std::pair<std::string, ObjectRef>> out;
  for (const ImpactTypeArray& family : game.bulletImpactEffects)
    for (ObjectRef e : family.impactArray) out.push_back({"impact " + family.type, e});
  for (ObjectRef e : game.dieEffects) out.push_back({"die", e});
  for (ObjectRef e : game.bossDieEffects) out.push_back({"bossDie", e});
  return out;
}

// The template's systems, in the order the game finds them.
std::vector<const ParticleSystem*> WindowSystems(const Game& game) {
  std::vector<const ParticleSystem*> out;
  // The template is inactive, so without the true no system would be found.
  for (const ParticleSystem* ps : game.bgWindowPt.GetComponentsInChildren<ParticleSystem>(true)) out.push_back(ps);
  return out;
}

// ---- pictures ------------------------------------------------------------------------------------

// Share of a sprite's pixels that are more than half opaque.
float Coverage(const TextureStore& textures, const Sprite& sprite) {
  const Cell cell = CellOf(textures, sprite);
  // Counts alpha above 128, so faint glow around a picture adds nothing; an empty cell gives 0 and
  // a filled one 1.
  int opaque = 0;
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x) opaque += cell.At(x, y)[3] > 128;
  return float(opaque) / float(cell.w * cell.h);
}

// Null when the object has no sprite renderer, so callers that go on to use the sprite need an
// object known to have one.
const Sprite* SpriteOf(ObjectRef object) {
  const auto* sr = object.GetComponent<SpriteRenderer>();
  return sr ? sr->sprite : nullptr;
}

// A camera looking at the origin of the given half height, filling a screen of that size.
ObjectRef PictureCamera(Engine& engine, int width, int height, float halfHeight, Color background) {
  // The screen size is set on the shared engine and stays after the camera is gone, so each test
  // that takes a picture makes its own camera first and destroys it afterwards. The scale follows
  // from the height: 1000 pixels at half height 10 are 50 pixels a unit.
  engine.SetScreenSize(width, height);
  ObjectRef object = engine.GetScene().CreateObject("PictureCamera");
  auto& camera = object.AddComponent<Camera>();
  camera.orthographicSize = halfHeight;
  camera.backgroundColor = background;
  camera.SetPixelSize(width, height);
  return object;
}

// ---- templates -----------------------------------------------------------------------------------

TEST(EffectsTemplates, PickupsAreSpritesOfAboutHalfAUnitOnTheEffectsLayer) {
  LoadedEffects& loaded = Loaded();
  const Game& game = loaded.game;
  ASSERT_GE(game.coinObjSprites.size(), 3u) << "a spinning coin shows several faces";
  // A set drops repeated pointers, so equal sizes mean that no face is listed twice.
  EXPECT_EQ(std::set<const Sprite*>(game.coinObjSprites.begin(), game.coinObjSprites.end()).size(),
            game.coinObjSprites.size());
  // The game shows coins at scale 0.7 and crystals and keys at 0.85.
  const std::pair<ObjectRef, float> pickups[] = {{game.coinObj, 0.7f}, {game.cryObj, 0.85f}, {game.keysObj, 0.85f}};
  for (const auto& [pickup, scale] : pickups) {
    SCOPED_TRACE(pickup.Name());
    ASSERT_TRUE(pickup.Alive());
    EXPECT_FALSE(pickup.ActiveInHierarchy()) << "templates never run";
    EXPECT_TRUE(pickup.IsChildOf(loaded.engine.GetScene().TemplateHolder()));
    const auto* sr = pickup.GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << "the pool gives each coin its sprite through the root's renderer";
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(sr->sortingLayerName, "Effects");
    EXPECT_EQ(sr->color, Color::White()) << "the game shades coins by multiplying this";
    // The size is checked as it appears in play: at scale 0.7 a coin's sprite has to be between
    // about 0.57 and 0.86 units tall to show as 0.4 to 0.6.
    EXPECT_NEAR(sr->sprite->size.y * scale, 0.5f, 0.1f);
    EXPECT_GT(Coverage(loaded.engine.Textures(), *sr->sprite), 0.2f) << "drawn, not an empty cell";
  }
  // With faces of one size, the coin does not grow or shrink as they change.
  for (const Sprite* face : game.coinObjSprites) EXPECT_EQ(face->size, game.coinObjSprites.front()->size);
  // The template itself shows the first face, so a clone has a picture before it is given another
  // face.
  EXPECT_EQ(SpriteOf(game.coinObj), game.coinObjSprites.front());
}

TEST(EffectsTemplates, TheHitNumberIsWhiteWorldTextAboveEveryEffect) {
  LoadedEffects& loaded = Loaded();
  const ObjectRef number = loaded.game.hitNum;
  ASSERT_TRUE(number.Alive());
  EXPECT_FALSE(number.ActiveInHierarchy());
  // The text may sit on a child of the number, and the template is inactive, hence the search with
  // true.
  const auto* text = number.GetComponentInChildren<ui::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->color, Color::White());
  EXPECT_FALSE(text->autoSize);
  // The number sorts as one unit, so that a later number covers an earlier one whole.
  const auto* group = number.GetComponent<SortingGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->sortingLayerName, "Effects");
  // Strictly below, because an equal order would leave open which of the two is drawn on top.
  for (const auto& [what, effect] : PooledBursts(loaded.game))
    for (const ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(true))
      EXPECT_LT(ps->sortingOrder, group->sortingOrder) << what;

  // Drawn where an impact and a coin burst at the same point: the number comes last, and at font
  // size 5 it reads most of a unit tall (camera half height 10): about 27 pixels on a phone
  // screen 640 pixels tall.
  Engine& engine = loaded.engine;
  Scene& scene = engine.GetScene();
  const ObjectRef cameraObject = PictureCamera(engine, 400, 1000, 10, loaded.game.bgColor);
  // The number is cloned first, so if it still comes last in the render list, that is the work of
  // the sorting and not of the order of creation.
  const ObjectRef shown[] = {
      scene.Instantiate(number, {0, 0, 0}, {}),
      scene.Instantiate(loaded.game.bulletImpactEffects.front().impactArray.front(), {0, 0, 0}, {}),
      scene.Instantiate(loaded.game.coinObj, {0, 0, 0}, {})};
  auto* label = shown[0].GetComponentInChildren<ui::Text>();
  label->text = "128";
  label->fontSize = 5;
  // One frame lets the impact emit, so that there are particles for the number to cover.
  engine.Frame(1.0 / 60);
  RenderList list;
  engine.BuildRenderList(list);
  // The list is already built, so the clones can go before the checks. An ASSERT that fails below
  // would leave the test at once and strand them in the shared engine.
  for (ObjectRef o : shown) scene.Destroy(o);
  scene.Destroy(cameraObject);
  engine.Frame(1.0 / 60);

  ASSERT_GE(list.items.size(), 3u) << "particles, the coin and the number";
  // Items are drawn in list order, so the last one lies on top. get_if gives null when that item
  // is a sprite or a particle and not text.
  const auto* cmd = std::get_if<TextCmd>(&list.items.back());
  ASSERT_NE(cmd, nullptr) << "the number is drawn over the burst and the coin";
  EXPECT_EQ(cmd->text, "128");
  const float worldHeight = cmd->pixelSize / 50.0f;  // 1000 pixels for 20 units
  // In pixels the two limits are 37.5 and 55 on this 1000 pixel screen.
  EXPECT_GT(worldHeight, 0.75f);
  EXPECT_LT(worldHeight, 1.1f);
}

// The number's shadow and bold double repeat the label. The pool shows a number again and the
// game gives it new text in the same frame, after the echoes' update: they must never show the
// text of the number's last use.
TEST(EffectsTemplates, TheHitNumbersEchoesFollowItsTextAndNeverShowAStaleOne) {
  LoadedEffects& loaded = Loaded();
  Engine& engine = loaded.engine;
  Scene& scene = engine.GetScene();
  const ObjectRef cameraObject = PictureCamera(engine, 400, 1000, 10, loaded.game.bgColor);
  const ObjectRef number = scene.Instantiate(loaded.game.hitNum, {0, 0, 0}, {});
  auto* label = number.GetComponentInChildren<ui::Text>();
  // Collects the text commands of the whole scene, so it relies on no other text being shown. It
  // builds the list without running a frame, which lets the test look at the moment before the
  // echoes update.
  const auto texts = [&] {
    std::vector<std::string> shown;
    RenderList list;
    engine.BuildRenderList(list);
    for (const RenderItem& item : list.items)
      if (const auto* cmd = std::get_if<TextCmd>(&item)) shown.push_back(cmd->text);
    return shown;
  };
  // Text, size and colour are set on the label alone; the frame that follows has to carry text and
  // size over to the echoes.
  label->text = "7";
  label->fontSize = 9;
  label->color = {1, 0, 0, 1};
  engine.Frame(1.0 / 60);
  const std::vector<std::string> first = texts();
  EXPECT_GE(first.size(), 2u) << "the label and at least one echo";
  // The count of "7" equals the number of texts, so no echo shows anything else.
  EXPECT_EQ(std::count(first.begin(), first.end(), "7"), std::ptrdiff_t(first.size()));
  for (const ui::Text* t : number.GetComponentsInChildren<ui::Text>()) EXPECT_EQ(t->fontSize, 9);
  // A copy of a number that has run follows its own label, not the one it was copied from.
  const ObjectRef copy = scene.Instantiate(number, {0, 0, 0}, {});
  copy.GetComponentInChildren<ui::Text>()->text = "5";
  engine.Frame(1.0 / 60);
  for (const ui::Text* t : copy.GetComponentsInChildren<ui::Text>()) EXPECT_EQ(t->text, "5");
  // The link must not run the other way either: giving the copy "5" leaves the original at "7".
  for (const ui::Text* t : number.GetComponentsInChildren<ui::Text>()) EXPECT_EQ(t->text, "7");
  scene.Destroy(copy);

  // The steps follow a pool's reuse: hidden, one frame passes, then shown and given new text with
  // no frame in between.
  number.SetActive(false);
  engine.Frame(1.0 / 60);
  number.SetActive(true);
  label->text = "42";
  // Before the frame only the label itself may be drawn. An echo drawn now would still carry "7"
  // beside the new "42".
  EXPECT_EQ(texts(), std::vector<std::string>{"42"}) << "echoes wait for their update";
  engine.Frame(1.0 / 60);
  const std::vector<std::string> again = texts();
  // After one frame the echoes are back in full number, so hiding them lasted only until their
  // update.
  EXPECT_EQ(again.size(), first.size());
  EXPECT_EQ(std::count(again.begin(), again.end(), "42"), std::ptrdiff_t(again.size()));
  scene.Destroy(number);
  scene.Destroy(cameraObject);
  engine.Frame(1.0 / 60);
}

// Each projectile leaves a short trail in its own colours under its picture, and a projectile
// thrown again from its pool starts a fresh one where it is thrown from, never showing the last.
TEST(EffectsTemplates, EveryProjectileLeavesAShortTrailOfItsOwnThatStartsAFreshOneEachThrow) {
  LoadedEffects& loaded = Loaded();
  Engine& engine = loaded.engine;
  Scene& scene = engine.GetScene();
  // Mutants may share a projectile; the set lets each one be checked once and is counted against
  // the scene file at the end.
  std::set<std::string> seen;
  for (const ObjectRef& mutant : loaded.game.monsters) {
    const ObjectRef bullet = mutant.GetComponent<CharController>()->bullet;
    // insert reports false for a name already seen, and the mutant is skipped.
    if (!seen.insert(bullet.Name()).second) continue;
    SCOPED_TRACE(bullet.Name());
    const auto* picture = bullet.GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const auto systems = bullet.GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    for (const ParticleSystem* ps : systems) {
      EXPECT_TRUE(ps->loop);
      // The trail comes from a steady rate, not from a burst, so it is laid down along the way as
      // the projectile moves.
      EXPECT_GT(ps->emissionRate, 0);
      EXPECT_LE(ps->lifetime, 0.5f) << "a short trail";
      EXPECT_EQ(ps->sortingLayerName, picture->sortingLayerName);
      // Same layer but a lower order: on another layer the order alone would not decide which is
      // on top.
      EXPECT_LT(ps->sortingOrder, picture->sortingOrder) << "under the projectile";
    }

    const ObjectRef thrown = scene.Instantiate(bullet, {-3, 0, 0}, {});
    // Twelve frames carry it from x = -3 to x = 2.5 at height 0, so the trail of this flight lies
    // far from the next starting point.
    for (int i = 0; i < 12; ++i) {
      thrown.SetPosition({-3 + 0.5f * float(i), 0, 0});
      engine.Frame(1.0 / 60);
    }
    EXPECT_GT(AliveParticles(thrown), 4u);
    // Hidden, moved and shown again with no frame in between, as when a pool hands the object out
    // at once. The old particles get no time to fade, so they have to be cleared when the object
    // is shown.
    thrown.SetActive(false);  // landed: back to the pool
    thrown.SetPosition({0, 8, 0});
    thrown.SetActive(true);  // thrown again from elsewhere
    engine.Frame(1.0 / 60);
    // The new throw starts at height 8 and the last flight was at height 0, so the limit of 7
    // separates the two trails.
    for (const ParticleSystem* ps : thrown.GetComponentsInChildren<ParticleSystem>())
      for (const Particle& p : ps->Particles()) EXPECT_GT(p.position.y, 7) << "a particle of the last flight";
    scene.Destroy(thrown);
  }
  engine.Frame(1.0 / 60);
  // Equal counts show that each projectile of the scene file is thrown by some mutant and was
  // checked above.
  EXPECT_EQ(seen.size(), SceneJson("mutants.json")["bullets"].size());
}

TEST(EffectsTemplates, EveryProjectileHasAnImpactFamilyInItsOwnColours) {
  const Game& game = Loaded().game;
  const json bullets = SceneJson("mutants.json")["bullets"];
  // With the counts equal and each projectile's name found below, no family is left over without a
  // projectile.
  ASSERT_EQ(game.bulletImpactEffects.size(), bullets.size());
  for (const json& bullet : bullets) {
    const std::string name = bullet["name"];
    SCOPED_TRACE(name);
    const auto family = std::find_if(game.bulletImpactEffects.begin(), game.bulletImpactEffects.end(),
                                     [&](const ImpactTypeArray& f) { return f.type == name; });
    ASSERT_NE(family, game.bulletImpactEffects.end()) << "the projectile lands with the family of its own name";
    // One to three variants is also the range the loader accepts; a file outside it is refused in
    // the cases at the end.
    ASSERT_GE(family->impactArray.size(), 1u);
    ASSERT_LE(family->impactArray.size(), 3u);
    const Color colours[] = {ColorOf(bullet["color"]), ColorOf(bullet["glow"])};
    for (ObjectRef variant : family->impactArray) {
      SCOPED_TRACE(variant.Name());
      // One system in either colour is enough for a variant. Red, green and blue must each be
      // within 0.01; alpha is left out, so a translucent spark still counts.
      bool tinted = false;
      for (const ParticleSystem* ps : variant.GetComponentsInChildren<ParticleSystem>(true))
        for (const Color& c : colours)
          tinted |= std::fabs(ps->startColor.r - c.r) < 0.01f && std::fabs(ps->startColor.g - c.g) < 0.01f &&
                    std::fabs(ps->startColor.b - c.b) < 0.01f;
      EXPECT_TRUE(tinted) << "some sparks take the projectile's colour or glow";
    }
  }
}

TEST(EffectsTemplates, PooledBurstsReturnToTheirPoolAfterTheirSparksAreGone) {
  const Game& game = Loaded().game;
  ASSERT_GE(game.dieEffects.size(), 2u);
  ASSERT_GE(game.bossDieEffects.size(), 2u);
  // Shared across the impact, death and boss death lists, so a name used in two of them is caught
  // as well.
  std::set<std::string> names;
  for (const auto& [what, effect] : PooledBursts(game)) {
    SCOPED_TRACE(what + ": " + effect.Name());
    ASSERT_TRUE(effect.Alive());
    EXPECT_TRUE(names.insert(effect.Name()).second) << "every template has a name of its own";
    EXPECT_FALSE(effect.ActiveInHierarchy());
    // The delay sits on the effect's root, and its time is the limit for the lifetimes checked
    // below.
    const auto* release = effect.GetComponent<ReturnToPoolWithDelay>();
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(effect.GetComponent<SelfDestruct>(), nullptr) << "pools own their clones";
    EXPECT_NE(effect.GetComponent<content::ReplayParticlesOnEnable>(), nullptr);
    // Allows 0.4 to 0.8 seconds. The death bursts have no such limit here, only that their sparks
    // fit into their own delay.
    if (what.starts_with("impact")) {
      EXPECT_NEAR(release->returnToPoolIn, 0.6f, 0.2f) << "impacts come often";
    }
    const auto systems = effect.GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    for (const ParticleSystem* ps : systems) {
      // A burst that looped would still have sparks in the air when the delay runs out, whatever
      // their lifetime.
      EXPECT_FALSE(ps->loop);
      EXPECT_GT(ps->burstCount, 0);
      EXPECT_NE(ps->sprite, nullptr);
      EXPECT_EQ(ps->sortingLayerName, "Effects");
      // The loader holds the scene file to the same rule: a lifetime of 3 against a delay of 1.2
      // is refused.
      EXPECT_LE(ps->lifetime, release->returnToPoolIn) << "all sparks are gone before the effect is reused";
    }
  }
}

// A pooled burst shown, hidden and shown again (as the pool reuses it) must burst the second time.
TEST(EffectsTemplates, AReusedBurstBurstsAgain) {
  LoadedEffects& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  for (const auto& [what, effectTemplate] : PooledBursts(loaded.game)) {
    SCOPED_TRACE(what + ": " + effectTemplate.Name());
    const ObjectRef effect = scene.Instantiate(effectTemplate, {0, 0, 0}, {});
    // The first frame after cloning is when the burst goes off.
    loaded.engine.Frame(1.0 / 60);
    const std::size_t first = AliveParticles(effect);
    EXPECT_GT(first, 0u);
    // Hiding and showing on the same object stands in for the pool, with a frame run while it is
    // hidden.
    effect.SetActive(false);
    loaded.engine.Frame(1.0 / 60);
    effect.SetActive(true);
    loaded.engine.Frame(1.0 / 60);
    // Equal and not just above zero: fewer would mean that the second burst did not go off in
    // full, more that sparks of the first were still there.
    EXPECT_EQ(AliveParticles(effect), first);
    scene.Destroy(effect);
  }
  loaded.engine.Frame(1.0 / 60);
}

TEST(EffectsTemplates, ClonedEffectsBurstAndRemoveThemselves) {
  LoadedEffects& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  ASSERT_EQ(loaded.game.skillImpactEffects.size(), 2u) << "skill1, then skill2";
  // A copy of the list, so that adding the pickup effect does not change the shared game's own
  // one.
  std::vector<ObjectRef> cloned = loaded.game.skillImpactEffects;
  cloned.push_back(loaded.game.takeDropEffect);
  for (ObjectRef effectTemplate : cloned) {
    SCOPED_TRACE(effectTemplate.Name());
    ASSERT_TRUE(effectTemplate.Alive());
    EXPECT_FALSE(effectTemplate.ActiveInHierarchy());
    EXPECT_EQ(effectTemplate.GetComponent<ReturnToPoolWithDelay>(), nullptr) << "never given to a pool";
    // This is the template's component, not the clone's, so the pointer still holds when its time
    // is read after the clone has started.
    const auto* destruct = effectTemplate.GetComponent<SelfDestruct>();
    ASSERT_NE(destruct, nullptr);
    // Half a second leaves room for the burst to be seen in the first 0.1 seconds; the upper limit
    // of 2 keeps clones from piling up.
    EXPECT_GE(destruct->selfdestruct_in, 0.5f);
    EXPECT_LE(destruct->selfdestruct_in, 2.0f);

    const ObjectRef effect = scene.Instantiate(effectTemplate, {0, 0, 0}, {});
    Step(loaded.engine, 0.1f);
    EXPECT_GT(AliveParticles(effect), 0u);
    // The 0.1 seconds already run come on top of the full time, so the clone is past its end and
    // not just at it.
    Step(loaded.engine, destruct->selfdestruct_in);
    EXPECT_FALSE(effect.Alive()) << "gone once its time is up";
  }
  EXPECT_NE(loaded.game.skillImpactEffects[0], loaded.game.skillImpactEffects[1]);
}

TEST(EffectsTemplates, TheStunMarkerAndTheHandLoopTheirFrames) {
  LoadedEffects& loaded = Loaded();
  // Each marker goes with its layer: the stun marker is part of the world's effects, while the
  // hand is on a layer of its own for presentation.
  const std::pair<ObjectRef, const char*> markers[] = {{loaded.game.stunEffect, "Effects"},
                                                       {loaded.game.tutorialHand, "Presentation"}};
  for (const auto& [marker, layer] : markers) {
    SCOPED_TRACE(marker.Name());
    ASSERT_TRUE(marker.Alive());
    EXPECT_FALSE(marker.ActiveInHierarchy());
    EXPECT_EQ(marker.GetComponent<SelfDestruct>(), nullptr) << "the game destroys it";
    const auto* sr = marker.GetComponent<SpriteRenderer>();
    const auto* clip = marker.GetComponent<ClipPlayer>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(sr->sortingLayerName, layer);
    // With a single sequence there is no doubt which one plays, and CurrentSequence has to name it
    // already on the template, before a frame has run.
    ASSERT_EQ(clip->clip->sequences.size(), 1u);
    const ClipSequence& seq = clip->clip->sequences.front();
    EXPECT_EQ(clip->CurrentSequence(), seq.name);
    EXPECT_TRUE(seq.loop) << "it keeps moving for as long as it is shown";
    ASSERT_GE(seq.frames.size(), 4u);
    // Without this, a clone would be drawn with another picture or none until its clip player
    // first updates.
    EXPECT_EQ(sr->sprite, seq.frames.front()) << "shows its first frame before it ever runs";
    const TextureStore& textures = loaded.engine.Textures();
    for (std::size_t i = 0; i < seq.frames.size(); ++i) {
      // Wraps from the last frame to the first, because in a loop these two follow each other as
      // well.
      const std::size_t next = (i + 1) % seq.frames.size();
      // Thumbnails are compared instead of pointers: two entries that are different sprites with
      // the same drawing would stand still on the screen.
      EXPECT_GT(Difference(ThumbnailOf(textures, *seq.frames[i]), ThumbnailOf(textures, *seq.frames[next])), 0.002f)
          << "frame " << i << " and the next look alike";
    }
  }
  // The game puts the stun marker above the mutant's head and the hand on a tile: both fit a block.
  EXPECT_LT(SpriteOf(loaded.game.stunEffect)->size.x, 2.0f);
  // The hand is measured at scale 0.7, so its sprite may be up to about 2.86 units wide and still
  // fit.
  EXPECT_LT(SpriteOf(loaded.game.tutorialHand)->size.x * 0.7f, 2.0f);
}

// The game clones the window particles once, winds them down and starts them again; nothing
// releases them, and they draw between the level's backdrop and the field's tiles.
TEST(EffectsTemplates, TheWindowParticlesLoopBehindTheFieldUntilWoundDown) {
  LoadedEffects& loaded = Loaded();
  const ObjectRef window = loaded.game.bgWindowPt;
  ASSERT_TRUE(window.Alive());
  EXPECT_FALSE(window.ActiveInHierarchy());
  EXPECT_EQ(window.GetComponent<ReturnToPoolWithDelay>(), nullptr);
  EXPECT_EQ(window.GetComponent<SelfDestruct>(), nullptr);
  // Taken in the order of the component search, as the position in this list decides which systems
  // are the first three.
  const std::vector<const ParticleSystem*> systems = WindowSystems(loaded.game);
  ASSERT_GE(systems.size(), 3u) << "winding down speeds up the first three";
  const SortingLayers& layers = loaded.engine.Layers();
  for (std::size_t k = 0; k < systems.size(); ++k) {
    const ParticleSystem& ps = *systems[k];
    SCOPED_TRACE("system " + std::to_string(k));
    // No code has to start the systems: a clone emits as soon as it runs.
    EXPECT_TRUE(ps.playOnAwake) << "plays from its cloning";
    EXPECT_TRUE(ps.loop);
    EXPECT_GT(ps.emissionRate, 0);
    // Winding down changes the speed, so the template has to start from normal speed for that
    // change to show.
    EXPECT_EQ(ps.simulationSpeed, 1);
    EXPECT_NE(ps.sprite, nullptr);
    // Layers are compared by their place in the scene's list, not by name, so this holds for
    // whatever layer the scene file gives, as long as it lies strictly between the two.
    EXPECT_GT(layers.IndexOf(ps.sortingLayerName), layers.IndexOf("Background"));
    EXPECT_LT(layers.IndexOf(ps.sortingLayerName), layers.IndexOf("Field"));
  }
}

TEST(EffectsPictures, PickupsLookDifferentFromOneAnother) {
  LoadedEffects& loaded = Loaded();
  const TextureStore& textures = loaded.engine.Textures();
  // The names serve twice: they go into the failure message, and the prefix "coin" decides below
  // which limit applies to a pair.
  std::vector<std::pair<std::string, const Sprite*>> pictures;
  for (std::size_t i = 0; i < loaded.game.coinObjSprites.size(); ++i)
    pictures.push_back({"coin face " + std::to_string(i), loaded.game.coinObjSprites[i]});
  pictures.push_back({"crystal", SpriteOf(loaded.game.cryObj)});
  pictures.push_back({"key", SpriteOf(loaded.game.keysObj)});
  // j starts after i, so each pair is compared once and no picture with itself: three faces, the
  // crystal and the key make 10 pairs.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      // Faces of one coin are alike in colour; the three kinds of pickup must differ clearly.
      const bool sameCoin = pictures[i].first.starts_with("coin") && pictures[j].first.starts_with("coin");
      // Two faces of one coin need to differ by only 0.01, but two kinds of pickup by 0.04, since
      // a player has to tell those apart at a glance.
      EXPECT_GT(Difference(ThumbnailOf(textures, *pictures[i].second), ThumbnailOf(textures, *pictures[j].second)),
                sameCoin ? 0.01f : 0.04f)
          << pictures[i].first << " and " << pictures[j].first << " look alike";
    }
}

// ---- the pictures for a person -------------------------------------------------------------------

Image RenderScene(Engine& engine) {
  // Builds the list from the scene as it stands and runs no frame, so the caller decides which
  // moment the picture shows.
  RenderList list;
  engine.BuildRenderList(list);
  return SoftwareRasterizer().Render(list, engine.Textures(), nullptr);
}

TEST(EffectsPictures, PickupsAndMarkersSideBySide) {
  LoadedEffects& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  std::vector<ObjectRef> shown;
  // Clones a template at a place and size. A given sprite replaces the clone's own, which is how
  // one template can show all its frames side by side. The clone is noted in shown for the
  // clearing up.
  const auto show = [&](ObjectRef t, Vec2 at, float scale, const Sprite* sprite = nullptr) {
    ObjectRef o = scene.Instantiate(t, {at.x, at.y, 0}, {});
    o.SetLocalScale({scale, scale, 1});
    if (sprite) o.GetComponent<SpriteRenderer>()->sprite = sprite;
    shown.push_back(o);
  };
  // Row 1: the coin faces, the crystal and the key at four times their play size; row 2: the
  // stun marker's frames; row 3: the hand's frames.
  const ObjectRef camera = PictureCamera(loaded.engine, 960, 720, 4.5f, loaded.game.bgColor);
  // x runs on through the whole row, so the crystal and the key follow the last coin face however
  // many faces there are.
  float x = -5;
  // The comma makes the step of 1.8 part of the loop body. 2.8 is four times the coin's 0.7 in
  // play, and 3.4 below four times 0.85.
  for (const Sprite* face : loaded.game.coinObjSprites) show(loaded.game.coinObj, {x, 3}, 2.8f, face), x += 1.8f;
  show(loaded.game.cryObj, {x, 3}, 3.4f), x += 1.8f;
  show(loaded.game.keysObj, {x, 3}, 3.4f);
  // The frames are read from the template's clip, so a change in their number changes the row
  // without a change here.
  const ClipSequence& stun = loaded.game.stunEffect.GetComponent<ClipPlayer>()->clip->sequences.front();
  for (std::size_t i = 0; i < stun.frames.size(); ++i)
    show(loaded.game.stunEffect, {-5.2f + 1.5f * float(i), 0.3f}, 1.2f, stun.frames[i]);
  const ClipSequence& hand = loaded.game.tutorialHand.GetComponent<ClipPlayer>()->clip->sequences.front();
  for (std::size_t i = 0; i < hand.frames.size(); ++i)
    show(loaded.game.tutorialHand, {-5 + 1.9f * float(i), -1.6f}, 1.0f, hand.frames[i]);
  // The clip players would move the frames on: the picture is taken before any frame runs.
  const Image picture = RenderScene(loaded.engine);
  // The picture is already taken, so the scene is cleared before the ASSERT on writing it, which
  // could end the test early.
  for (ObjectRef o : shown) scene.Destroy(o);
  scene.Destroy(camera);
  loaded.engine.Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(WritePng(picture, "/tmp/effects.png", &error)) << error;
}

TEST(EffectsPictures, BurstsInMidFlight) {
  LoadedEffects& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  std::vector<ObjectRef> templates;
  // The bursts come in the order of PooledBursts, then the skill strikes and the pickup effect,
  // which is also their order in the grid from the top left.
  for (const auto& [what, effect] : PooledBursts(loaded.game)) templates.push_back(effect);
  for (ObjectRef e : loaded.game.skillImpactEffects) templates.push_back(e);
  templates.push_back(loaded.game.takeDropEffect);
  constexpr int kColumns = 8;
  constexpr float kCell = 3.2f;
  // Rounds up, so that a last row that is only part full still gets its place: 17 effects make (17
  // + 7) / 8 = 3 rows.
  const int rows = (int(templates.size()) + kColumns - 1) / kColumns;
  // A cell is 120 pixels and 3.2 units both ways, because the half height is half of rows * 3.2;
  // the picture grows with the number of effects and its scale stays the same.
  const ObjectRef camera =
      PictureCamera(loaded.engine, kColumns * 120, rows * 120, float(rows) * kCell / 2, loaded.game.bgColor);
  std::vector<ObjectRef> shown;
  for (int i = 0; i < int(templates.size()); ++i) {
    // The grid is centred on the origin: columns run from -3.5 * 3.2 = -11.2 to 11.2, and with 3
    // rows the first is at 3.2 and the last at -3.2.
    const Vec2 at{(float(i % kColumns) - (kColumns - 1) * 0.5f) * kCell,
                  ((float(rows) - 1) * 0.5f - float(i / kColumns)) * kCell};
    // Set 0.3 units below the middle of its cell, which leaves more room above for sparks that
    // rise.
    shown.push_back(scene.Instantiate(templates[i], {at.x, at.y - 0.3f, 0}, {}));
  }
  // Seven frames: late enough for the sparks to have spread, early enough for short-lived ones
  // still to be there.
  Step(loaded.engine, 0.12f);
  const Image picture = RenderScene(loaded.engine);
  for (ObjectRef o : shown) scene.Destroy(o);
  scene.Destroy(camera);
  loaded.engine.Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(WritePng(picture, "/tmp/effect_bursts.png", &error)) << error;
}

// Running on the game's view, the window particles spread a soft glow over much of the screen.
TEST(EffectsPictures, TheWindowParticlesGlowOverTheView) {
  LoadedEffects& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  const ObjectRef camera = PictureCamera(loaded.engine, 270, 480, 10, loaded.game.bgColor);
  camera.SetPosition({0, -1, 0});  // where the game's camera looks
  // Taken with the same camera before the particles exist, so that any difference from the later
  // picture comes from them alone.
  const Image empty = RenderScene(loaded.engine);
  const ObjectRef window = scene.Instantiate(loaded.game.bgWindowPt, {0, 0, -100}, {});
  // 180 frames give the steady emission time to fill the view; just after cloning there would be
  // few particles to measure.
  Step(loaded.engine, 3);
  const Image picture = RenderScene(loaded.engine);
  scene.Destroy(window);
  scene.Destroy(camera);
  loaded.engine.Frame(1.0 / 60);
  // The loop below reads both pictures by one index, so their sizes have to agree first.
  ASSERT_EQ(picture.rgba.size(), empty.rgba.size());
  int changed = 0, glaring = 0;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    int most = 0;
    // A pixel's change is that of its most changed colour channel; alpha, the fourth byte, is left
    // out.
    for (std::size_t k = 0; k < 3; ++k)
      most = std::max(most, std::abs(int(picture.rgba[i + k]) - int(empty.rgba[i + k])));
    // A difference of up to 6 of 255 counts as unchanged, so the faintest edges of the glow do not
    // help to reach the limit. Each glaring pixel is counted as changed too.
    changed += most > 6;
    glaring += most > 160;
  }
  const int pixels = int(picture.rgba.size() / 4);
  // Of the 270 x 480 = 129600 pixels, more than 32400 have to change and fewer than 2592 may
  // flare.
  EXPECT_GT(changed, pixels / 4) << "the glow reaches well beyond the middle";
  EXPECT_LT(glaring, pixels / 50) << "a backdrop stays soft: only sparkles may flare";
  std::string error;
  ASSERT_TRUE(WritePng(picture, "/tmp/window_particles.png", &error)) << error;
}

// ---- broken scene data ---------------------------------------------------------------------------

class MalformedEffectsContent : public BrokenSceneTest {
 protected:
  // Only these two files are copied: the loader reads the effects from the first and checks the
  // projectile names against the second.
  void SetUp() override { CopyScene("vx_effects_", {"effects.json", "mutants.json"}); }
};

TEST_P(MalformedEffectsContent, FailsNamingFileAndEntryAndBuildsNothing) {
  const BrokenCase& c = GetParam();
  // Breaks the copy in the test's own folder, so the real assets stay as they are for the other
  // tests.
  c.breakIt(dir_ / "scene" / "effects.json");
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  // The merge field's layers, as the effects find them in play.
  engine.Layers() = SortingLayers(SceneJson("field.json")["layers"].get<std::vector<std::string>>());
  Game game;
  // Counted before the load, since an engine may hold textures from the start; what counts is that
  // none is added.
  const std::size_t texturesBefore = engine.Textures().Count();
  // The helper's own fatal failures would end only the helper; the wrapper ends this test too,
  // before it checks what a failed load left behind.
  ASSERT_NO_FATAL_FAILURE(ExpectContentError([&] { LoadEffectsContent(engine, game, dir_.string()); }, c.expected));
  // Together with the checks that follow, this shows that the file is read and checked in full
  // before anything is built from it.
  EXPECT_EQ(engine.GetScene().TemplateHolder().ChildCount(), 0) << "no template of a half-read file";
  EXPECT_EQ(engine.Textures().Count(), texturesBefore) << "nothing installed";
  // The game's fields are untouched too: the coin is a reference to nothing and the lists are
  // empty.
  EXPECT_FALSE(game.coinObj.Alive());
  EXPECT_TRUE(game.coinObjSprites.empty());
  EXPECT_TRUE(game.bulletImpactEffects.empty());
}

// Each case starts from the real effects.json and changes one thing, so the fault named is the
// only one in the file. Entries are counted from 0 in the messages, with the entry's name in
// brackets where it has one. Positions and names such as entry 9 for "fireball" follow the real
// file and have to change with it.
const BrokenCase kCases[] = {
    {"MissingFile", [](const fs::path& f) { fs::remove(f); }, {"effects.json", "cannot open"}},
    {"BadJson", [](const fs::path& f) { std::ofstream(f) << "{ \"coin\": [1, 2"; }, {"effects.json", "not valid JSON"}},
    {"UnknownParticleSprite",
     Edit([](json& d) { d["impactRecipes"][0]["systems"][1]["sprite"] = "spiral"; }),
     {"effects.json: impactRecipes entry 0 (splat), systems entry 1: unknown sprite \"spiral\""}},
    {"UnknownTint",
     Edit([](json& d) { d["impactRecipes"][2]["systems"][0]["tint"] = "belly"; }),
     {"effects.json: impactRecipes entry 2 (sparks), systems entry 0: unknown tint \"belly\""}},
    {"FamilyOfNoProjectile",
     Edit([](json& d) { d["impacts"][3]["type"] = "pebble"; }),
     {"effects.json: impacts entry 3 (pebble): no projectile \"pebble\" in mutants.json"}},
    {"ProjectileWithoutFamily",
     Edit([](json& d) { d["impacts"].erase(9); }),
     {"effects.json: impacts: no family for projectile \"fireball\" of mutants.json"}},
    {"UnknownRecipe",
     Edit([](json& d) {
       // The first recipe exists and the second does not, so the loader has to check the whole
       // list and name the one it does not know.
       d["impacts"][0]["variants"] = {"splat", "goop"};
     }),
     {"effects.json: impacts entry 0 (goo): variants: unknown recipe \"goop\""}},
    {"TooManyVariants",
     Edit([](json& d) {
       // Four recipes, one more than allowed.
       d["impacts"][1]["variants"] = {"sparks", "ping", "pop", "zap"};
     }),
     {"effects.json: impacts entry 1 (needle): variants: 1 to 3 recipes are needed"}},
    {"ThreeSkills",
     Edit([](json& d) {
       json third = d["skills"][0];
       // The copy gets a new name, so that the file is refused for its third skill and not for a
       // template name used twice.
       third["name"] = "SkillThird";
       d["skills"].push_back(third);
     }),
     {"effects.json: skills: exactly 2 effects are needed"}},
    {"SkillWithAPoolDelay",
     Edit([](json& d) {
       // The time is moved to the field that pooled effects use. A skill strike is cloned and has
       // to destroy itself, so a pool delay does not make up for the missing field.
       d["skills"][0].erase("selfDestructIn");
       d["skills"][0]["returnToPoolIn"] = 1.5;
     }),
     {"effects.json: skills entry 0 (SkillSpecialStrike): missing field \"selfDestructIn\""}},
    {"SparkOutlivesItsEffect",
     Edit([](json& d) { d["die"][0]["systems"][0]["lifetime"] = 3; }),
     {"effects.json: die entry 0 (DieSmoke), systems entry 0: lifetime 3", "outlasts returnToPoolIn 1.2"}},
    {"NoDeathEffects",
     Edit([](json& d) { d["bossDie"] = json::array(); }),
     {"effects.json: bossDie: at least one effect"}},
    {"MisspeltField", Edit([](json& d) { d["coin"]["facez"] = 4; }), {"effects.json: coin: unknown field \"facez\""}},
    {"CoinTurnedEdgeOn",
     Edit([](json& d) { d["coin"]["maxTurn"] = 90; }),
     {"effects.json: coin: \"maxTurn\" must be 0 or more and below 85"}},
    {"BadColour", Edit([](json& d) { d["key"]["gem"] = "pink"; }), {"effects.json: key: colour \"gem\" must be"}},
    {"MissingMarkerColour",
     Edit([](json& d) { d["stun"].erase("ring"); }),
     {"effects.json: stun: missing colour \"ring\""}},
    {"NameUsedTwice",
     Edit([](json& d) { d["crystal"]["name"] = "Coin"; }),
     {"effects.json", "template name \"Coin\" is empty or used twice"}},
    {"WindowOfTwoSystems",
     Edit([](json& d) {
       json& systems = d["window"]["systems"];
       // Keeps the first two systems, one fewer than the three that winding down speeds up.
       systems = {systems[0], systems[1]};
     }),
     {"effects.json: window: systems: at least 3 particle systems are needed"}},
    {"WindowSystemThatNeverEmits",
     Edit([](json& d) { d["window"]["systems"][1].erase("rate"); }),
     {"effects.json: window, systems entry 1: missing field \"rate\""}},
    {"WindowSparkFlyingTooLong",
     Edit([](json& d) { d["window"]["systems"][0]["lifetime"] = 12; }),
     {"effects.json: window, systems entry 0: lifetime 12", "outlasts the window limit 10"}},
    {"LayerTheSceneLacks",
     Edit([](json& d) { d["layers"]["hand"] = "Overlay"; }),
     {"effects.json: layers: \"hand\" names layer \"Overlay\", which the scene does not have"}},
};

// Runs the test above once for each entry, with BrokenCaseName supplying the name of each run.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedEffectsContent, ::testing::ValuesIn(kCases), BrokenCaseName);

}  // namespace
}  // namespace vx::testing

// The items and boost screen effects built from the real assets: every template field the game
// reads filled with inactive templates carrying what it relies on (the DropItem's id and type, a
// renderer above the field tiles, a collider that takes taps on its own slot only); the boost
// effects looping at the screen edges, clear of the field; the payout burst removing itself; the
// item pictures telling the items apart; and broken scene data stopping the loader with a message
// that says where. The items on their tiles are written to /tmp/items.png and the six boost
// effects with the payout burst to /tmp/item_effects.png for a person to judge.
#include "content/items/items_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "core/game.h"
#include "economy/drop_item.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/scene.h"
#include "pool/self_destruct.h"
#include "content_fixture.h"
#include "scene_files.h"
#include "sprite_pixels.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Order matters: a kind's index here is its index in the game's boostObjs and boostEffects, so
// "crit" at 2 is checked against boostObjs[2], and effect 2 is traced under that name.
constexpr const char* kKinds[] = {"spawn", "speed", "crit", "damage", "coins", "auto"};
// The game shows an item at this times the tile scale; the tile scale makes a 1-unit tile one
// block wide, and a tile is drawn at 0.95 of that.
constexpr float kItemScale = 0.2375f;
constexpr float kTileSide = 0.95f;
// The field in play: four columns of 2-unit blocks about x = 0.
constexpr float kBlock = 2;
// Two of the four columns lie on each side of x = 0, so the field runs from x = -4 to 4. The boost
// effect checks measure from this edge.
constexpr float kFieldHalfWidth = 2 * kBlock;

// The merge field (for its sorting layers and tiles) and the items loaded once into an engine of
// their own.
LoadedContent& Loaded() {
  // The static is filled on the first call and kept for the rest of the run, so the tests that
  // call this share one engine and scene. Whatever a test instantiates it must also destroy, or a
  // later hit test or picture could find it.
  static const auto loaded = LoadOnField(&PrepareItemsContent, &InstallItemsContent);
  return *loaded;
}

// Runs the engine in frames of 1/60 s, rounded to the nearest whole frame: 0.1 s is 6 frames and
// 20 s is 1200. Rounding keeps a product that lands just under a whole number from losing a frame.
// Less than half a frame runs nothing.
void Step(Engine& engine, float seconds) {
  for (int i = 0; i < int(std::lround(seconds * 60)); ++i) engine.Frame(1.0 / 60);
}

// Every item template with the DropItem id and type the game expects of it.
struct ExpectedItem {
  ObjectRef item;
  std::string id, type;
};

// Lists the boosts first, then the present, then the chests, which gives ten items when the counts
// are right. The pictures rely on this order for their grid.
std::vector<ExpectedItem> Items(const Game& game) {
  std::vector<ExpectedItem> out;
  // The second bound keeps the loop inside kKinds if the game holds too many boosts. Surplus or
  // lacking boosts pass through here silently, so the count has to be asserted by a test.
  for (std::size_t i = 0; i < game.boostObjs.size() && i < std::size(kKinds); ++i)
    out.push_back({game.boostObjs[i], "boost", kKinds[i]});
  out.push_back({game.presentObj, "adsBonus", ""});
  // Chest ids count from 1 while the array counts from 0: chestObjs[0] must carry "chest1". Only
  // the boosts have a type; the present and the chests expect an empty one.
  for (std::size_t i = 0; i < game.chestObjs.size(); ++i)
    out.push_back({game.chestObjs[i], "chest" + std::to_string(i + 1), ""});
  return out;
}

// Templates are inactive, so the search is asked to include inactive objects; the same helper then
// serves templates and live clones. The pointers belong to the effect's components and must not be
// used once the effect is destroyed.
std::vector<const ParticleSystem*> Systems(ObjectRef effect) {
  const auto found = effect.GetComponentsInChildren<ParticleSystem>(true);
  return {found.begin(), found.end()};
}

// Sums over all the emitters of an effect, so one emitter between bursts does not make the effect
// look dead.
std::size_t AliveParticles(ObjectRef effect) {
  std::size_t n = 0;
  for (const ParticleSystem* ps : Systems(effect)) n += ps->Particles().size();
  return n;
}

// ---- templates -----------------------------------------------------------------------------------

TEST(ItemTemplates, EveryItemCarriesItsIdTypeRendererAndCollider) {
  LoadedContent& loaded = Loaded();
  const Game& game = loaded.game;
  // Checked before the loop because Items() builds its list from whatever the arrays hold: with a
  // boost missing, the loop would just check fewer items and pass.
  ASSERT_EQ(game.boostObjs.size(), 6u) << "one per boost kind";
  ASSERT_EQ(game.chestObjs.size(), 3u) << "one per tier";
  const SortingLayers& layers = loaded.engine.Layers();
  std::set<std::string> names;
  for (const ExpectedItem& e : Items(game)) {
    SCOPED_TRACE(e.id + " " + e.type);
    ASSERT_TRUE(e.item.Alive());
    // insert() reports false in second when the name is already in the set, so a duplicate fails
    // at the later of the two items.
    EXPECT_TRUE(names.insert(e.item.Name()).second) << "every template has a name of its own";
    EXPECT_FALSE(e.item.ActiveInHierarchy()) << "templates never run";
    EXPECT_TRUE(e.item.IsChildOf(loaded.engine.GetScene().TemplateHolder()));
    const auto* drop = e.item.GetComponent<DropItem>();
    // A fatal check, since the lines below read through the pointer. The same holds for the
    // renderer, its sprite and the clip player.
    ASSERT_NE(drop, nullptr) << "the tap handling finds the item by its DropItem";
    EXPECT_EQ(drop->id, e.id);
    EXPECT_EQ(drop->type, e.type);
    EXPECT_EQ(e.item.GetComponent<SelfDestruct>(), nullptr) << "the item removes itself through the game";

    const auto* sr = e.item.GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(sr->sprite, nullptr) << "the first idle frame shows from the start";
    // A layer's index is its place in the drawing order, so the two comparisons pin the items
    // between the tiles and the effects without naming the layer they use.
    EXPECT_GT(layers.IndexOf(sr->sortingLayerName), layers.IndexOf("Field")) << "drawn over the tiles";
    EXPECT_LT(layers.IndexOf(sr->sortingLayerName), layers.IndexOf("Effects")) << "and under the effects";
    // At the game's scale the picture spans about a tile.
    const float drawn = sr->sprite->size.x * kItemScale;
    // The bounds work out at 0.7125 and 1.045 of a block. Divided by the item scale of 0.2375,
    // that allows a sprite between 3 and 4.4 units wide. Both sides are per unit of block, so the
    // result holds for any block size.
    EXPECT_GT(drawn, 0.75f * kTileSide);
    EXPECT_LT(drawn, 1.1f * kTileSide);

    const auto* clip = e.item.GetComponent<ClipPlayer>();
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->FrameCount(), 2) << "a gentle idle loop";
    EXPECT_TRUE(clip->clip->sequences.front().loop);
    EXPECT_NE(e.item.GetComponent<Collider2D>(), nullptr);
  }
}

// The game's tap test is a point hit test on colliders: a tap anywhere on the item's own slot
// must take the item, and a tap on the next slot must not.
TEST(ItemTemplates, ATapOnTheItemsSlotHitsItAndOneOnTheNextSlotDoesNot) {
  LoadedContent& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  // With a half side of 1, the slot covers x from 0 to 2 and y from 2 to 4.
  const Vec2 centre{1, 3};
  const float half = 0.5f * kBlock;
  for (const ExpectedItem& e : Items(loaded.game)) {
    SCOPED_TRACE(e.item.Name());
    const ObjectRef item = scene.Instantiate(e.item, {centre.x, centre.y, 0}, {});
    // The template has no play size of its own, so the clone is scaled as in play: 0.2375 * 2 =
    // 0.475. Testing at another scale would measure a collider of the wrong size against the slot.
    item.SetLocalScale({kItemScale * kBlock, kItemScale * kBlock, 0});
    // Offsets are in half sides of the slot. The points near the corners rule out a collider that
    // is merely round: (0.8, 0.8) lies about 1.13 half sides from the centre, outside a circle
    // that just fits the slot.
    for (const Vec2 on : {Vec2{0, 0}, Vec2{0.8f, 0.8f}, Vec2{-0.8f, 0.75f}, Vec2{0.7f, -0.8f}}) {
      const Collider2D* hit = OverlapPoint(scene, centre + on * half);
      ASSERT_NE(hit, nullptr) << "tap at " << on.x << ", " << on.y << " of the slot";
      EXPECT_EQ(hit->GetGameObject(), item);
    }
    // Each point is 0.02 of a half side past the border; the first lands at x = 2.02, where the
    // slot ends at 2. The expected null also means that nothing else in the shared scene may have
    // a collider there.
    for (const Vec2 next : {Vec2{1.02f, 0}, Vec2{0, -1.02f}, Vec2{-1.02f, 0.5f}})
      EXPECT_EQ(OverlapPoint(scene, centre + next * half), nullptr)
          << "tap on the edge of the next slot at " << next.x << ", " << next.y;
    // Every item is tried at the same spot, so this one has to go before the next is placed, or
    // the hit could belong to the wrong item.
    scene.Destroy(item);
  }
  loaded.engine.Frame(1.0 / 60);
}

// Each kind is checked twice: first the template's settings, then a live clone after a long run,
// because looping and keeping clear of the field only show in motion.
TEST(ItemTemplates, BoostEffectsLoopAtTheScreenEdgesUntilTheGameDestroysThem) {
  LoadedContent& loaded = Loaded();
  Engine& engine = loaded.engine;
  Scene& scene = engine.GetScene();
  const std::vector<ObjectRef>& effects = loaded.game.boostEffects;
  // Fatal, because the loop below indexes kKinds with the effect's position and must not run past
  // its six entries.
  ASSERT_EQ(effects.size(), 6u) << "one per boost kind, in the game's order";
  std::set<std::string> looks;
  for (std::size_t k = 0; k < effects.size(); ++k) {
    SCOPED_TRACE(kKinds[k]);
    const ObjectRef effectTemplate = effects[k];
    ASSERT_TRUE(effectTemplate.Alive());
    EXPECT_FALSE(effectTemplate.ActiveInHierarchy());
    EXPECT_EQ(effectTemplate.GetComponent<SelfDestruct>(), nullptr) << "the game destroys it when the boost ends";
    const auto systems = Systems(effectTemplate);
    ASSERT_FALSE(systems.empty());
    // A signature of the effect: the sprite names of its emitters followed by the red, green and
    // blue of its glows. Two kinds may share sprites as long as a glow colour differs; alpha is
    // left out, so a difference in strength alone does not count.
    std::string look;
    for (const ParticleSystem* ps : systems) {
      EXPECT_TRUE(ps->loop);
      EXPECT_GT(ps->emissionRate, 0);
      ASSERT_NE(ps->sprite, nullptr);
      EXPECT_EQ(ps->sortingLayerName, "Effects");
      look += ps->sprite->name + ";";
    }
    for (const SpriteRenderer* sr : effectTemplate.GetComponentsInChildren<SpriteRenderer>(true))
      look += std::to_string(sr->color.r) + std::to_string(sr->color.g) + std::to_string(sr->color.b) + ";";
    EXPECT_TRUE(looks.insert(look).second) << "each kind looks its own";

    // Shown as the game shows it, the effect keeps going and stays off the field: particles and
    // glows keep to the strips beside it.
    const ObjectRef effect = scene.Instantiate(effectTemplate, {0, 0, -100}, {});
    // 1200 frames, long enough for an effect that merely bursts once to show itself by having
    // stopped.
    Step(engine, 20);
    EXPECT_GT(AliveParticles(effect), 0u);
    for (const ParticleSystem* ps : Systems(effect)) EXPECT_TRUE(ps->IsEmitting()) << "still going";
    for (const ParticleSystem* ps : Systems(effect))
      for (const Particle& p : ps->Particles()) {
        // Counts 0.3 of the drawn width to each side, not the full half, so the outer fifth of the
        // picture on each side is ignored. A particle at x = -5 drawn 1 unit wide reaches in to
        // 4.7 and passes.
        const float reach = ps->sprite->size.x * p.size * 0.3f;
        // The limit is 4 - 0.6 = 3.4, so a particle may lap over the outer column by up to 0.6
        // units. Taking the absolute x lets one comparison serve both the left and the right
        // strip.
        EXPECT_GT(std::fabs(p.position.x) - reach, kFieldHalfWidth - 0.6f) << "a particle over the field";
      }
    for (const SpriteRenderer* sr : effect.GetComponentsInChildren<SpriteRenderer>()) {
      ASSERT_NE(sr->sprite, nullptr);
      // The glow's edge nearest the field: its centre's distance from x = 0 less half its width.
      // The width is the sprite's own, with no object scale applied, so this holds for a glow at
      // scale 1.
      const float inner = std::fabs(sr->GetGameObject().Position().x) - 0.5f * sr->sprite->size.x;
      EXPECT_GT(inner, kFieldHalfWidth - 0.6f) << "an edge glow over the field";
      EXPECT_LT(sr->color.a, 0.7f) << "a glow, not a wall";
    }
    scene.Destroy(effect);
    engine.Frame(1.0 / 60);
  }
}

// Reads the burst's settings from the template, then plays a clone to see it both fill the screen
// early and disappear on time.
TEST(ItemTemplates, ThePayoutBurstBurstsAndRemovesItself) {
  LoadedContent& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  const ObjectRef burst = loaded.game.fullsceenTakeBonusEffect;
  ASSERT_TRUE(burst.Alive());
  EXPECT_FALSE(burst.ActiveInHierarchy());
  // Taken from the template, not the clone, so the pointer is still good for reading the time
  // after the clone has removed itself.
  const auto* destruct = burst.GetComponent<SelfDestruct>();
  ASSERT_NE(destruct, nullptr) << "cloned, never pooled: it must go by itself";
  EXPECT_GE(destruct->selfdestruct_in, 1.5f);
  EXPECT_LE(destruct->selfdestruct_in, 3.0f);
  for (const ParticleSystem* ps : Systems(burst)) {
    EXPECT_FALSE(ps->loop);
    // Compared with the burst's whole life: a particle that lived longer than the object would
    // vanish in mid-flight along with it.
    EXPECT_LE(ps->lifetime, destruct->selfdestruct_in) << "no spark is cut off";
  }

  const ObjectRef shown = scene.Instantiate(burst, {0, -5, 0}, {});
  Step(loaded.engine, 0.1f);
  EXPECT_GE(AliveParticles(shown), 40u) << "a big burst";
  // These frames come on top of the 6 already run, and that surplus absorbs rounding in the timer.
  // For a time of 2 s the clone has had 126 frames, or 2.1 s, when it is checked.
  Step(loaded.engine, destruct->selfdestruct_in);
  // The reference outlives its object and answers Alive() with false, so it can still be asked
  // after the removal.
  EXPECT_FALSE(shown.Alive()) << "gone once its time is up";
}

// ---- pictures ------------------------------------------------------------------------------------

TEST(ItemPictures, EveryItemLooksItsOwnAndItsIdleLoopMoves) {
  LoadedContent& loaded = Loaded();
  const TextureStore& textures = loaded.engine.Textures();
  const std::vector<ExpectedItem> items = Items(loaded.game);
  // Filled in step with items, so firsts[i] is the picture of items[i] when the pairs are compared
  // below.
  std::vector<Thumbnail> firsts;
  for (const ExpectedItem& e : items) {
    SCOPED_TRACE(e.item.Name());
    const ClipSequence& idle = e.item.GetComponent<ClipPlayer>()->clip->sequences.front();
    firsts.push_back(ThumbnailOf(textures, *idle.frames.front()));
    float coverage = 0;
    // Thumbnail values come in groups of four with alpha last, so starting at 3 and stepping by 4
    // sums alpha alone. Dividing by 64 turns the sum into the average that the 0.3 limit is meant
    // for.
    for (std::size_t i = 3; i < firsts.back().size(); i += 4) coverage += firsts.back()[i];
    EXPECT_GT(coverage / 64, 0.3f) << "drawn, not an empty cell";
    // Keeps the largest difference between the first frame and any frame of the loop. The first
    // frame is compared with itself too, which adds 0 and changes nothing. A loop of identical
    // frames stays at 0 and fails the lower bound.
    float moved = 0;
    for (const Sprite* frame : idle.frames)
      moved = std::max(moved, Difference(firsts.back(), ThumbnailOf(textures, *frame)));
    EXPECT_GT(moved, 0.002f) << "the loop shows motion";
    EXPECT_LT(moved, 0.05f) << "a gentle one";
  }
  // Starting j at i + 1 visits each pair once and never sets an item against itself: ten items
  // give 45 comparisons.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      EXPECT_GT(Difference(firsts[i], firsts[j]), 0.03f)
          << items[i].item.Name() << " and " << items[j].item.Name() << " look alike";
}

// ---- the pictures for a person -------------------------------------------------------------------

ObjectRef PictureCamera(Engine& engine, int width, int height, Vec3 at, float halfHeight, Color background) {
  // The screen and the camera get the same pixel size, so the view's width follows from its
  // height: 1000 by 400 pixels at a half height of 4 shows 20 by 8 units. The caller must destroy
  // the returned object, or the next picture has two cameras in its scene.
  engine.SetScreenSize(width, height);
  ObjectRef object = engine.GetScene().CreateObject("PictureCamera");
  object.SetPosition(at);
  auto& camera = object.AddComponent<Camera>();
  camera.orthographicSize = halfHeight;
  camera.backgroundColor = background;
  camera.SetPixelSize(width, height);
  return object;
}

// Draws the scene as it stands without advancing time, so anything that has to move or emit first
// needs a Step before this call.
Image RenderScene(Engine& engine) {
  RenderList list;
  engine.BuildRenderList(list);
  return SoftwareRasterizer().Render(list, engine.Textures(), nullptr);
}

TEST(ItemPictures, ItemsOnTheirTiles) {
  LoadedContent& loaded = Loaded();
  Scene& scene = loaded.engine.GetScene();
  const std::vector<ExpectedItem> items = Items(loaded.game);
  // Two rows of five, each on a floor tile, at four times the size of play.
  constexpr float kShownBlock = 4;
  // The view is 20 by 8 units, exactly five blocks of 4 across and two down, so the grid fills the
  // picture with no margin.
  const ObjectRef camera = PictureCamera(loaded.engine, 1000, 400, {0, 0, 0}, 4, loaded.game.bgColor);
  std::vector<ObjectRef> shown;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The first five items take the upper row and the rest the lower. Item 0 stands at (-8, 2) and
    // item 7, the first chest, at (0, -2).
    const Vec3 at{(float(i % 5) - 2) * kShownBlock, (i < 5 ? 0.5f : -0.5f) * kShownBlock, 0};
    // The tile is set 20 units further along z than its item, as in the field pictures below, to
    // keep it at the back.
    const ObjectRef tile = scene.Instantiate(loaded.game.bgTiles.front(), at + Vec3{0, 0, 20}, {});
    tile.SetLocalScale({kShownBlock * kTileSide, kShownBlock * kTileSide, 0});
    const ObjectRef item = scene.Instantiate(items[i].item, at, {});
    item.SetLocalScale({kItemScale * kShownBlock, kItemScale * kShownBlock, 0});
    shown.insert(shown.end(), {tile, item});
  }
  const Image picture = RenderScene(loaded.engine);
  // The clones and the camera go before the file is written: a failed ASSERT returns at once and
  // would otherwise leave them in the shared scene.
  for (ObjectRef o : shown) scene.Destroy(o);
  scene.Destroy(camera);
  loaded.engine.Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(WritePng(picture, "/tmp/items.png", &error)) << error;
}

// Each effect as a phone shows it over the field (the game's camera: at (0, -1), half height 10;
// the slots' centres at x = -3 .. 3 and y = -1 .. -9), side by side.
TEST(ItemPictures, BoostEffectsAndThePayoutBurst) {
  LoadedContent& loaded = Loaded();
  Engine& engine = loaded.engine;
  Scene& scene = engine.GetScene();
  // At 20 units high this is 20 pixels to the unit and 11.25 units across, from x = -5.625 to
  // 5.625. With the field ending at 4, a strip of 1.625 units is left on each side for the
  // effects.
  constexpr int kWidth = 225, kHeight = 400;
  std::vector<Image> screens;
  // Builds the field under one effect, lets it run for the given time, appends the picture to
  // screens and clears everything again, so no effect shows up in the next one's picture.
  const auto shoot = [&](ObjectRef effectTemplate, Vec3 at, float seconds) {
    const ObjectRef camera = PictureCamera(engine, kWidth, kHeight, {0, -1, 0}, 10, loaded.game.bgColor);
    std::vector<ObjectRef> shown{scene.Instantiate(effectTemplate, at, {})};
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 4; ++column) {
        // Columns give x = -3, -1, 1, 3 and rows y = -1 down to -9, with the tiles at z = 20,
        // behind the effect.
        const Vec3 slot{-3 + kBlock * float(column), -1 - kBlock * float(row), 20};
        shown.push_back(scene.Instantiate(loaded.game.bgTiles.front(), slot, {}));
        shown.back().SetLocalScale({kBlock * kTileSide, kBlock * kTileSide, 0});
      }
    // Effects start without particles to show, so they need time before the shot: 4 s lets a loop
    // fill up, while the burst is caught after 18 frames, before it thins out.
    Step(engine, seconds);
    screens.push_back(RenderScene(engine));
    for (ObjectRef o : shown) scene.Destroy(o);
    scene.Destroy(camera);
    engine.Frame(1.0 / 60);
  };
  for (ObjectRef effect : loaded.game.boostEffects) shoot(effect, {0, 0, -100}, 4);
  shoot(loaded.game.fullsceenTakeBonusEffect, {0, -4, 0}, 0.3f);  // at the payout centre
  Image sheet;
  // Six boost effects and the burst make seven screens, so the sheet is 1575 pixels wide.
  sheet.width = kWidth * int(screens.size());
  sheet.height = kHeight;
  sheet.rgba.assign(std::size_t(sheet.width) * kHeight * 4, 0);
  for (std::size_t i = 0; i < screens.size(); ++i) {
    // The copy below reads rows of exactly kWidth pixels, so a picture of another width would be
    // sheared or read past its end.
    ASSERT_EQ(screens[i].width, kWidth);
    // Copies each screen row by row, since its rows are not adjacent in the wider sheet. For
    // screen 2, row 1, the target starts at (1575 + 2 * 225) * 4 = byte 8100 and the source at 225
    // * 4 = byte 900.
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&sheet.rgba[(std::size_t(y) * sheet.width + i * kWidth) * 4],
                  &screens[i].rgba[std::size_t(y) * kWidth * 4], std::size_t(kWidth) * 4);
  }
  std::string error;
  ASSERT_TRUE(WritePng(sheet, "/tmp/item_effects.png", &error)) << error;
}

// ---- broken scene data ---------------------------------------------------------------------------

class MalformedItemsContent : public BrokenSceneTest {
 protected:
  // Each case works on a copy of the scene data in dir_, so breaking it leaves the real assets as
  // they are for the other tests.
  void SetUp() override { CopyScene("vx_items_", {"items.json"}); }
};

TEST_P(MalformedItemsContent, FailsNamingFileAndEntryAndBuildsNothing) {
  const BrokenCase& c = GetParam();
  c.breakIt(dir_ / "scene" / "items.json");
  // Declared before the engine, which uses its services, so that it is destroyed after it. Unlike
  // the tests above, each case gets an engine of its own, and the counts below cannot be upset by
  // content loaded elsewhere.
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  // The merge field's layers, as the items find them in play.
  engine.Layers() = SortingLayers(SceneJson("field.json")["layers"].get<std::vector<std::string>>());
  Game game;
  // Counted beforehand and compared, not expected to be zero, so textures the engine may hold from
  // the start do not matter.
  const std::size_t texturesBefore = engine.Textures().Count();
  // A fatal failure inside the helper only leaves the helper; this wrapper ends the test as well.
  // Preparing and installing both run inside the lambda, so an error counts whichever of the two
  // steps raises it.
  ASSERT_NO_FATAL_FAILURE(
      ExpectContentError([&] { InstallItemsContent(engine, game, *PrepareItemsContent(dir_.string())); }, c.expected));
  EXPECT_EQ(engine.GetScene().TemplateHolder().ChildCount(), 0) << "no template of a half-read file";
  EXPECT_EQ(engine.Textures().Count(), texturesBefore) << "nothing installed";
  EXPECT_TRUE(game.boostObjs.empty());
  EXPECT_TRUE(game.boostEffects.empty());
  EXPECT_FALSE(game.fullsceenTakeBonusEffect.Alive());
}

// Each case has a name, a change that breaks the file, and the pieces of text the message must
// contain. Most cases use Edit to alter one thing in otherwise good JSON; the first two act on the
// file itself, as there is no JSON left to edit. Entries count from 0: swapping the kinds of
// boosts 2 and 3 puts "damage" at entry 2, still named BoostCrit, and that is the entry to be
// reported.
const BrokenCase kCases[] = {
    {"MissingFile", [](const fs::path& f) { fs::remove(f); }, {"items.json", "cannot open"}},
    {"BadJson", [](const fs::path& f) { std::ofstream(f) << "{ \"boosts\": [1, 2"; }, {"items.json", "not valid JSON"}},
    {"KindsOutOfOrder",
     Edit([](json& d) { std::swap(d["boosts"][2]["kind"], d["boosts"][3]["kind"]); }),
     {"items.json: boosts entry 2 (BoostCrit): kind \"damage\" is out of place",
      "spawn, speed, crit, damage, coins, auto"}},
    {"FiveBoosts", Edit([](json& d) { d["boosts"].erase(5); }), {"items.json: boosts: exactly 6 items"}},
    {"UnknownIcon",
     Edit([](json& d) { d["boosts"][1]["icon"] = "rocket"; }),
     {"items.json: boosts entry 1 (BoostSpeed): unknown icon \"rocket\""}},
    {"TwoChests", Edit([](json& d) { d["chests"].erase(2); }), {"items.json: chests: exactly 3 tiers"}},
    {"BadChestColour",
     Edit([](json& d) { d["chests"][1]["trim"] = "silver"; }),
     {"items.json: chests entry 1 (Chest2): colour \"trim\" must be"}},
    {"UnknownChestMaterial",
     Edit([](json& d) { d["chests"][2]["material"] = "glass"; }),
     {"items.json: chests entry 2 (Chest3): unknown material \"glass\""}},
    {"EffectKindMissing",
     Edit([](json& d) { d["boostEffects"][4].erase("kind"); }),
     {"items.json: boostEffects entry 4 (BoostEffectCoins): missing field \"kind\""}},
    {"UnknownParticleSprite",
     Edit([](json& d) { d["boostEffects"][0]["emitters"][1]["sprite"] = "bubble"; }),
     {"items.json: boostEffects entry 0 (BoostEffectSpawn), emitters entry 1: unknown sprite \"bubble\""}},
    {"LoopingEmitterWithoutRate",
     Edit([](json& d) { d["boostEffects"][3]["emitters"][0].erase("rate"); }),
     {"items.json: boostEffects entry 3 (BoostEffectDamage), emitters entry 0: missing field \"rate\""}},
    {"SparkOutlivesTheBurst",
     Edit([](json& d) { d["bonus"]["emitters"][2]["lifetime"] = 3; }),
     {"items.json: bonus, emitters entry 2: lifetime 3", "outlasts selfDestructIn 2"}},
    {"ColliderLargerThanThePicture",
     Edit([](json& d) { d["frame"]["collider"] = 5; }),
     {"items.json: frame: \"collider\" must not be larger than \"size\""}},
    {"PulseAboveOne",
     Edit([](json& d) { d["edgeGlow"]["pulse"] = 1.5; }),
     {"items.json: edgeGlow: \"pulse\" must lie"}},
    {"MisspeltField",
     Edit([](json& d) { d["present"]["bow"] = "#FFFFFF"; }),
     {"items.json: present: unknown field \"bow\""}},
    {"NameUsedTwice",
     Edit([](json& d) { d["chests"][0]["name"] = "Present"; }),
     {"items.json", "template name \"Present\" is empty or used twice"}},
    {"LayerTheSceneLacks",
     Edit([](json& d) { d["layers"]["items"] = "Pickups"; }),
     {"items.json: layers: \"items\" names layer \"Pickups\", which the scene does not have"}},
};

// Runs every case as a test of its own, named through BrokenCaseName, so one failing case does not
// hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedItemsContent, ::testing::ValuesIn(kCases), BrokenCaseName);

}  // namespace
}  // namespace vx::testing

// The merge field's other templates built from the real assets: floor and corner tiles with their
// slot colours, the pooled spawn and merge effects, the start background, layers and colour, and
// one prepared copy of the content installed into several engines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "content/kit/json_entry.h"
#include "content/field/merge_field_prepared.h"
#include "content_fixture.h"
#include "core/char_controller.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "pool/return_to_pool_with_delay.h"

namespace vx::testing {
namespace {

// Parses the same file the content is built from, so the tests compare the result with its source.
// A file that is absent or malformed makes parse throw, and the calling test fails here instead of
// comparing against empty data.
nlohmann::json FieldJson() {
  std::ifstream in(std::string(VX_ASSETS_DIR) + "/scene/field.json");
  return nlohmann::json::parse(in);
}

// Returns a value, so it has to use EXPECT rather than ASSERT, which needs a void function. A
// string that does not parse is reported with its JSON text and the caller goes on comparing.
Color ColorOf(const nlohmann::json& text) {
  Color c;
  EXPECT_TRUE(content::ParseHexColor(text.get<std::string>(), c)) << text;
  return c;
}

TEST(FieldTemplates, FloorAndCornerTilesCarryTheirSlotColours) {
  const Game& game = RealContent().game;
  const nlohmann::json field = FieldJson();
  // The counts are asserted before the loops because the loops use one index for both the built
  // tiles and the JSON entries.
  ASSERT_GE(game.bgTiles.size(), 3u);
  ASSERT_GE(game.bgSmallTiles.size(), 1u);
  ASSERT_EQ(game.bgTiles.size(), field["tiles"].size());
  ASSERT_EQ(game.bgSmallTiles.size(), field["cornerTiles"].size());
  // An ASSERT inside this lambda leaves just the lambda, so one tile without its renderer or
  // PlaceObj does not stop the others from being checked. The trace adds the tile's name to each
  // failure.
  const auto check = [](ObjectRef tile, const nlohmann::json& entry) {
    SCOPED_TRACE(tile.Name());
    EXPECT_EQ(tile.Name(), entry["name"]);
    EXPECT_FALSE(tile.ActiveInHierarchy());
    auto* sr = tile.GetComponent<SpriteRenderer>();
    auto* place = tile.GetComponent<PlaceObj>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->sr, sr);
    EXPECT_EQ(sr->sortingLayerName, "Field");
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(place->col, ColorOf(entry["col"]));
    EXPECT_EQ(place->selectedCol, ColorOf(entry["selectedCol"]));
    EXPECT_EQ(place->stunCol, ColorOf(entry["stunCol"]));
    EXPECT_EQ(sr->color, place->col) << "a fresh tile shows its normal colour";
  };
  // Tile i is compared with entry i, so the built tiles must keep the order of the file.
  for (std::size_t i = 0; i < game.bgTiles.size(); ++i) check(game.bgTiles[i], field["tiles"][i]);
  for (std::size_t i = 0; i < game.bgSmallTiles.size(); ++i) check(game.bgSmallTiles[i], field["cornerTiles"][i]);
  // The game measures the first floor tile to find its scale: one world unit wide.
  for (const ObjectRef& tile : game.bgTiles) EXPECT_FLOAT_EQ(tile.GetComponent<SpriteRenderer>()->sprite->size.x, 1);
  const Sprite* corner = game.bgSmallTiles.front().GetComponent<SpriteRenderer>()->sprite;
  EXPECT_LT(corner->size.x, 0.5f) << "a corner stud is small beside a tile";
  EXPECT_GT(game.bgSmallTiles.front().GetComponent<SpriteRenderer>()->sortingOrder,
            game.bgTiles.front().GetComponent<SpriteRenderer>()->sortingOrder) << "studs lie on the tiles";
}

// Checks the effect templates without playing them. The last expectation in the inner loop ties
// two settings together: a spark may live no longer than the delay before its effect goes back to
// the pool.
TEST(FieldTemplates, EffectsBurstOnceAndReturnToTheirPool) {
  const Game& game = RealContent().game;
  for (ObjectRef effect : {game.spawnEffect, game.startSpawnEffect, game.combineEffect}) {
    SCOPED_TRACE(effect.Name());
    ASSERT_TRUE(effect.Alive());
    EXPECT_FALSE(effect.ActiveInHierarchy());
    const auto* release = effect.GetComponent<ReturnToPoolWithDelay>();
    ASSERT_NE(release, nullptr);
    EXPECT_GT(release->returnToPoolIn, 0);
    // The templates are inactive, yet their particle systems must be found, hence the argument
    // true. The assertion below keeps the loop from passing on an empty list.
    const auto systems = effect.GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    for (const ParticleSystem* ps : systems) {
      EXPECT_FALSE(ps->loop);
      EXPECT_GT(ps->burstCount, 0);
      EXPECT_NE(ps->sprite, nullptr);
      EXPECT_EQ(ps->sortingLayerName, "Effects");
      EXPECT_LE(ps->lifetime, release->returnToPoolIn) << "all sparks are gone before the effect is reused";
    }
  }
  EXPECT_NE(game.spawnEffect, game.combineEffect);
}

// A pooled effect is shown, hidden and shown again: it must burst the second time too.
TEST(FieldTemplates, AnEffectShownAgainBurstsAgain) {
  // The test plays a copy of the combine effect in the engine that RealContent refers to. It
  // therefore destroys the copy at the end and runs one more frame.
  LoadedContent& content = RealContent();
  Scene& scene = content.engine.GetScene();
  const ObjectRef effect = scene.Instantiate(content.game.combineEffect, {0, 0, 0}, {});
  // Sums the live particles of all systems below the effect, so an effect made of several bursts
  // is compared as one number.
  const auto alive = [&] {
    std::size_t n = 0;
    for (const ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>()) n += ps->Particles().size();
    return n;
  };
  content.engine.Frame(1.0 / 60);
  const std::size_t first = alive();
  EXPECT_GT(first, 0u);
  // Sixty frames of 1/60 s make one second, by which time the burst must have died out. Without
  // this the second count could include sparks of the first burst.
  for (int i = 0; i < 60; ++i) content.engine.Frame(1.0 / 60);
  ASSERT_EQ(alive(), 0u) << "the burst is over";
  effect.SetActive(false);
  // A frame runs while the effect is hidden, so hiding and showing do not fall into the same
  // frame.
  content.engine.Frame(1.0 / 60);
  effect.SetActive(true);
  content.engine.Frame(1.0 / 60);
  // Both counts are taken one frame after the effect appears, which is why they can be compared
  // for equality.
  EXPECT_EQ(alive(), first);
  scene.Destroy(effect);
  content.engine.Frame(1.0 / 60);
}

TEST(FieldTemplates, BackgroundLayersAndColour) {
  LoadedContent& content = RealContent();
  const nlohmann::json field = FieldJson();
  const ObjectRef bg = content.game.bgStart;
  ASSERT_TRUE(bg.Alive());
  EXPECT_FALSE(bg.ActiveInHierarchy());
  const auto* sr = bg.GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingLayerName, "Background");
  ASSERT_NE(sr->sprite, nullptr);
  // A half height of 10 means the camera sees 20 world units from bottom to top, so a sprite of 20
  // or more fills it.
  EXPECT_GE(sr->sprite->size.y, 20) << "covers the whole screen of a camera of half height 10";
  EXPECT_EQ(content.game.bgColor, ColorOf(field["bgColor"]));

  const SortingLayers& layers = content.engine.Layers();
  // The whole list is compared, so the order of the layers counts as well as their names. The
  // three comparisons below state which order the game relies on.
  EXPECT_EQ(layers.Names(), field["layers"].get<std::vector<std::string>>());
  EXPECT_LT(layers.IndexOf("Background"), layers.IndexOf("Field"));
  EXPECT_LT(layers.IndexOf("Field"), layers.IndexOf("Mutants"));
  EXPECT_LT(layers.IndexOf("Mutants"), layers.IndexOf("Effects"));
}

// Content prepared once serves any number of engines (tests boot one per case).
TEST(PreparedContent, InstallsIntoEveryEngineAlike) {
  // Prepared once, outside the loop, so the second run also shows that the first installation left
  // the prepared data usable.
  const auto prepared = PrepareMergeFieldContent(VX_ASSETS_DIR);
  for (int run = 0; run < 2; ++run) {
    HeadlessBackend backend;
    Engine engine(backend.GetServices());
    Game game;
    InstallMergeFieldContent(engine, game, *prepared);
    ASSERT_EQ(game.monsters.size(), RealContent().game.monsters.size());
    EXPECT_EQ(engine.Textures().Count(), RealContent().engine.Textures().Count());
    const Sprite* mine = game.monsters[4].GetComponent<SpriteRenderer>()->sprite;
    const Sprite* theirs = RealContent().game.monsters[4].GetComponent<SpriteRenderer>()->sprite;
    EXPECT_EQ(mine->uv, theirs->uv);
    // Each texture handle is looked up in the store of its own engine, and the pixels are compared
    // instead of the handles.
    EXPECT_EQ(engine.Textures().Get(mine->texture).rgba, RealContent().engine.Textures().Get(theirs->texture).rgba);
    EXPECT_EQ(game.bgColor, RealContent().game.bgColor);
  }
}

}  // namespace
}  // namespace vx::testing

// The presentations' stage: the backdrop and the podium templates as the game clones them, the
// backdrop's picture (no holes, a light behind the creature that a black silhouette stands out
// against), and broken copies of stage.json, which must stop the loader naming the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "content/stage/stage_content.h"
#include "content_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "scene_files.h"
#include "sprite_pixels.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

LoadedContent& Loaded() {
  static const auto loaded = LoadOnField(&PrepareStageContent, &InstallStageContent);
  return *loaded;
}

float Luminance(const std::uint8_t* px) { return 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2]; }

TEST(StageTemplates, BackdropAndPodiumAreSpritesOnThePresentationLayerInTheirOrder) {
  const Game& game = Loaded().game;
  struct Case {
    ObjectRef picture;
    const char* name;
    int order;
  } cases[] = {{game.presentationBg, "presentationBg", 0}, {game.presentationBg_podium, "presentationBg_podium", 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.picture.Alive()) << c.name;
    EXPECT_EQ(c.picture.Name(), c.name);
    const auto* sr = c.picture.GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << c.name;
    ASSERT_NE(sr->sprite, nullptr) << c.name;
    EXPECT_EQ(sr->sortingLayerName, "Presentation") << c.name;
    EXPECT_EQ(sr->sortingOrder, c.order) << c.name;
  }
  // Cloned at the camera's home, the backdrop fills a 16:9 landscape screen at the play camera's
  // half height of 10, and the opening zoom's wider view of a phone.
  const Sprite& backdrop = *game.presentationBg.GetComponent<SpriteRenderer>()->sprite;
  EXPECT_GE(backdrop.size.x, 2 * 10 * 16.0f / 9);
  EXPECT_GE(backdrop.size.y, 2 * 10.0f);
}

TEST(StagePictures, TheBackdropHasNoHolesAndIsLitBehindTheCreature) {
  const Game& game = Loaded().game;
  const Sprite& backdrop = *game.presentationBg.GetComponent<SpriteRenderer>()->sprite;
  const Cell cell = CellOf(Loaded().engine.Textures(), backdrop);
  // Every pixel inside the unpainted one-pixel ring is opaque: nothing of the field shows through.
  int holes = 0;
  for (int y = 1; y + 1 < cell.h; ++y)
    for (int x = 1; x + 1 < cell.w; ++x) holes += cell.At(x, y)[3] < 255;
  EXPECT_EQ(holes, 0);
  // The creature stands about the middle: the light there is far brighter than the upper corners.
  const float glow = Luminance(cell.At(cell.w / 2, cell.h / 2));
  for (int x : {2, cell.w - 3}) EXPECT_GT(glow, 3 * Luminance(cell.At(x, 2))) << "corner at " << x;
}

// ---- broken scene data ---------------------------------------------------------------------------

class MalformedStageContent : public BrokenSceneTest {
 protected:
  void SetUp() override { CopyScene("vx_stage_", {"stage.json"}); }
};

TEST_P(MalformedStageContent, FailsNamingFileAndEntryAndBuildsNothing) {
  const BrokenCase& c = GetParam();
  c.breakIt(dir_ / "scene" / "stage.json");
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  engine.Layers() = SortingLayers(SceneJson("field.json")["layers"].get<std::vector<std::string>>());
  Game game;
  const std::size_t texturesBefore = engine.Textures().Count();
  ASSERT_NO_FATAL_FAILURE(
      ExpectContentError([&] { InstallStageContent(engine, game, *PrepareStageContent(dir_.string())); }, c.expected));
  EXPECT_EQ(engine.GetScene().TemplateHolder().ChildCount(), 0) << "no template of a half-read file";
  EXPECT_EQ(engine.Textures().Count(), texturesBefore) << "nothing installed";
  EXPECT_FALSE(game.presentationBg.Alive());
  EXPECT_FALSE(game.presentationBg_podium.Alive());
}

const BrokenCase kCases[] = {
    {"MissingFile", [](const fs::path& f) { fs::remove(f); }, {"stage.json", "cannot open"}},
    {"BadJson", [](const fs::path& f) { std::ofstream(f) << "{ \"layer\": "; }, {"stage.json", "not valid JSON"}},
    {"LayerTheSceneLacks",
     Edit([](json& d) { d["layer"] = "Stage"; }),
     {"stage.json: layer \"Stage\" is not a sorting layer of the scene"}},
    {"PivotOutside",
     Edit([](json& d) { d["podium"]["pivot"][1] = 1.4; }),
     {"stage.json: podium: \"pivot\" must lie within 0..1"}},
    {"HorizonOutside",
     Edit([](json& d) { d["backdrop"]["horizon"] = -20; }),
     {"stage.json: backdrop: \"horizon\" must lie inside the picture"}},
    {"FractionalPixels",
     Edit([](json& d) { d["backdrop"]["pixels"][0] = 640.5; }),
     {"stage.json: backdrop: \"pixels\" must be whole numbers"}},
    {"MisspeltField",
     Edit([](json& d) { d["podium"]["trimm"] = "#FFFFFF"; }),
     {"stage.json: podium: unknown field \"trimm\""}},
    {"OneNameForBoth",
     Edit([](json& d) { d["podium"]["name"] = d["backdrop"]["name"]; }),
     {"stage.json", "the backdrop and the podium need names of their own"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedStageContent, ::testing::ValuesIn(kCases), BrokenCaseName);

}  // namespace
}  // namespace vx::testing

// Broken scene data: a copy of the real assets with one thing broken per case must stop the
// loader with a ContentError that names the file and the entry, before anything is built.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "content/field/merge_field_content.h"
#include "core/game.h"
#include "platform/engine.h"
#include "scene_files.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Wraps an edit of mutants.json as a breakIt for this suite. The function it returns takes the
// scene folder and adds the file name itself, unlike Edit in scene_files.h, whose result takes the
// path of the file. The edit is captured by value because the returned function is stored in
// kCases and runs long after this call has ended.
std::function<void(const fs::path&)> Mutants(std::function<void(json&)> edit) {
  return [edit](const fs::path& scene) { EditJson(scene / "mutants.json", edit); };
}
// The same for field.json; mutants.json then stays as copied, so the planted fault lies in
// field.json alone.
std::function<void(const fs::path&)> Field(std::function<void(json&)> edit) {
  return [edit](const fs::path& scene) { EditJson(scene / "field.json", edit); };
}

class MalformedContent : public BrokenSceneTest {
 protected:
  // Both files are copied for each case, also the one it leaves alone, so that the planted fault
  // is the only difference from the real data.
  void SetUp() override { CopyScene("vx_content_", {"mutants.json", "field.json"}); }
};

TEST_P(MalformedContent, FailsNamingFileAndEntryAndBuildsNothing) {
  const BrokenCase& c = GetParam();
  // breakIt gets the scene folder itself, while the loader below gets its parent, dir_.
  c.breakIt(dir_ / "scene");
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  Game game;
  // Counted after the engine is built and before the load, so that textures the engine may hold
  // from the start are not taken for the loader's.
  const std::size_t texturesBefore = engine.Textures().Count();
  // The FAIL inside ExpectContentError leaves only that helper; the macro is what ends the test
  // when nothing was thrown. A message that lacks a part is a non-fatal failure, so the checks
  // below still run.
  ASSERT_NO_FATAL_FAILURE(ExpectContentError([&] { LoadMergeFieldContent(engine, game, dir_.string()); }, c.expected));
  // These checks hold for the field.json cases too: an intact mutants.json must not have led to
  // templates, textures or monsters by the time field.json is rejected.
  EXPECT_EQ(engine.GetScene().TemplateHolder().ChildCount(), 0) << "no template of a half-read file";
  EXPECT_EQ(engine.Textures().Count(), texturesBefore) << "nothing drawn";
  EXPECT_TRUE(game.monsters.empty());
}

const BrokenCase kCases[] = {
    {"MissingFile", [](const fs::path& s) { fs::remove(s / "field.json"); }, {"field.json", "cannot open"}},
    {"BadJson",
     [](const fs::path& s) { std::ofstream(s / "mutants.json") << "{ \"frame\": [1, 2"; },
     {"mutants.json", "not valid JSON"}},
    {"NumberBeyondADouble",
     [](const fs::path& s) { std::ofstream(s / "mutants.json") << "{ \"frame\": 1e999 }"; },
     {"mutants.json", "not valid JSON", "number overflow"}},
    {"UnknownShape",
     Mutants([](json& d) { d["mutants"][7]["shape"] = "blobz"; }),
     {"mutants.json: entry 7 (level 8): unknown shape \"blobz\""}},
    {"DuplicateLevel",
     Mutants([](json& d) { d["mutants"][5]["level"] = 3; }),
     {"mutants.json: entry 5 (level 3): duplicate level 3 (entry 2 has it too)"}},
    {"LevelOutsideOneToCount",
     Mutants([](json& d) { d["mutants"][29]["level"] = 31; }),
     {"mutants.json: entry 29 (level 31): level 31 is outside 1..30"}},
    {"MissingColour",
     Mutants([](json& d) { d["mutants"][12]["colors"].erase("accent"); }),
     {"mutants.json: entry 12 (level 13), colors: missing colour \"accent\""}},
    {"BadColourText",
     Mutants([](json& d) { d["mutants"][0]["colors"]["body"] = "#12345"; }),
     {"mutants.json: entry 0 (level 1), colors: colour \"body\" must be"}},
    {"MissingField",
     Mutants([](json& d) { d["mutants"][3].erase("features"); }),
     {"mutants.json: entry 3 (level 4): missing field \"features\""}},
    {"FeatureCountOutOfRange",
     Mutants([](json& d) { d["mutants"][3]["features"] = 9; }),
     {"mutants.json: entry 3 (level 4): field \"features\" is 9"}},
    {"PictureScaleNotPositive",
     Mutants([](json& d) { d["mutants"][6]["scale"] = 0; }),
     {"mutants.json: entry 6 (level 7): field \"scale\""}},
    {"BadBadgeRimColour",
     Mutants([](json& d) { d["levelBadge"]["rims"][1] = "silver"; }),
     {"mutants.json: levelBadge: rims: colour \"silver\" must be"}},
    {"MisspeltField",
     Mutants([](json& d) { d["mutants"][4]["featurs"] = 2; }),
     {"mutants.json: entry 4 (level 5): unknown field \"featurs\""}},
    {"UnknownBullet",
     Mutants([](json& d) { d["mutants"][9]["bullet"] = "pebble"; }),
     {"mutants.json: entry 9 (level 10): unknown bullet \"pebble\""}},
    {"MissingPose", Mutants([](json& d) { d["sequences"].erase(4); }), {"mutants.json", "missing pose \"win\""}},
    {"NoPoseTable", Mutants([](json& d) { d.erase("poses"); }), {"mutants.json: missing field \"poses\""}},
    {"PoseMissingFromTable",
     Mutants([](json& d) { d["poses"].erase("idle"); }),
     {"mutants.json: poses: missing pose \"idle\""}},
    {"UnknownPoseInTable",
     Mutants([](json& d) { d["poses"]["dance"] = d["poses"]["win"]; }),
     {"mutants.json: poses: unknown field \"dance\""}},
    {"PhaseWithoutEnd",
     Mutants([](json& d) { d["poses"]["attack"][1].erase("until"); }),
     {"mutants.json: poses, attack entry 1: missing field \"until\""}},
    {"LastPhaseWithAnEnd",
     Mutants([](json& d) { d["poses"]["attack"][3]["until"] = 1; }),
     {"mutants.json: poses, attack entry 3: the last phase lasts to the end"}},
    {"PhasesOutOfOrder",
     Mutants([](json& d) { d["poses"]["attack"][2]["until"] = 0.3; }),
     {"mutants.json: poses, attack entry 2: \"until\" must lie above 0.5"}},
    {"UnknownWave",
     Mutants([](json& d) {
       // nlohmann reads a list made up of pairs that start with a string as an object, so this is
       // {"amp": 2, "wave": "zigzag"}.
       d["poses"]["stay"][0]["waves"]["tilt"] = {{"amp", 2}, {"wave", "zigzag"}};
     }),
     {"mutants.json: poses, stay entry 0, waves, tilt: unknown wave \"zigzag\""}},
    {"WaveOfAnUnknownNumber",
     Mutants([](json& d) { d["poses"]["idle"][0]["waves"]["wobble"] = json::object(); }),
     {"mutants.json: poses, idle entry 0, waves: unknown field \"wobble\""}},
    {"UnknownMood",
     Mutants([](json& d) { d["poses"]["win"][1]["mood"] = "smug"; }),
     {"mutants.json: poses, win entry 1: unknown mood \"smug\""}},
    {"UnknownTileStyle",
     Field([](json& d) { d["tiles"][1]["style"] = "wavy"; }),
     {"field.json: tiles entry 1: unknown style \"wavy\""}},
    {"MissingLayer",
     Field([](json& d) {
       // Plain strings, not pairs, so this becomes a JSON array; it replaces the whole list and
       // leaves out "Mutants".
       d["layers"] = {"Background", "Field", "Effects"};
     }),
     {"field.json", "missing layer \"Mutants\""}},
    {"UnknownSparkSprite",
     Field([](json& d) { d["effects"]["combine"]["systems"][0]["sprite"] = "smoke"; }),
     {"field.json: effects, combine, systems entry 0: unknown sprite \"smoke\""}},
    {"NoFloorTiles", Field([](json& d) { d["tiles"] = json::array(); }), {"field.json", "tiles: at least one tile"}},
    {"UnknownLowMaterial",
     Field([](json& d) { d["lowMaterial"] = "low"; }),
     {"field.json: unknown lowMaterial \"low\""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedContent, ::testing::ValuesIn(kCases), BrokenCaseName);

}  // namespace
}  // namespace vx::testing

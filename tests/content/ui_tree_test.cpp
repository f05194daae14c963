/*
 * Checks the builder that turns JSON into a tree of widgets, first on the real hud.json, then on a
 * small document made in code. The HudFixture tests load the whole screen anew for each test and
 * ask where named objects land, which sprites they use and what a rendered frame shows. The
 * MalformedUiTree cases each spoil a fresh copy of SmallTree and expect a ContentError that names
 * the file and the faulty entry, with no object left in the scene. The UiTree tests edit the same
 * document but keep it valid, then work the widgets built from it.
 */
#include "content/hud/ui_tree.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "content/kit/content_error.h"
#include "content_fixture.h"
#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"

namespace vx::content {
namespace {

using nlohmann::json;

const std::string kHudPath = std::string(VX_ASSETS_DIR) + "/scene/hud.json";
// Must equal the headless screen: Bounds lays the tree out for this size, and the render test uses
// those bounds to pick pixels from the real picture.
constexpr Vec2 kPhone{540, 960};

struct HudFixture : ::testing::Test {
  // The order of these members matters: the engine is built from the backend's services and the
  // tree is loaded into the engine, and they are destroyed the other way round.
  HeadlessBackend backend;
  Engine engine{backend.GetServices()};  // a 540 x 960 screen
  UiTree hud = LoadUiTree(testing::WithRealIcons(engine), kHudPath);

  // The rectangle an object covers in screen pixels, with y up from the bottom edge. The placement
  // is worked out anew on each call, so a change to the tree shows without running a frame. An
  // object without a placement fails the test but lets it run on with an empty rectangle.
  Rect Bounds(const std::string& name) {
    const auto placement = ui::PlacementOf(hud.Find(name), kPhone);
    EXPECT_TRUE(placement) << name;
    return placement ? placement->ScreenBounds() : Rect{};
  }
};

TEST_F(HudFixture, EveryObjectTheScreenControllerReachesIsFoundWithItsWidget) {
  for (const char* group : {"top", "bot", "hpUi", "fightBossBtnCont", "spawnUi", "buttonsUi", "rewardBtn_alert",
                            "rewardBtn_textObj", "allMobsBtnNewOne", "progressItems", "bossTimer", "enemyHpBar",
                            "spawnBar"})
    EXPECT_TRUE(hud.Find(group)) << group;
  for (const char* text : {"coinsTxt", "cryTxt", "keysTxt", "enemyNameTxt", "enemyHpTxt"})
    EXPECT_NE(hud.Find(text).GetComponent<ui::Text>(), nullptr) << text;
  for (const char* button : {"upgradesBtn", "mutationsBtn", "rewardBtn", "chestsBtn", "bestiaryBtn", "fightBossBtn",
                             "settingsBtn"})
    EXPECT_NE(hud.Find(button).GetComponent<ui::Button>(), nullptr) << button;
  // The countdowns are the first text below their holders.
  for (const char* holder : {"bossTimer", "rewardBtn_textObj"})
    EXPECT_NE(hud.Find(holder).GetComponentInChildren<ui::Text>(true), nullptr) << holder;
  for (const char* boost : {"spawn", "damage", "speed", "coins", "auto", "crit"})
    EXPECT_TRUE(hud.Find(std::string("boost_") + boost)) << boost;

  EXPECT_FALSE(hud.Find("noSuchThing")) << "an unknown name is a dead handle, not an error";
  EXPECT_NE(hud.Root().GetComponent<ui::Canvas>(), nullptr);
}

TEST_F(HudFixture, TextKeysAreKeptForTheTextTable) {
  // The loop below also passes on an empty list; this flag makes the test fail unless the one
  // expected pair of object and key was really seen.
  bool bestiary = false;
  for (const UiTree::TextKey& key : hud.TextKeys()) {
    EXPECT_NE(key.object.GetComponent<ui::Text>(), nullptr) << key.key;
    bestiary = bestiary || (key.object == hud.Find("bestiaryTxt") && key.key == "ui_bestiary_title");
  }
  EXPECT_TRUE(bestiary);
  // The builder never looks a key up: the label keeps the file's text (none here).
  EXPECT_EQ(hud.Find("bestiaryTxt").GetComponent<ui::Text>()->text, "");
}

TEST_F(HudFixture, AnchorsHoldTheBarsToTheirScreenEdges) {
  // With y up, y + h is the upper edge: 960 - 8 = 952 here, and the width is 540 - 16 = 524.
  const Rect top = Bounds("top");
  EXPECT_NEAR(top.y + top.h, kPhone.y - 8, 0.5f) << "16 canvas units below the top edge at half scale";
  EXPECT_NEAR(top.x, 8, 0.5f);
  EXPECT_NEAR(top.w, kPhone.x - 16, 0.5f);

  // The spawn bar rests just above the heads of the merge field's top row, whose tiles the world
  // puts at 54 % of the height.
  const Rect spawn = Bounds("spawnBar");
  // 0.565 * 960 = 542.4, so the bar's lower edge must lie between 542.4 and 554.4 pixels: clear of
  // the heads, yet close to them.
  EXPECT_GT(spawn.y, kPhone.y * 0.565f);
  EXPECT_LT(spawn.y, kPhone.y * 0.565f + 12);
  const Rect bot = Bounds("bot");
  EXPECT_NEAR(bot.y, 3, 0.5f);
  const Rect upgrades = Bounds("upgradesBtn");
  EXPECT_GT(upgrades.y, bot.y);
  EXPECT_LT(upgrades.y + upgrades.h, bot.y + bot.h) << "the main buttons sit on the bottom bar";

  const Rect hp = Bounds("hpUi");
  EXPECT_LT(hp.y + hp.h, top.y) << "the enemy panel sits below the top bar";
  EXPECT_NEAR(hp.x + hp.w / 2, kPhone.x / 2, 0.5f);

  // On a taller screen the bottom bar stays on the bottom edge and the top bar on the top edge.
  const Vec2 tall{540, 1170};
  // The same margins of 8 and 3 pixels as on kPhone: the extra 210 pixels of height all go between
  // the two bars.
  const Rect tallTop = ui::PlacementOf(hud.Find("top"), tall)->ScreenBounds();
  EXPECT_NEAR(tallTop.y + tallTop.h, tall.y - 8, 0.5f);
  EXPECT_NEAR(ui::PlacementOf(hud.Find("bot"), tall)->ScreenBounds().y, 3, 0.5f);
}

TEST_F(HudFixture, HealthAndSpawnBarsShrinkTowardsTheirLeftEnd) {
  for (const char* bar : {"enemyHpBar", "spawnBar"}) {
    const Rect full = Bounds(bar);
    // Scaling works about the pivot, so the left edge stays put only while the bar's pivot lies on
    // it. A centred pivot would move x by three eighths of the full width.
    hud.Find(bar).SetLocalScale({0.25f, 1, 1});
    const Rect quarter = Bounds(bar);
    EXPECT_NEAR(quarter.x, full.x, 0.01f) << bar;
    EXPECT_NEAR(quarter.w, full.w / 4, 0.01f) << bar;
  }
}

TEST_F(HudFixture, DeclaredSpritesAreDrawnIntoTheSpriteStore) {
  const Sprite* circle = engine.Sprites().Find("hud_circle");
  ASSERT_NE(circle, nullptr);
  const Image& page = engine.Textures().Get(circle->texture);
  // Reads the alpha at a point given as fractions of the sprite's own rectangle on the page: uv is
  // scaled to page pixels, and the + 3 steps past red, green and blue.
  auto alphaAt = [&](float u, float v) {
    const int x = int((circle->uv.x + u * circle->uv.w) * float(page.width));
    const int y = int((circle->uv.y + v * circle->uv.h) * float(page.height));
    return page.rgba[std::size_t(y * page.width + x) * 4 + 3];
  };
  EXPECT_EQ(alphaAt(0.5f, 0.5f), 255) << "inside the circle";
  // (0.03, 0.03) lies 0.47 * 1.41 = 0.66 from the centre, well beyond the circle's radius of at
  // most 0.5.
  EXPECT_EQ(alphaAt(0.03f, 0.03f), 0) << "outside, in the corner";
  // Compares pointers: the image must use the store's own sprite, not an equal copy.
  EXPECT_EQ(hud.Find("coinIcon").GetComponent<ui::Image>()->sprite, circle);
}

TEST_F(HudFixture, RendersOverABlankScene) {
  std::string error;
  const auto ttf = FontAtlas::ReadFile(VX_FONT_PATH, &error);
  ASSERT_TRUE(ttf) << error;
  auto font = FontAtlas::Bake(*ttf, 48, engine.Textures(), &error);
  ASSERT_TRUE(font) << error;
  // The engine is handed a pointer to the local font, which therefore has to outlive the frame and
  // the drawing below.
  engine.SetFont(&*font);
  // As play starts: the loading overlay goes and the top bar comes.
  hud.Find("loadingMc").SetActive(false);
  hud.Find("top").SetActive(true);
  engine.Frame(1.0 / 60);
  RenderList list;
  engine.BuildRenderList(list);
  const vx::Image shot = SoftwareRasterizer().Render(list, engine.Textures(), &*font);
  ASSERT_EQ(shot.width, 540);
  // Leaves the picture on disk to be looked at; the test needs a writable /tmp.
  ASSERT_TRUE(WritePng(shot, "/tmp/hud.png", &error)) << error;

  // Rows of the picture count from the top while Bounds counts from the bottom, hence the
  // subtraction from kPhone.y for the coin. The width check above keeps the index arithmetic
  // valid.
  auto pixel = [&](int x, int yFromTop) { return &shot.rgba[std::size_t(yFromTop * shot.width + x) * 4]; };
  // The coin icon's gold shows in the top bar; the mid screen (the field) is left untouched.
  const Rect coin = Bounds("coinIcon");
  const std::uint8_t* gold = pixel(int(coin.x + coin.w / 2), int(kPhone.y - (coin.y + coin.h / 2)));
  EXPECT_GT(gold[0], 200);
  EXPECT_GT(gold[1], 150);
  EXPECT_LT(gold[2], 120);
  // Both points lie where no widget should draw, so they must show the same background, whatever
  // its colour is. Only the three colour bytes are compared.
  const std::uint8_t* mid = pixel(270, 560);
  const std::uint8_t* corner = pixel(2, 480);
  EXPECT_EQ(std::vector<std::uint8_t>(mid, mid + 3), std::vector<std::uint8_t>(corner, corner + 3));
}

// ---- malformed files ------------------------------------------------------------------------------

json SmallTree() {
  // Returns a new document on each call, so a case can spoil its copy freely. The order of panel's
  // children matters: Label, List and the slider case reach them by index 0, 2 and 1. The one
  // sprite's 32 x 32 = 1024 pixels count towards the total in the size case.
  return json::parse(R"({
    "sprites": [{"name": "t_panel", "shape": "roundedRect", "pixels": [32, 32], "radius": 6}],
    "root": {"name": "win", "children": [
      {"name": "panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "image": {"sprite": "t_panel"}, "children": [
        {"name": "label", "text": {"text": "Hi", "size": 40}},
        {"name": "volume", "slider": {"fill": "volumeFill", "value": 0.5}, "children": [
          {"name": "volumeFill", "anchorMin": [0, 0], "anchorMax": [1, 1]}]},
        {"name": "list", "size": [100, 50], "scroll": {"content": "listItems"}, "children": [
          {"name": "listItems", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200]}]}]}]}
  })");
}

// Both helpers return references into doc, so edits through them change the document itself. The
// indices follow the order in SmallTree.
json& Label(json& doc) { return doc["root"]["children"][0]["children"][0]; }
json& List(json& doc) { return doc["root"]["children"][0]["children"][2]; }

// One way to spoil SmallTree. The test's name is made from what, so two cases must still differ
// once their punctuation and spaces have become underscores.
struct BrokenTree {
  const char* what;
  std::function<void(json&)> breakIt;
  std::vector<std::string> expected;  // parts of the message
};

class MalformedUiTree : public ::testing::TestWithParam<BrokenTree> {};

TEST_P(MalformedUiTree, FailsNamingFileAndNodeAndLeavesNoObject) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  json doc = SmallTree();
  GetParam().breakIt(doc);
  // Counted after the engine is up, so objects it makes for itself do not blur the comparison at
  // the end.
  const std::size_t before = engine.GetScene().LiveObjectCount();
  try {
    BuildUiTree(engine, doc, "scene/win.json");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the file name given to BuildUiTree.
    EXPECT_EQ(message.rfind("scene/win.json: ", 0), 0u) << message;
    for (const std::string& part : GetParam().expected)
      EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
  }
  // Nodes made before the fault was met must be gone too, or a failed load would leave stray
  // objects in the scene.
  EXPECT_EQ(engine.GetScene().LiveObjectCount(), before) << "the half-built tree is destroyed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedUiTree,
    ::testing::Values(BrokenTree{"unknown widget",
                                 [](json& d) { Label(d)["textt"] = json::object(); },
                                 {"node win/panel/label", "unknown field \"textt\""}},
                      BrokenTree{"unknown widget field",
                                 [](json& d) { Label(d)["text"]["colour"] = "#FFFFFF"; },
                                 {"node win/panel/label", "unknown field \"colour\""}},
                      BrokenTree{"anchor off the parent",
                                 [](json& d) {
                                   Label(d)["anchorMin"] = {1.5, 0};
                                 },
                                 {"node win/panel/label", "\"anchorMin\" must lie in 0..1"}},
                      BrokenTree{"anchors crossed",
                                 [](json& d) {
                                   // Both values lie within 0..1, so the range check passes and
                                   // only the comparison 0.8 > 0.2 can fail.
                                   Label(d)["anchorMin"] = {0.8, 0};
                                   Label(d)["anchorMax"] = {0.2, 1};
                                 },
                                 {"node win/panel/label", "anchorMin must not lie above or right of anchorMax"}},
                      BrokenTree{"anchor not a pair",
                                 [](json& d) { Label(d)["anchorMax"] = "top"; },
                                 {"node win/panel/label", "\"anchorMax\" must be a pair of numbers"}},
                      BrokenTree{"missing sprite",
                                 [](json& d) {
                                   // The doubled braces matter: a list made up of pairs that start
                                   // with a string becomes a JSON object, here {"sprite": "nope"},
                                   // while a flat list such as {1.5, 0} becomes an array.
                                   Label(d)["image"] = {{"sprite", "nope"}};
                                 },
                                 {"node win/panel/label", "unknown sprite \"nope\""}},
                      BrokenTree{"duplicate name",
                                 [](json& d) { Label(d)["name"] = "panel"; },
                                 {"node win/panel/panel", "name \"panel\" is used twice"}},
                      BrokenTree{"nameless node",
                                 [](json& d) { Label(d).erase("name"); },
                                 {"node win/panel/children[0]", "missing field \"name\""}},
                      BrokenTree{"unknown fill mode",
                                 [](json& d) {
                                   Label(d)["image"] = {{"fill", "spiral"}};
                                 },
                                 {"node win/panel/label", "unknown fill \"spiral\""}},
                      BrokenTree{"slider part missing",
                                 [](json& d) { d["root"]["children"][0]["children"][1]["slider"]["fill"] = "gone"; },
                                 {"node win/panel/volume", "unknown slider part \"gone\""}},
                      BrokenTree{"scroll content missing",
                                 [](json& d) { List(d)["scroll"]["content"] = "gone"; },
                                 {"node win/panel/list", "unknown scroll content \"gone\""}},
                      BrokenTree{"scroll without content",
                                 [](json& d) { List(d)["scroll"].erase("content"); },
                                 {"node win/panel/list", "\"content\""}},
                      BrokenTree{"unknown sprite shape",
                                 [](json& d) { d["sprites"][0]["shape"] = "blob"; },
                                 {"sprites entry 0", "unknown shape \"blob\""}},
                      BrokenTree{"sprites too large together",
                                 [](json& d) {
                                   // 17 sprites of 1024 x 1024 hold 17825792 pixels, and t_panel's
                                   // 1024 make it 17826816. The limit is 16 * 1024 * 1024 =
                                   // 16777216, so the sum is what fails: one such sprite is only a
                                   // sixteenth of it.
                                   for (int i = 0; i < 17; ++i)
                                     d["sprites"].push_back({{"name", "big" + std::to_string(i)},
                                                             {"shape", "circle"},
                                                             {"pixels", {1024, 1024}}});
                                 },
                                 {"the sprites hold 17826816 pixels together, more than 16777216"}},
                      BrokenTree{"unknown top-level field",
                                 [](json& d) { d["windows"] = json::array(); },
                                 {"unknown field \"windows\""}}),
    [](const ::testing::TestParamInfo<BrokenTree>& info) {
      std::string name;
      // Test names may not hold spaces or punctuation, so "top-level" becomes "top_level". The
      // cast is needed because isalnum is undefined for negative char values.
      for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(UiTree, ASpriteWhoseOutlineLeavesItNoInsideIsStillDrawn) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  json doc = SmallTree();
  // The sanitizers stop the test when its coverage (NaN) reaches a pixel.
  doc["sprites"].push_back(
      {{"name", "thin"}, {"shape", "pill"}, {"pixels", {97, 9}}, {"outline", "#0B0D1CFF"}, {"outlineWidth", 3}});
  // The returned tree is dropped at once; the sprite must still be found, since it belongs to the
  // engine's store.
  BuildUiTree(engine, doc, "scene/win.json");
  EXPECT_NE(engine.Sprites().Find("thin"), nullptr);
}

TEST(UiTree, SliderDrivesItsFillAndTheCanvasTakesTheFileSettings) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  json doc = SmallTree();
  doc["canvas"] = {{"referenceResolution", {720, 1280}}, {"sortingOrder", 5}};
  const UiTree tree = BuildUiTree(engine, doc, "scene/win.json");
  const auto* canvas = tree.Root().GetComponent<ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 5);
  EXPECT_FLOAT_EQ(canvas->referenceResolution.y, 1280);

  auto* slider = tree.Find("volume").GetComponent<ui::Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->fillRect, tree.Find("volumeFill"));
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  slider->SetValue(0.25f);
  // The slider shows its value by moving the fill's right anchor: with anchorMin.x at 0, a value
  // of 0.25 makes the fill cover the left quarter of its parent. No frame is needed in between.
  EXPECT_FLOAT_EQ(tree.Find("volumeFill").GetComponent<ui::RectTransform>()->anchorMax.x, 0.25f);
}

TEST(UiTree, ScrollViewDragsItsContentWithinTheContentHeight) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  json doc = SmallTree();
  // Set to false in the document to prove that the field is read; the test turns it on again below
  // before it scrolls.
  List(doc)["scroll"]["vertical"] = false;
  const UiTree tree = BuildUiTree(engine, doc, "scene/win.json");
  auto* scroll = tree.Find("list").GetComponent<ui::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content, tree.Find("listItems"));
  EXPECT_FALSE(scroll->vertical) << "the file's setting";
  EXPECT_TRUE(tree.Find("list").GetComponent<ui::RectTransform>()->clipsChildren) << "rows scrolled out are hidden";
  scroll->vertical = true;
  const Vec2 screen{1080, 1920};
  // The furthest scroll is the content's height less the viewport's: 200 - 50 = 150, in canvas
  // units.
  EXPECT_FLOAT_EQ(scroll->MaxOffset(screen), 150) << "200 units of content in a 50-unit viewport";
  // 500 goes far past the end, so the position of 150 below shows that the offset is held at
  // MaxOffset. The content moves up, which brings its lower rows into view.
  scroll->ScrollBy(500, screen);
  EXPECT_FLOAT_EQ(tree.Find("listItems").LocalPosition().y, 150);
}

}  // namespace
}  // namespace vx::content

/*
 * Builds small scenes, turns them into a RenderList and checks the resulting commands: draw order,
 * corner positions, uv, colours and text sizes. World supplies a scene, camera, layers and builder
 * whose scale keeps the pixel arithmetic easy, and gives each sprite made through it a texture id
 * that maps back to a name, so order can be asserted as a list of names. World sorting and
 * geometry come first, then canvases, then text measured with a real baked font. One test goes on
 * through the software rasteriser to look at a pixel, and the last one goes through a headless
 * Engine.
 */
#include "platform/render/render_list_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/headless/software_rasterizer.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/random.h"
#include "platform/render/font.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr Vec2 kScreen{100, 100};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// The pointers refer to elements of list.items, so they are good only while that list lives and is
// not rebuilt. Items of other kinds are skipped, which means an index here is not an index into
// list.items.
std::vector<const QuadCmd*> Quads(const RenderList& list) {
  std::vector<const QuadCmd*> quads;
  for (const RenderItem& item : list.items)
    if (const auto* quad = std::get_if<QuadCmd>(&item)) quads.push_back(quad);
  return quads;
}

std::vector<const TextCmd*> Texts(const RenderList& list) {
  std::vector<const TextCmd*> texts;
  for (const RenderItem& item : list.items)
    if (const auto* text = std::get_if<TextCmd>(&item)) texts.push_back(text);
  return texts;
}

// Shoelace area of a quad's corners, pixels.
float Area(const QuadCmd& q) {
  // Each step adds the cross product of two neighbouring corners, and the last corner wraps round
  // to the first. The sum is twice the signed area, so the absolute value makes either winding
  // work. A 50 x 50 square sums to 5000 in size and yields 2500.
  float twice = 0;
  for (int i = 0; i < 4; ++i) twice += q.pos[i].x * q.pos[(i + 1) % 4].y - q.pos[(i + 1) % 4].x * q.pos[i].y;
  return std::fabs(twice) * 0.5f;
}

// A camera showing world (-5, -5)..(5, 5) on a 100 x 100 screen: 10 pixels per unit, the world
// origin at (50, 50). Every sprite gets a texture id of its own so that quads tell whose they are.
struct World {
  World() {
    camera = &scene.CreateObject("camera").AddComponent<Camera>();
    camera->SetPixelSize(100, 100);
  }

  const Sprite* MakeSprite(const std::string& name, Vec2 size = {1, 1}, Vec2 pivot = {0.5f, 0.5f}) {
    // The name must be stored before nextTexture is incremented below, so that it is filed under
    // the id this sprite receives. The uv rectangle is x, y, width, height and covers only part of
    // the texture, (0.25, 0.5) to (0.75, 0.75), so that a mix-up of corners or axes shows in the
    // uv checks.
    names[nextTexture] = name;
    return sprites.Add(Sprite{name, nextTexture++, {0.25f, 0.5f, 0.5f, 0.25f}, size, pivot});
  }
  SpriteRenderer& AddSprite(const std::string& name, const std::string& layer, int order, ObjectRef parent = {}) {
    SpriteRenderer& renderer = scene.CreateObject(name, parent).AddComponent<SpriteRenderer>();
    renderer.sprite = MakeSprite(name);
    renderer.sortingLayerName = layer;
    renderer.sortingOrder = order;
    return renderer;
  }
  // Returns the list by value. A test that writes Quads(Build())[0] must copy what it needs within
  // the same statement, because the temporary list, and the quads in it, are gone afterwards.
  RenderList Build(const FontAtlas* font = nullptr) {
    RenderList out;
    builder.Build(scene, camera, layers, kScreen, font, out);
    return out;
  }
  // The sprite names of the quads, in draw order.
  std::vector<std::string> Order(const RenderList& list) const {
    std::vector<std::string> drawn;
    for (const QuadCmd* quad : Quads(list)) {
      const auto name = names.find(quad->texture);
      // A texture that MakeSprite did not hand out shows up as "?" and so fails an order check
      // visibly instead of being dropped.
      drawn.push_back(name == names.end() ? "?" : name->second);
    }
    return drawn;
  }
  // A canvas (scale 100 / 1920 on this square screen: 960 units are 50 px) and images on it.
  ObjectRef AddCanvas(int order = 0) {
    ObjectRef canvas = scene.CreateObject("canvas");
    canvas.AddComponent<ui::Canvas>().sortingOrder = order;
    return canvas;
  }
  ui::Image& AddImage(ObjectRef parent, const std::string& name, Vec2 size = {960, 960}) {
    ObjectRef object = scene.CreateObject(name, parent);
    object.AddComponent<ui::RectTransform>().sizeDelta = size;
    ui::Image& image = object.AddComponent<ui::Image>();
    image.sprite = MakeSprite(name);
    return image;
  }

  Scene scene;
  Camera* camera = nullptr;
  // The position in this list is the drawing rank: Back is drawn first and Front last, on top.
  SortingLayers layers{{"Back", "Default", "Front"}};
  SpriteStore sprites;
  TextureId nextTexture = 1;
  std::map<TextureId, std::string> names;
  RenderListBuilder builder;
};

// Inheriting World lets the test bodies use its members directly, and each test starts from a new
// scene because gtest constructs the fixture afresh.
class RenderListBuilderTest : public ::testing::Test, public World {};

// ---- world sorting ---------------------------------------------------------------------------------

TEST(RenderListSorting, LayerThenOrderThenHierarchy) {
  struct Sprite {
    const char* name;
    const char* layer;
    int order;
  };
  struct Case {
    const char* label;
    std::vector<Sprite> sprites;  // created in this order
    std::vector<std::string> drawn;
  };
  // In the last case "Nowhere" ranks with Back, the first layer, so b (order 9) and c (order 10)
  // are compared by order and both precede a, although a has the lowest order of the three.
  const Case cases[] = {
      {"layers first", {{"a", "Front", -9}, {"b", "Back", 5}, {"c", "Default", 0}}, {"b", "c", "a"}},
      {"then the order", {{"a", "Default", 2}, {"b", "Default", -1}, {"c", "Default", 0}}, {"b", "c", "a"}},
      {"ties keep hierarchy order", {{"a", "Default", 1}, {"b", "Default", 1}, {"c", "Default", 0}}, {"c", "a", "b"}},
      {"unknown layer is the first", {{"a", "Default", 0}, {"b", "Nowhere", 9}, {"c", "Back", 10}}, {"b", "c", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new World for each case, since sprites left from the previous one would appear in the
    // drawn order.
    World world;
    for (const Sprite& s : c.sprites) world.AddSprite(s.name, s.layer, s.order);
    EXPECT_THAT(world.Order(world.Build()), ElementsAreArray(c.drawn));
  }
}

TEST_F(RenderListBuilderTest, SortingGroupsKeepTheirSubtreesTogether) {
  AddSprite("x", "Default", 0);
  ObjectRef group = scene.CreateObject("group");
  group.AddComponent<SortingGroup>();  // Default, 0: after x, which comes first in the hierarchy
  // Inside the group, layer and order compare only with the group's other members. Front here puts
  // g1 last within the group, yet the group as a whole still sorts as Default, 0 and stays below
  // y.
  AddSprite("g1", "Front", 5, group);
  AddSprite("g2", "Back", -5, group);
  ObjectRef nested = scene.CreateObject("nested", group);
  nested.AddComponent<SortingGroup>().sortingOrder = -10;  // between g2 and g1 inside the group
  AddSprite("n1", "Front", 99, nested);
  AddSprite("y", "Default", 1);
  AddSprite("z", "Back", 100);
  ObjectRef off = scene.CreateObject("off");
  // A disabled group does not gather its children, so d1 sorts at the top level by its own Front
  // layer and ends up last.
  off.AddComponent<SortingGroup>().enabled = false;
  AddSprite("d1", "Front", -100, off);

  EXPECT_THAT(Order(Build()), ElementsAre("z", "x", "g2", "n1", "g1", "y", "d1"));

  // The group's own layer moves the whole subtree.
  group.GetComponent<SortingGroup>()->sortingLayerName = "Front";
  // d1 and the group now share the Front layer, and d1 comes first because its order of -100 is
  // below the group's 0. The order inside the group is unchanged.
  EXPECT_THAT(Order(Build()), ElementsAre("z", "x", "y", "d1", "g2", "n1", "g1"));
}

TEST_F(RenderListBuilderTest, OnlyActiveEnabledThingsWithAPictureAreDrawn) {
  AddSprite("a", "Default", 0);
  AddSprite("b", "Default", 0).GetGameObject().SetActive(false);
  ObjectRef hiddenParent = scene.CreateObject("hidden");
  hiddenParent.SetActive(false);
  AddSprite("c", "Default", 0, hiddenParent);
  AddSprite("x", "Default", 0).enabled = false;
  AddSprite("y", "Default", 0).sprite = nullptr;
  // Objects under a template do not count as part of the drawn scene, although the sprite on this
  // one is enabled and has a picture.
  ObjectRef prefab = scene.CreateTemplate("prefab");
  AddSprite("z", "Default", 0, prefab);

  ObjectRef canvas = AddCanvas();
  AddImage(canvas, "u1");
  AddImage(canvas, "u2").enabled = false;
  AddImage(canvas, "u3").GetGameObject().SetActive(false);
  ObjectRef offCanvas = AddCanvas();
  offCanvas.GetComponent<ui::Canvas>()->enabled = false;
  AddImage(offCanvas, "u4");
  scene.CreateObject("empty", canvas).AddComponent<ui::Text>();  // no text: nothing to draw

  const RenderList list = Build();
  EXPECT_THAT(Order(list), ElementsAre("a", "u1"));
  EXPECT_TRUE(Texts(list).empty());
}

// ---- world geometry ----------------------------------------------------------------------------------

TEST_F(RenderListBuilderTest, SpritesSitAtTheirPivotWithTheObjectTransform) {
  SpriteRenderer& renderer = AddSprite("a", "Default", 0);
  // A 2 x 1 sprite with its pivot in the bottom-left corner, under the texture id it already had.
  // At (1, 1) with scale 2 it covers world (1, 1) to (5, 3), which is (60, 60) to (100, 80) in
  // pixels. Corners run bottom-left, bottom-right, top-right, top-left, with y pointing up.
  renderer.sprite = sprites.Add(Sprite{"a", renderer.sprite->texture, {0, 0, 1, 1}, {2, 1}, {0, 0}});
  renderer.color = {1, 0.5f, 1, 1};
  renderer.tint = {0.5f, 1, 1, 0.5f};
  ObjectRef object = renderer.GetGameObject();
  object.SetLocalPosition({1, 1, 0});
  object.SetLocalScale({2, 2, 1});

  RenderList list = Build();
  ASSERT_EQ(Quads(list).size(), 1u);
  const QuadCmd& quad = *Quads(list)[0];
  ExpectNear(quad.pos[0], {60, 60});
  ExpectNear(quad.pos[1], {100, 60});
  ExpectNear(quad.pos[2], {100, 80});
  ExpectNear(quad.pos[3], {60, 80});
  // The drawn colour is the product of color and tint, channel by channel including alpha: green
  // is 0.5 x 1 and alpha is 1 x 0.5.
  EXPECT_EQ(quad.color, (Color{0.5f, 0.5f, 1, 0.5f}));
  EXPECT_EQ(quad.texture, 1u);

  object.SetLocalEulerAngles({0, 0, 90});
  // Assigning to list replaces the items that quad refers to, so quad must not be used from here
  // on and the quads are fetched again.
  list = Build();
  ExpectNear(Quads(list)[0]->pos[1], {60, 100});  // the right edge now points up

  camera->GetGameObject().SetPosition({1, 1, -10});  // the camera looks at (1, 1)
  list = Build();
  ExpectNear(Quads(list)[0]->pos[0], {50, 50});
}

TEST_F(RenderListBuilderTest, FlipsMirrorTheUvAboutThePivot) {
  SpriteRenderer& renderer = AddSprite("a", "Default", 0);
  // A copy, because the list it comes from is a temporary. In uv, v grows downward while pixel y
  // grows upward, so the bottom edge of the sprite has the larger v, 0.5 + 0.25 = 0.75.
  const QuadCmd plain = *Quads(Build())[0];
  ExpectNear(plain.uv[0], {0.25f, 0.75f});  // bottom-left shows the sprite's bottom-left
  ExpectNear(plain.uv[2], {0.75f, 0.5f});

  renderer.flipX = true;
  QuadCmd flipped = *Quads(Build())[0];
  // A flip leaves the corners where they were when the pivot is central and swaps the uv instead.
  // Corner 0 therefore remains the bottom-left one on screen.
  for (int i = 0; i < 4; ++i) ExpectNear(flipped.pos[i], plain.pos[i]);
  ExpectNear(flipped.uv[0], {0.75f, 0.75f});
  ExpectNear(flipped.uv[1], {0.25f, 0.75f});

  renderer.flipX = false;
  renderer.flipY = true;
  flipped = *Quads(Build())[0];
  ExpectNear(flipped.uv[0], {0.25f, 0.5f});
  ExpectNear(flipped.uv[3], {0.25f, 0.75f});

  // With the pivot at the left edge, a flipped sprite extends to the left of its object.
  renderer.sprite = MakeSprite("b", {1, 1}, {0, 0});
  renderer.flipY = false;
  renderer.flipX = true;
  flipped = *Quads(Build())[0];
  // Unflipped, this sprite would span x from 50 to 60. Mirrored about its pivot it spans 40 to 50,
  // and the corner order still starts at the bottom left.
  ExpectNear(flipped.pos[0], {40, 50});
  ExpectNear(flipped.pos[2], {50, 60});
}

TEST_F(RenderListBuilderTest, OnlyTheFlatMaterialGivesFlatQuads) {
  SpriteRenderer& renderer = AddSprite("a", "Default", 0);
  // A material name that is not known falls back to the ordinary textured look rather than to flat
  // or to nothing.
  const std::pair<std::string, bool> cases[] = {{kDefaultMaterial, false}, {kFlatMaterial, true}, {"unknown", false}};
  for (const auto& [material, flat] : cases) {
    renderer.material = material;
    const RenderList list = Build();
    ASSERT_EQ(Quads(list).size(), 1u);
    EXPECT_EQ(Quads(list)[0]->flat, flat) << material;
  }
}

TEST_F(RenderListBuilderTest, ATintAboveOneCoversTheSpriteWithItsShapeFilledWithTheExcess) {
  struct Case {
    Color color, tint;
    std::vector<std::pair<Color, bool>> quads;  // colour and flat, in draw order
  };
  // Tint up to 1 multiplies as usual. What exceeds 1 becomes a second, flat quad: its colour is
  // the excess divided by its largest channel, and its alpha is that largest excess, capped at 1,
  // times the sprite's alpha. In the third case the excess is (0, 1, 0.25) and the alpha 0.8 x 0.5
  // = 0.4, giving a cover of (0, 1, 0.25, 0.4). In the fourth an excess of 2 is capped at 1.
  const Case cases[] = {
      {{1, 1, 1, 1}, {0.5f, 1, 0.8f, 1}, {{{0.5f, 1, 0.8f, 1}, false}}},  // an ordinary tint multiplies
      {{1, 1, 1, 1}, {1.5f, 1.5f, 1.5f, 1}, {{{1, 1, 1, 1}, false}, {{1, 1, 1, 0.5f}, true}}},
      {{1, 1, 1, 0.8f}, {0.5f, 2, 1.25f, 0.5f}, {{{0.5f, 1, 1, 0.4f}, false}, {{0, 1, 0.25f, 0.4f}, true}}},
      {{1, 1, 1, 1}, {3, 1, 1, 1}, {{{1, 1, 1, 1}, false}, {{1, 0, 0, 1}, true}}},  // at most all the way
      {{1, 1, 1, 1}, {1.5f, 1.5f, 1.5f, 0}, {{{1, 1, 1, 0}, false}}},               // invisible: no cover
  };
  SpriteRenderer& renderer = AddSprite("a", "Default", 0);
  AddSprite("b", "Default", 0);  // same layer and order, added after: drawn after the cover
  for (const Case& c : cases) {
    renderer.color = c.color;
    renderer.tint = c.tint;
    const RenderList list = Build();
    const auto quads = Quads(list);
    // The extra one is sprite b, which follows the cover and so proves that the cover is placed
    // directly after its own sprite, not at the end of the list.
    ASSERT_EQ(quads.size(), c.quads.size() + 1);
    for (std::size_t i = 0; i < c.quads.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(names.at(quads[i]->texture), "a");
      EXPECT_NEAR(quads[i]->color.r, c.quads[i].first.r, 1e-6f);
      EXPECT_NEAR(quads[i]->color.g, c.quads[i].first.g, 1e-6f);
      EXPECT_NEAR(quads[i]->color.b, c.quads[i].first.b, 1e-6f);
      EXPECT_NEAR(quads[i]->color.a, c.quads[i].first.a, 1e-6f);
      EXPECT_EQ(quads[i]->flat, c.quads[i].second);
      ExpectNear(quads[i]->pos[2], quads[0]->pos[2]);
    }
    EXPECT_EQ(names.at(quads.back()->texture), "b");
  }
}

TEST(SpriteTint, AFlashTowardWhiteKeepsAColouredSpritesHueAndLightensIt) {
  // A blue-green picture drawn as a hit flash tints it, through the builder and the rasteriser.
  TextureStore textures;
  SpriteStore sprites;
  const TextureId texture = textures.Add(Image{1, 1, {40, 110, 200, 255}});
  // Ten units square, so the picture fills the whole 100 x 100 screen and the centre pixel is sure
  // to lie on it.
  const Sprite* picture = sprites.Add(Sprite{"p", texture, {0, 0, 1, 1}, {10, 10}, {0.5f, 0.5f}});
  Scene scene;
  Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
  camera.SetPixelSize(100, 100);
  SpriteRenderer& renderer = scene.CreateObject("p").AddComponent<SpriteRenderer>();
  renderer.sprite = picture;
  const auto draw = [&](Color tint) {
    renderer.tint = tint;
    RenderList list;
    BuildRenderList(scene, &camera, SortingLayers{}, kScreen, nullptr, list);
    const Image image = SoftwareRasterizer().Render(list, textures, nullptr);
    // Byte offset of the pixel at row 50, column 50: rows are 100 pixels wide and each pixel takes
    // four bytes.
    const std::size_t i = (50 * 100 + 50) * 4;
    return Color{image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, 1};
  };
  const auto hue = [](Color c) {  // degrees, HSV
    // The divisions by d need a colour that is not grey, as grey has no hue.
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    const float h = hi == c.r   ? std::fmod((c.g - c.b) / d, 6.0f)
                    : hi == c.g ? (c.b - c.r) / d + 2
                                : (c.r - c.g) / d + 4;
    return 60 * h;
  };
  const Color plain = draw(Color::White());
  const Color flashed = draw({1.5f, 1.5f, 1.5f, 1});
  // Mixing a colour evenly with white halves the distances between its channels but keeps their
  // ratios. (40, 110, 200) becomes about (147, 182, 227), and both have a hue near 214 degrees.
  // Clamping a multiplied colour would shift the hue.
  EXPECT_NEAR(hue(flashed), hue(plain), 2.0f);
  EXPECT_GT(flashed.r + flashed.g + flashed.b, plain.r + plain.g + plain.b + 0.6f) << "lighter";
  EXPECT_LT(std::min({flashed.r, flashed.g, flashed.b}), 0.7f) << "still a colour, not a white blot";
}

TEST_F(RenderListBuilderTest, ParticlesAreRotatedSizedQuadsSortedWithTheirSystem) {
  AddSprite("a", "Default", 10);
  ObjectRef emitter = scene.CreateObject("emitter");
  emitter.SetLocalPosition({2, -1, 0});
  ParticleSystem& system = emitter.AddComponent<ParticleSystem>();
  system.sprite = MakeSprite("b", {1, 2});
  system.sortingLayerName = "Front";
  system.burstCount = 3;
  // Equal minimum and maximum values leave the random source no influence, so size, rotation and
  // position are known exactly. With no continuous emission only the burst of three remains, and
  // equal start and end colours make the particles' age irrelevant.
  system.startSpeedMin = system.startSpeedMax = 0;
  system.startSizeMin = system.startSizeMax = 2;
  system.startRotationMin = system.startRotationMax = 90;
  system.emissionRate = 0;
  system.startColor = {1, 0, 0, 1};
  system.endColor = {1, 0, 0, 1};
  SeededRandom random{1};
  system.Play();
  system.Simulate(0.001f, random);
  ASSERT_EQ(system.Particles().size(), 3u);

  const RenderList list = Build();
  EXPECT_THAT(Order(list), ElementsAre("a", "b", "b", "b"));
  const QuadCmd& quad = *Quads(list)[1];
  // 2 x (1 x 2) units turned a quarter: 40 px wide, 20 px high, centred on (70, 40).
  ExpectNear(quad.pos[0], {90, 30});
  ExpectNear(quad.pos[2], {50, 50});
  EXPECT_EQ(quad.color, system.Particles()[0].color);
}

TEST_F(RenderListBuilderTest, WorldTextSortsAmongTheSprites) {
  AddSprite("a", "Default", 0);
  AddSprite("b", "Front", 0);
  ObjectRef label = scene.CreateObject("label");
  label.SetLocalPosition({-1, 2, 0});
  ui::Text& text = label.AddComponent<ui::Text>();
  text.text = "12";
  text.fontSize = 0.5f;
  // Front with order -1 puts the text after a and just before b, which has order 0, hence index 1
  // in the item list.
  text.sortingLayerName = "Front";
  text.sortingOrder = -1;
  text.align = TextAlign::Left;

  RenderList list = Build();
  ASSERT_EQ(list.items.size(), 3u);
  const auto* cmd = std::get_if<TextCmd>(&list.items[1]);
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->text, "12");
  // For text in the world the font size is in world units: 0.5 units at 10 pixels per unit.
  EXPECT_FLOAT_EQ(cmd->pixelSize, 5);
  EXPECT_EQ(cmd->box, (Rect{40, 70, 0, 0}));  // unbounded: anchored at the object
  EXPECT_EQ(cmd->align, TextAlign::Left);

  auto& rt = label.AddComponent<ui::RectTransform>();
  rt.sizeDelta = {4, 2};
  // The pivot is the top-left corner, so the 40 x 20 pixel box hangs down from the object at (40,
  // 70) and its lower edge is at y = 50.
  rt.pivot = {0, 1};
  list = Build();
  EXPECT_EQ(std::get<TextCmd>(list.items[1]).box, (Rect{40, 50, 40, 20}));
}

// ---- canvases ---------------------------------------------------------------------------------------

TEST_F(RenderListBuilderTest, UiDrawsAfterTheWorldByCanvasOrderAndHierarchy) {
  // The canvas with the higher order is created first, so that creation order alone would give the
  // wrong result.
  ObjectRef front = AddCanvas(1);
  ObjectRef back = AddCanvas(0);
  ui::Image& parent = AddImage(front, "u1");
  AddImage(parent.GetGameObject(), "u2");
  AddImage(front, "u3");
  AddImage(back, "u4");
  AddSprite("w", "Front", 1000);  // created last, on top of the world, still below the UI

  EXPECT_THAT(Order(Build()), ElementsAre("w", "u4", "u1", "u2", "u3"));
  // Moving u1 behind u3 takes its child u2 along, since a child is drawn right after its parent.
  parent.GetGameObject().SetAsLastSibling();
  EXPECT_THAT(Order(Build()), ElementsAre("w", "u4", "u3", "u1", "u2"));
}

TEST_F(RenderListBuilderTest, WithoutACameraOnlyTheUiIsDrawnOnBlack) {
  camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  AddSprite("w", "Default", 0);
  AddImage(AddCanvas(), "u1");
  RenderList list = Build();
  EXPECT_EQ(list.width, 100);
  EXPECT_EQ(list.height, 100);
  EXPECT_EQ(list.clear, camera->backgroundColor);
  EXPECT_THAT(Order(list), ElementsAre("w", "u1"));

  builder.Build(scene, nullptr, layers, kScreen, nullptr, list);  // into the same list: replaced, not added to
  EXPECT_EQ(list.clear, Color::Black());
  EXPECT_THAT(Order(list), ElementsAre("u1"));
}

TEST_F(RenderListBuilderTest, ImageFillCropsTheQuadAndItsUv) {
  ObjectRef canvas = AddCanvas();
  // The image covers (25, 25)..(75, 75); its sprite's uv is
  // (0.25, 0.5)..(0.75, 0.75).
  ui::Image& image = AddImage(canvas, "u1");

  image.fillMode = ui::Image::FillMode::Horizontal;
  image.SetFillAmount(0.5f);
  QuadCmd quad = *Quads(Build())[0];
  // Half of the 50 pixel width is kept, from x = 25 to 50, and the uv is cut in the same
  // proportion, from u = 0.25 to 0.5. Cropping only the position would squeeze the picture.
  ExpectNear(quad.pos[0], {25, 25});
  ExpectNear(quad.pos[2], {50, 75});
  ExpectNear(quad.uv[0], {0.25f, 0.75f});
  ExpectNear(quad.uv[2], {0.5f, 0.5f});

  image.fillMode = ui::Image::FillMode::Vertical;
  image.SetFillAmount(0.2f);
  quad = *Quads(Build())[0];
  ExpectNear(quad.pos[0], {25, 25});
  ExpectNear(quad.pos[2], {75, 35});
  ExpectNear(quad.uv[0], {0.25f, 0.75f});  // the bottom of the picture stays
  // A fifth of the height is 10 pixels, and a fifth of the uv height is 0.05, so v runs from 0.75
  // up to 0.7.
  ExpectNear(quad.uv[2], {0.75f, 0.7f});

  // Amounts are clamped to 0..1. At 0 a filled image adds no quad at all, not an empty one.
  image.SetFillAmount(-3);
  EXPECT_TRUE(Quads(Build()).empty());
  image.fillMode = ui::Image::FillMode::Simple;  // ignores the amount
  EXPECT_EQ(Quads(Build()).size(), 1u);
  image.SetFillAmount(5);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

TEST_F(RenderListBuilderTest, RadialFillCoversItsShareClockwiseFromTheTop) {
  ui::Image& image = AddImage(AddCanvas(), "u1");  // (25, 25)..(75, 75)
  // Unlike a SpriteRenderer, an Image without a sprite is still drawn.
  image.sprite = nullptr;                           // the whole white texture: uv follows position
  image.fillMode = ui::Image::FillMode::Radial360;
  struct Case {
    float amount;
    // The fill is built from one quad per quarter begun: 0.375 needs a full quarter and half of
    // the next, hence two. A complete fill is a single plain quad.
    std::size_t quads;
  };
  // At multiples of 45 degrees the filled share of the square equals the amount.
  for (const Case c : {Case{0.125f, 1}, Case{0.375f, 2}, Case{0.5f, 2}, Case{0.875f, 4}, Case{1, 1}}) {
    SCOPED_TRACE(c.amount);
    image.SetFillAmount(c.amount);
    const RenderList list = Build();
    const auto quads = Quads(list);
    ASSERT_EQ(quads.size(), c.quads);
    float area = 0;
    for (const QuadCmd* q : quads) {
      area += Area(*q);
      // The uv has to follow the position at cut corners too, or the picture would be distorted
      // along the edge of the fill. The square starts at 25 and is 50 pixels wide, and v counts
      // down from its top at 75.
      for (int i = 0; i < 4; ++i) ExpectNear(q->uv[i], {(q->pos[i].x - 25) / 50, (75 - q->pos[i].y) / 50});
    }
    EXPECT_NEAR(area, 2500 * c.amount, 0.05f);
  }

  image.SetFillAmount(0.125f);  // the first eighth runs from twelve o'clock to the top-right corner
  const QuadCmd first = *Quads(Build())[0];
  ExpectNear(first.pos[0], {50, 50});
  ExpectNear(first.pos[1], {75, 75});
  ExpectNear(first.pos[3], {50, 75});
}

TEST_F(RenderListBuilderTest, DisabledButtonsTintTheirImageWhenDrawn) {
  ui::Image& image = AddImage(AddCanvas(), "u1");
  image.color = {1, 0.5f, 0.5f, 0.8f};
  ui::Button& button = image.GetGameObject().AddComponent<ui::Button>();
  EXPECT_EQ(Quads(Build())[0]->color, image.color);

  // The disabled tint of 0.78 is multiplied in while the list is built: 0.5 x 0.78 = 0.39, with
  // alpha kept. The image's own color stays as it was, so enabling the button again has nothing to
  // restore.
  button.interactable = false;
  const Color drawn = Quads(Build())[0]->color;
  EXPECT_FLOAT_EQ(drawn.r, 0.78f);
  EXPECT_FLOAT_EQ(drawn.g, 0.39f);
  EXPECT_FLOAT_EQ(drawn.a, 0.8f);
  EXPECT_EQ(image.color, (Color{1, 0.5f, 0.5f, 0.8f}));
}

// ---- text on a canvas ----------------------------------------------------------------------------------

class CanvasTextTest : public RenderListBuilderTest {
 protected:
  // Runs once for the whole suite, so the font is read and baked a single time and shared by its
  // tests. The assertions return early on failure, before the empty results would be dereferenced.
  static void SetUpTestSuite() {
    std::string error;
    const auto bytes = FontAtlas::ReadFile(VX_FONT_PATH, &error);
    ASSERT_TRUE(bytes) << error;
    textures_ = std::make_unique<TextureStore>();
    auto baked = FontAtlas::Bake(*bytes, 48, *textures_, &error);
    ASSERT_TRUE(baked) << error;
    font_ = std::make_unique<FontAtlas>(std::move(*baked));
  }
  static void TearDownTestSuite() {
    // Released in the reverse order of creation, as the font was baked into the texture store.
    font_.reset();
    textures_.reset();
  }

  // A 540 x 1080 screen (scale 0.5) with a label of 400 x 100 canvas units.
  ui::Text& Label(const std::string& text, bool autoSize) {
    // Each call adds a canvas of its own. They share the same order, so the texts appear in the
    // list in the order of the calls, which the tests rely on when they index the result.
    ObjectRef canvas = AddCanvas();
    ObjectRef object = scene.CreateObject("label", canvas);
    object.AddComponent<ui::RectTransform>().sizeDelta = {400, 100};
    ui::Text& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.autoSize = autoSize;
    return label;
  }
  std::vector<const TextCmd*> BuildTexts() {
    // Builds into the member list so that the returned pointers outlive this call. The next call
    // rewrites that list, and pointers from an earlier one must not be used after it.
    builder.Build(scene, camera, layers, {540, 1080}, font_.get(), list);
    return Texts(list);
  }

  RenderList list;
  static inline std::unique_ptr<TextureStore> textures_;
  static inline std::unique_ptr<FontAtlas> font_;
};

TEST_F(CanvasTextTest, AutoSizeShrinksLongerTextToFitItsBox) {
  ui::Text& shortLabel = Label("Hi", true);
  ui::Text& longLabel = Label("A much longer label than that", true);
  ui::Text& fixed = Label("A much longer label than that", false);
  fixed.fontSize = 30;

  const auto texts = BuildTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_FLOAT_EQ(texts[0]->pixelSize, 72 * 0.5f);  // fits at the largest size
  EXPECT_LT(texts[1]->pixelSize, texts[0]->pixelSize);
  EXPECT_FLOAT_EQ(texts[1]->pixelSize, longLabel.ResolvedFontSize() * 0.5f);
  EXPECT_LE(font_->Measure(longLabel.text, texts[1]->pixelSize).x, 200 + 1e-3f);
  EXPECT_FLOAT_EQ(texts[2]->pixelSize, 15);  // fixed size, canvas units times the scale
  EXPECT_FLOAT_EQ(shortLabel.ResolvedFontSize(), 72);
  // 400 x 100 units at scale 0.5 make 200 x 50 pixels, centred on (270, 540).
  EXPECT_EQ(texts[1]->box, (Rect{170, 515, 200, 50}));
  const float longSize = texts[1]->pixelSize;  // texts point into the list, which each build rewrites

  longLabel.autoSizeMin = 40;  // never below the minimum, even when that overflows
  EXPECT_FLOAT_EQ(BuildTexts()[1]->pixelSize, 20);

  // New text or a switch to the fixed size and back are measured afresh.
  shortLabel.text = longLabel.text;
  EXPECT_FLOAT_EQ(BuildTexts()[0]->pixelSize, longSize);
  fixed.autoSize = true;
  EXPECT_FLOAT_EQ(BuildTexts()[2]->pixelSize, longSize);
  fixed.autoSize = false;
  EXPECT_FLOAT_EQ(BuildTexts()[2]->pixelSize, 15);
  fixed.autoSize = true;
  // While autoSize is on, fontSize has no say in the result, so the fitted size stays the same.
  fixed.fontSize = 10;
  EXPECT_FLOAT_EQ(BuildTexts()[2]->pixelSize, longSize);
}

TEST_F(CanvasTextTest, ScaledElementsScaleTheirText) {
  ui::Text& label = Label("Hi", false);
  label.GetGameObject().SetLocalScale({2, 2, 1});
  const auto texts = BuildTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts[0]->pixelSize, 36);  // 36 units x 0.5 x 2
  // The box grows with the object just as the glyphs do: 400 units x 0.5 x 2.
  EXPECT_FLOAT_EQ(texts[0]->box.w, 400);
}

TEST_F(CanvasTextTest, ForceLayoutResolvesWithTheEngineFontBeforeAnyFrameIsDrawn) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  ObjectRef canvas = engine.GetScene().CreateObject("canvas");
  canvas.AddComponent<ui::Canvas>();
  ObjectRef object = engine.GetScene().CreateObject("label", canvas);
  object.AddComponent<ui::RectTransform>().sizeDelta = {400, 100};
  ui::Text& label = object.AddComponent<ui::Text>();
  label.text = "A much longer label than that";
  label.autoSize = true;
  label.fontSize = 30;

  label.ForceLayout();  // no font yet: nothing to measure with
  // Without a font the text falls back to its plain fontSize, even though autoSize is set.
  EXPECT_FLOAT_EQ(label.ResolvedFontSize(), label.fontSize);
  // The engine is given a plain pointer. The font belongs to the suite and so outlives this local
  // engine.
  engine.SetFont(font_.get());
  label.ForceLayout();
  const float resolved = label.ResolvedFontSize();
  // The fit is made in canvas units against the unscaled 400 x 100 box, with 10 and 72 as the
  // limits. The screen scale enters only when the list is built, so the size is already known
  // before the first frame.
  EXPECT_FLOAT_EQ(resolved, font_->FitPixelSize(label.text, {400, 100}, 10, 72));

  RenderList drawn;
  engine.BuildRenderList(drawn);
  EXPECT_FLOAT_EQ(Texts(drawn)[0]->pixelSize, resolved * 0.5f);  // the engine's 540 x 960 screen
}

}  // namespace
}  // namespace vx

/*
 * Lays out small widget trees, sends touches to them, and compares the result with pixel positions
 * worked out by hand. UiWorld supplies a scene, one canvas and a UiInput. A touch goes in through
 * Dispatch, finds the topmost element that takes touches, and ends up as a click, a slider value
 * or a scroll offset. Most tests use a screen where one canvas unit is half a pixel, with y
 * pointing up. Two tests near the end run a whole Engine on the headless backend, so touches and
 * camera go through its frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/render/flatten.h"
#include "platform/render/render_list.h"
#include "platform/render/render_list_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/ui_input.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

// Half the default reference of 1080 x 1920 in both directions, so the canvas is exactly 1080 x
// 1920 units and its centre lies at pixel (270, 480).
constexpr Vec2 kPhone{540, 960};  // canvas scale 0.5

// Positions here are screen pixels or canvas units, so a thousandth is far below anything visible
// yet leaves room for float rounding.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// A scene with one canvas and helpers to hang elements below it.
struct UiWorld {
  // The canvas object is created from the scene, so the scene has to be declared before it among
  // the members at the end.
  UiWorld() : canvas(scene.CreateObject("canvas")) { canvas.AddComponent<ui::Canvas>(); }

  ObjectRef Element(ObjectRef parent, Vec2 size, Vec2 position = {}, Vec2 anchor = {0.5f, 0.5f},
                    Vec2 pivot = {0.5f, 0.5f}) {
    ObjectRef object = scene.CreateObject("element", parent);
    auto& rt = object.AddComponent<ui::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's whole size. When a test pulls
    // them apart, the span between the anchors is added to it.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    // The local position is the offset of the pivot from the anchor in canvas units, not a place
    // on the screen.
    object.SetLocalPosition(Vec3(position));
    return object;
  }
  ObjectRef ImageElement(ObjectRef parent, Vec2 size, Vec2 position = {}) {
    ObjectRef object = Element(parent, size, position);
    // A new image takes touches unless raycastTarget is switched off, so an element made here can
    // also cover what lies behind it.
    object.AddComponent<ui::Image>();
    return object;
  }
  // A 200 x 200 button in the middle of the screen: (170, 380)..(370, 580) at scale 0.5.
  ui::Button& ButtonElement(ObjectRef parent, int& clicks, Vec2 position = {}) {
    ObjectRef object = ImageElement(parent, {400, 400}, position);
    auto& button = object.AddComponent<ui::Button>();
    // Holds a reference to the caller's counter, which has to exist for as long as the button can
    // be clicked.
    button.AddClickListener([&clicks] { ++clicks; });
    return button;
  }

  // The list is the full set of touches for one frame. A finger missing from it counts as gone, so
  // tests with two fingers must pass both in the same call.
  void Touches(std::vector<Touch> touches) { input.Dispatch(touches, kPhone); }
  // Press and release come in two separate frames, at points that may differ.
  void Tap(Vec2 down, Vec2 up, int finger = 0) {
    Touches({{finger, down, TouchPhase::Began}});
    Touches({{finger, up, TouchPhase::Ended}});
  }
  void Drag(std::vector<Vec2> path, int finger = 0) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      // The first point presses, the last one releases and those between move. The release carries
      // a position of its own, so the final stretch of a drag still counts.
      const TouchPhase phase = i == 0 ? TouchPhase::Began : i + 1 == path.size() ? TouchPhase::Ended : TouchPhase::Moved;
      Touches({{finger, path[i], phase}});
    }
  }

  // Must stay ahead of canvas and input, which are both built from it.
  Scene scene;
  ObjectRef canvas;
  UiInput input{scene};
};

class UiTest : public ::testing::Test, public UiWorld {};

// ---- canvas and layout ---------------------------------------------------------------------------

TEST(CanvasScale, WholeReferenceStaysVisibleAndTheCanvasCoversTheScreen) {
  // The scale is the smaller of width / 1080 and height / 1920, and the size is the screen divided
  // by it. For 1080 x 1080 that is 0.5625, giving 1920 x 1920 units. For 1080 x 2400 the width
  // decides with 1.0, and the height grows to 2400.
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 size;  // canvas units
  };
  const Case cases[] = {
      {{1080, 1920}, 1.0f, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},
      {{1080, 1080}, 0.5625f, {1920, 1920}},  // wide: extra canvas on the sides
      {{1080, 2400}, 1.0f, {1080, 2400}},     // tall: extra canvas above and below
  };
  ui::Canvas canvas;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(c.screen), c.scale);
    ExpectNear(canvas.Size(c.screen), c.size);
  }
  // Dividing by a zero or negative reference would give an endless or negative scale.
  canvas.referenceResolution = {0, -5};  // nonsense falls back to the default reference
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 0.5f);
}

TEST_F(UiTest, ElementAnchoredTopRightSticksToTheScreenCorner) {
  // Anchor and pivot both lie at the top right, so that corner of the panel is fixed to the same
  // corner of the canvas whatever the screen's shape.
  ObjectRef panel = Element(canvas, {1080, 1920}, {}, {1, 1}, {1, 1});
  struct Case {
    Vec2 screen;
    Vec2 bottomLeft;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0}},
      {{1080, 1080}, {1080 - 1080 * 0.5625f, 0}},  // 607.5 x 1080 pixels against the right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    const auto placement = ui::PlacementOf(panel, c.screen);
    // The placement is read below, so the test has to stop here if there is none.
    ASSERT_TRUE(placement);
    const auto corners = placement->ScreenCorners();
    // Corners run counter-clockwise from the bottom left, so index 2 is the top right. On the
    // square screen the panel covers 472.5 to 1080 in x and the full height.
    ExpectNear(corners[2], c.screen);
    ExpectNear(corners[0], c.bottomLeft);
  }
}

TEST_F(UiTest, LocalPositionIsTheAnchoredOffsetInCanvasUnits) {
  ObjectRef centred = Element(canvas, {100, 100}, {100, -200});
  // The element's own origin is its pivot. From the centre (270, 480), the offset (100, -200)
  // halves to (50, -100) and lands on (320, 380).
  ExpectNear(ui::PlacementOf(centred, kPhone)->toScreen.Apply({0, 0}), {270 + 50, 480 - 100});

  ObjectRef bottomLeft = Element(canvas, {100, 100}, {40, 60}, {0, 0}, {0, 0});
  ExpectNear(ui::PlacementOf(bottomLeft, kPhone)->ScreenCorners()[0], {20, 30});

  // Stretched over the whole canvas with a margin of 20 canvas units all round.
  ObjectRef stretched = Element(canvas, {-40, -40});
  auto& rt = *stretched.GetComponent<ui::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // The square screen makes the canvas 1920 units wide. Less 40 that is 1880 units, or 1057.5
  // pixels, starting at 20 * 0.5625 = 11.25.
  const Rect bounds = ui::PlacementOf(stretched, {1080, 1080})->ScreenBounds();
  EXPECT_NEAR(bounds.x, 20 * 0.5625f, 1e-3f);
  EXPECT_NEAR(bounds.w, 1080 - 40 * 0.5625f, 1e-3f);
}

TEST_F(UiTest, ScaleAndRotationTurnAboutThePivotAndCarryToChildren) {
  ObjectRef parent = Element(canvas, {200, 100}, {}, {0.5f, 0.5f}, {0, 0});  // pivot at the centre of the screen
  parent.SetLocalScale({2, 2, 1});
  ObjectRef child = Element(parent, {20, 20}, {0, 0}, {1, 1});  // centred on the parent's top-right corner

  auto p = ui::PlacementOf(parent, kPhone);
  // With its pivot at the bottom left, growth moves the far corner alone: 200 x 100 units at
  // canvas scale 0.5 and own scale 2 cover 200 x 100 pixels.
  ExpectNear(p->ScreenCorners()[0], {270, 480});
  ExpectNear(p->ScreenCorners()[2], {270 + 200, 480 + 100});
  ExpectNear(ui::PlacementOf(child, kPhone)->toScreen.Apply({0, 0}), {470, 580});
  // Canvas scale 0.5 times the parent's 2: a child takes on the scales above it.
  EXPECT_FLOAT_EQ(ui::PlacementOf(child, kPhone)->VerticalScale(), 1.0f);

  parent.SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise about the pivot
  p = ui::PlacementOf(parent, kPhone);
  ExpectNear(p->ScreenCorners()[0], {270, 480});
  // The bottom edge now points straight up, so its right end moves from (470, 480) to (270, 680).
  // The panel's height then extends to the left of the pivot, which is why a point at x 260 is
  // inside and one at 280, inside before the turn, is not.
  ExpectNear(p->ScreenCorners()[1], {270, 480 + 200});
  EXPECT_TRUE(p->Contains({260, 500}));
  EXPECT_FALSE(p->Contains({280, 500}));

  parent.SetLocalScale({0, 0, 1});  // scaled to nothing: nothing is hit
  // The tested point is the pivot itself, which stays in place under any scale. A scale of zero
  // cannot be undone to find the point inside the element, so the answer has to be no.
  EXPECT_FALSE(ui::PlacementOf(parent, kPhone)->Contains({270, 480}));
}

TEST_F(UiTest, PlainObjectsStretchAndOnlyTheTopCanvasCounts) {
  ObjectRef group = scene.CreateObject("group", canvas);  // no RectTransform
  group.SetLocalPosition({10, 0, 0});
  // An object without a RectTransform takes the full area of its parent, moved by its own
  // position: 10 units are 5 pixels, and the width stays at 540.
  const Rect bounds = ui::PlacementOf(group, kPhone)->ScreenBounds();
  EXPECT_FLOAT_EQ(bounds.x, 5);
  EXPECT_FLOAT_EQ(bounds.w, 540);

  ObjectRef nested = Element(canvas, {200, 200}, {}, {0, 0}, {0, 0});
  nested.AddComponent<ui::Canvas>();
  ObjectRef inner = Element(nested, {20, 20}, {}, {1, 1}, {1, 1});
  // The nested element is 200 units wide from the bottom left corner, so its top right is at pixel
  // (100, 100). Had the inner Canvas counted as one of its own, this element would sit in the
  // screen corner at (540, 960).
  ExpectNear(ui::PlacementOf(inner, kPhone)->ScreenCorners()[2], {100, 100});

  // Without a canvas above it an object has no place on the screen, so the result is empty rather
  // than a rectangle of zeros.
  EXPECT_FALSE(ui::PlacementOf(scene.CreateObject("world"), kPhone));
  EXPECT_FALSE(ui::PlacementOf(ObjectRef{}, kPhone));
}

TEST_F(UiTest, CanvasesAreOrderedBySortingOrderThenCreation) {
  ObjectRef second = scene.CreateObject("second");
  second.AddComponent<ui::Canvas>().sortingOrder = 5;
  ObjectRef third = scene.CreateObject("third");
  third.AddComponent<ui::Canvas>();
  scene.CreateObject("off").AddComponent<ui::Canvas>().enabled = false;
  ObjectRef hidden = scene.CreateObject("hidden");
  hidden.AddComponent<ui::Canvas>();
  hidden.SetActive(false);
  scene.CreateObject("nested", canvas).AddComponent<ui::Canvas>();
  canvas.SetAsLastSibling();  // the hierarchy does not matter

  std::vector<ui::Canvas*> canvases;
  // Disabled, inactive and nested canvases are left out. Among the rest the lowest sortingOrder
  // comes first: "third" stays ahead of "second" although it was created later, because its order
  // is lower than 5.
  ui::CollectCanvases(scene, canvases);
  std::vector<std::string> names;
  for (const ui::Canvas* c : canvases) names.push_back(c->GetGameObject().Name());
  EXPECT_THAT(names, ElementsAre("canvas", "third", "second"));
}

// ---- buttons through touches -----------------------------------------------------------------------

TEST(ButtonInput, ClicksOnlyForATouchThatBeginsAndEndsOnIt) {
  // The button covers (170, 380) to (370, 580), so the second point is still on it, close to the
  // corner, and the third is well outside.
  constexpr Vec2 kOn{270, 480}, kAlsoOn{360, 570}, kOff{100, 100};
  // Each case gets a fresh world. setUp may be null, then the plain button is used as it is.
  struct Case {
    const char* name;
    std::function<void(UiWorld&, ui::Button&)> setUp;
    std::function<void(UiWorld&)> touch;
    int clicks;
  };
  const Case cases[] = {
      {"down and up on it", nullptr, [&](UiWorld& t) { t.Tap(kOn, kAlsoOn); }, 1},
      {"up outside", nullptr, [&](UiWorld& t) { t.Tap(kOn, kOff); }, 0},
      {"down outside", nullptr, [&](UiWorld& t) { t.Tap(kOff, kOn); }, 0},
      {"wanders off and back", nullptr, [&](UiWorld& t) { t.Drag({kOn, kOff, kOn}); }, 1},
      {"cancelled", nullptr,
       [&](UiWorld& t) {
         t.Touches({{0, kOn, TouchPhase::Began}});
         // A cancelled touch ends on the button like a release, yet it must drop the press without
         // a click.
         t.Touches({{0, kOn, TouchPhase::Canceled}});
       },
       0},
      {"another finger ends on it", nullptr,
       [&](UiWorld& t) {
         // Two fingers change places: the one that pressed the button leaves it, and the one that
         // ends on it started elsewhere. Judging presses without their finger would give a click
         // here.
         t.Touches({{1, kOn, TouchPhase::Began}, {2, kOff, TouchPhase::Began}});
         t.Touches({{1, kOff, TouchPhase::Ended}, {2, kOn, TouchPhase::Ended}});
       },
       0},
      {"finger vanishes without an end", nullptr,
       [&](UiWorld& t) {
         t.Touches({{0, kOn, TouchPhase::Began}});
         // An empty frame means the finger is gone, and its press with it. The end that follows
         // has the same finger number but no press to finish.
         t.Touches({});
         t.Touches({{0, kOn, TouchPhase::Ended}});
       },
       0},
      {"not interactable", [](UiWorld&, ui::Button& b) { b.interactable = false; },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 0},
      {"made not interactable while held", nullptr,
       [&](UiWorld& t) {
         t.Touches({{0, kOn, TouchPhase::Began}});
         // The press was accepted while the button was active, so whether it may be used has to be
         // asked again on release.
         t.scene.Find("button").GetComponent<ui::Button>()->interactable = false;
         t.Touches({{0, kOn, TouchPhase::Ended}});
       },
       0},
      {"component disabled", [](UiWorld&, ui::Button& b) { b.enabled = false; },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 0},
      {"object inactive", [](UiWorld&, ui::Button& b) { b.GetGameObject().SetActive(false); },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 0},
      {"canvas disabled", [](UiWorld& t, ui::Button&) { t.canvas.GetComponent<ui::Canvas>()->enabled = false; },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 0},
      {"icon child hit", [](UiWorld& t, ui::Button& b) { t.ImageElement(b.GetGameObject(), {50, 50}); },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 1},
      {"covered by a later sibling image", [](UiWorld& t, ui::Button&) { t.ImageElement(t.canvas, {100, 100}); },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 0},
      {"covered by an image that ignores touches",
       [](UiWorld& t, ui::Button&) {
         // Such an image is still on top of the button but lets touches through to what lies
         // behind.
         t.ImageElement(t.canvas, {100, 100}).GetComponent<ui::Image>()->raycastTarget = false;
       },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 1},
      {"an earlier sibling's image below", [](UiWorld& t, ui::Button& b) {
         // Created after the button, the image would cover it. Moving the button to the end of its
         // siblings puts it in front again.
         t.ImageElement(t.canvas, {100, 100});
         b.GetGameObject().SetAsLastSibling();
       },
       [&](UiWorld& t) { t.Tap(kOn, kOn); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld world;
    int clicks = 0;
    ui::Button& button = world.ButtonElement(world.canvas, clicks);
    // Named because the case that switches the button off while held looks it up by this name.
    button.GetGameObject().SetName("button");
    if (c.setUp) c.setUp(world, button);
    c.touch(world);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(UiTest, TheTopMostButtonTakesTheTouch) {
  int below = 0, above = 0;
  ButtonElement(canvas, below);
  // The first button covers x 170 to 370 and this one 220 to 420. The tap at 300 hits both and
  // goes to the later sibling, the one at 200 hits the first alone.
  ButtonElement(canvas, above, {100, 0});  // overlaps the right half of the first
  Tap({300, 480}, {300, 480});
  Tap({200, 480}, {200, 480});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);

  // A later canvas is on top of an earlier one whatever their hierarchy order.
  ObjectRef front = scene.CreateObject("front");
  front.AddComponent<ui::Canvas>().sortingOrder = 1;
  int topCanvas = 0;
  ButtonElement(front, topCanvas);
  // Puts the old canvas last in the hierarchy, which would make it topmost if siblings decided.
  // The front canvas still wins through its higher sortingOrder.
  canvas.SetAsLastSibling();
  Tap({200, 480}, {200, 480});
  EXPECT_EQ(topCanvas, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(UiTest, ClickListenersRunInOrderAndMayChangeTheList) {
  // This button has no canvas above it. Click is called from code and needs no place on the
  // screen.
  ui::Button& button = scene.CreateObject("b").AddComponent<ui::Button>();
  std::vector<int> calls;
  const ui::ListenerId first = button.AddClickListener([&] { calls.push_back(1); });
  button.AddClickListener([&] {
    calls.push_back(2);
    button.RemoveAllListeners();  // takes effect from the next click
  });
  // An empty function is refused with id 0, an id that real listeners do not get.
  EXPECT_EQ(button.AddClickListener(nullptr), 0);
  EXPECT_NE(first, 0);
  button.Click();
  // The first click ran both listeners although the second one cleared the list while it was being
  // called. This click finds the list empty.
  button.Click();
  EXPECT_THAT(calls, ElementsAre(1, 2));

  button.AddClickListener([&] { calls.push_back(3); });
  const ui::ListenerId removed = button.AddClickListener([&] { calls.push_back(4); });
  EXPECT_TRUE(button.RemoveClickListener(removed));
  // The id was used up by the first removal, so a repeat reports that there was nothing to remove.
  EXPECT_FALSE(button.RemoveClickListener(removed));
  // The flag blocks touches only, as the next call still reaches listener 3.
  button.interactable = false;  // code may still click it
  button.Click();
  EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

TEST_F(UiTest, PointerOverUiSeesOnlyHitTargets) {
  ImageElement(canvas, {200, 200});  // (220, 430)..(320, 530)
  ObjectRef decoration = ImageElement(canvas, {200, 200}, {600, 0});
  decoration.GetComponent<ui::Image>()->raycastTarget = false;
  Element(canvas, {200, 200}, {-400, 0}).AddComponent<ui::Button>();  // a button without an image

  // The four points hit an image, an image that ignores touches, a button without an image, and
  // bare canvas. Being a button is enough to count, lying on a canvas is not.
  EXPECT_TRUE(input.IsPointerOverUi({270, 480}, kPhone));
  EXPECT_FALSE(input.IsPointerOverUi({570, 480}, kPhone));
  EXPECT_TRUE(input.IsPointerOverUi({70, 480}, kPhone));
  EXPECT_FALSE(input.IsPointerOverUi({270, 700}, kPhone));
}

// ---- slider ----------------------------------------------------------------------------------------

TEST_F(UiTest, SliderFollowsTheFingerAlongItsWidth) {
  ObjectRef track = ImageElement(canvas, {800, 100});  // 400 px wide: x 70..470
  ui::Slider& slider = track.AddComponent<ui::Slider>();
  ObjectRef fill = Element(track, {0, 0}, {}, {0, 0});
  // With both anchors at x 0 the fill has no width but spans the track's height. The slider widens
  // it by moving anchorMax.x to its value.
  fill.GetComponent<ui::RectTransform>()->anchorMax = {0, 1};
  ObjectRef handle = Element(track, {40, 40});
  slider.fillRect = fill;
  slider.handleRect = handle;
  std::vector<float> seen;
  slider.AddValueChangedListener([&](float v) { seen.push_back(v); });

  // The press alone already sets the value: (170 - 70) / 400 = 0.25. The move to 370 gives 0.75,
  // and the height of the finger plays no part.
  Touches({{0, {170, 480}, TouchPhase::Began}});
  Touches({{0, {370, 500}, TouchPhase::Moved}});
  // A finger at rest gives the same value again, which must not reach the listeners.
  Touches({{0, {370, 500}, TouchPhase::Stationary}});
  Touches({{0, {900, 900}, TouchPhase::Moved}});  // beyond the end: clamped, and the finger stays on it
  Touches({{0, {900, 900}, TouchPhase::Ended}});
  EXPECT_THAT(seen, ElementsAre(0.25f, 0.75f, 1.0f));
  // Value 1 stretches the fill over the whole track and puts the handle's anchor at the right end.
  EXPECT_FLOAT_EQ(fill.GetComponent<ui::RectTransform>()->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(handle.GetComponent<ui::RectTransform>()->anchorMin.x, 1.0f);

  slider.interactable = false;
  // This spot would set 0.25, so an unchanged 1.0 shows that the touch was ignored.
  Tap({170, 480}, {170, 480});
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

TEST_F(UiTest, SliderValueIsClampedAndListenersHearOnlyChanges) {
  ui::Slider& slider = scene.CreateObject("s").AddComponent<ui::Slider>();
  std::vector<float> seen;
  slider.AddValueChangedListener([&](float v) { seen.push_back(v); });
  // The second equal call is silent, 7 is cut to 1 and -1 to 0, which makes three reports.
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(7);
  slider.SetValue(-1);
  // NaN differs from any number, itself included, so a plain test for change would let it through
  // to the listeners. It must leave the value at 0.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_THAT(seen, ElementsAre(0.5f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
  slider.RemoveAllListeners();
  slider.SetValue(0.3f);
  EXPECT_EQ(seen.size(), 3u);
}

// ---- scroll view -----------------------------------------------------------------------------------

// A 400-unit viewport (200 px: y 380..580) with 1000 units of content anchored at its top, and a
// button on the content at the middle of the viewport.
class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    // 800 x 400 units are 400 x 200 pixels around the screen's centre.
    viewport = ImageElement(canvas, {800, 400});
    scroll = &viewport.AddComponent<ui::ScrollView>();
    // Anchor and pivot at the top centre make the local y of the content its scroll offset: 0
    // shows its top, and 1000 - 400 = 600 units is the furthest it can go.
    content = Element(viewport, {800, 1000}, {}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    ObjectRef item = ImageElement(content, {400, 100}, {0, -200});
    // Measures the button from the content's top as well. Its centre is 200 units, or 100 pixels,
    // below the viewport's top at 580, so it lies at 480 and spans y 455 to 505.
    item.GetComponent<ui::RectTransform>()->anchorMin = item.GetComponent<ui::RectTransform>()->anchorMax = {0.5f, 1};
    item.AddComponent<ui::Button>().AddClickListener([this] { ++clicks; });
  }
  // Grows as the content moves up, that is when the finger drags upwards.
  float Offset() const { return content.LocalPosition().y; }

  ObjectRef viewport, content;
  ui::ScrollView* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollViewTest, VerticalDragMovesTheContentWithinItsRange) {
  // The first 30 pixels start the scroll without moving the content. It follows from 510 on, so
  // the release at 560 counts 50 pixels.
  Drag({{270, 480}, {270, 510}, {270, 560}});  // past the threshold, then 50 px = 100 units
  EXPECT_FLOAT_EQ(Offset(), 100);
  EXPECT_EQ(clicks, 0);  // the drag took the press

  // From 430 to 900 would be 940 units on top of the 100 already scrolled. The offset stops at
  // 600, with the end of the content at the viewport's bottom.
  Drag({{270, 400}, {270, 430}, {270, 900}});  // far beyond the end of the content
  EXPECT_FLOAT_EQ(Offset(), 600);
  // The way back is held at 0 in the same manner.
  Drag({{270, 500}, {270, 470}, {270, 0}});
  EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(ScrollViewTest, SmallMovementsStillClickAndOffScrollViewsIgnoreDrags) {
  // The finger strays about 11 pixels from where it pressed, less than it takes to start a scroll,
  // so the button keeps the press.
  Drag({{270, 480}, {275, 490}, {270, 480}});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Offset(), 0);

  scroll->vertical = false;
  // The finger leaves the button, which ends at y 505, and comes back to it. With scrolling off
  // that is an ordinary press that wandered.
  Drag({{270, 480}, {270, 560}, {270, 480}});
  EXPECT_FLOAT_EQ(Offset(), 0);
  EXPECT_EQ(clicks, 2);  // nothing scrolled, so the press held

  scroll->vertical = true;
  Drag({{270, 480}, {270, 560}, {270, 480}});  // scrolled away and back: no click
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollViewTest, AClippingViewportShowsAndTakesTouchesOnlyInsideItself) {
  viewport.GetComponent<ui::RectTransform>()->clipsChildren = true;
  // Scrolled 220 units up, the button (y 455..505 before) spans 565..615, across the viewport's
  // top edge at 580.
  scroll->ScrollBy(220, kPhone);
  // This point lies on the button but 20 pixels above the viewport's edge.
  Tap({270, 600}, {270, 600});
  EXPECT_EQ(clicks, 0) << "cut off, the button takes no touch there";
  EXPECT_FALSE(input.IsPointerOverUi({270, 600}, kPhone));
  Tap({270, 570}, {270, 570});
  EXPECT_EQ(clicks, 1) << "its part inside the viewport does";

  // Drawn, the content stops at the viewport's top edge; the viewport itself is whole.
  SortingLayers layers;
  RenderList list;
  BuildRenderList(scene, nullptr, layers, kPhone, nullptr, list);
  std::vector<QuadCmd> quads;
  // Flattening applies the clip to the corners, so the cut can be read straight from the quads.
  FlattenToQuads(list, nullptr, quads);
  // The quads are read by index below, so the test has to stop here if one is missing.
  ASSERT_EQ(quads.size(), 2u) << "the viewport and the button (the content has no image)";
  ExpectNear(quads[0].pos[0], {70, 380});
  ExpectNear(quads[0].pos[2], {470, 580});
  // Of the button's 565 to 615 just the lowest 15 pixels remain. It comes second in the list
  // because it is drawn over the viewport.
  ExpectNear(quads[1].pos[0], {170, 565});
  ExpectNear(quads[1].pos[2], {370, 580});

  viewport.GetComponent<ui::RectTransform>()->clipsChildren = false;
  // Same point as the first tap. Changing the flag is enough, with nothing to rebuild in between.
  Tap({270, 600}, {270, 600});
  EXPECT_EQ(clicks, 2) << "without the clip the button reaches beyond the viewport";
}

// ---- animator --------------------------------------------------------------------------------------

TEST_F(UiTest, AnimatorRunsKnownTriggersAndRecordsEveryOne) {
  ObjectRef object = scene.CreateObject("anim", canvas);
  ui::Animator& animator = object.AddComponent<ui::Animator>();
  std::vector<std::string> played;
  animator.OnTrigger("pop", [&] { played.push_back("pop"); });
  animator.OnTrigger("shake", [&] { played.push_back("shake"); });
  // One name holds one action, so "shake" must not play both.
  animator.OnTrigger("shake", [&] { played.push_back("shake2"); });  // replaces

  animator.SetTrigger("pop");
  // A name without an action plays nothing but still counts, so code can fire triggers an animator
  // does not know.
  animator.SetTrigger("missing");
  animator.SetTrigger("shake");
  EXPECT_THAT(played, ElementsAre("pop", "shake2"));
  EXPECT_EQ(animator.LastTrigger(), "shake");
  EXPECT_EQ(animator.TriggerCount(), 3);
  EXPECT_EQ(animator.TriggerCount("missing"), 1);
  EXPECT_EQ(animator.TriggerCount("never"), 0);

  canvas.SetActive(false);  // an inactive animator plays nothing but still records
  // Tried with the object inactive but the component enabled, and below the other way round, so
  // each condition is shown to silence it by itself.
  animator.SetTrigger("pop");
  animator.enabled = true;
  canvas.SetActive(true);
  animator.enabled = false;
  animator.SetTrigger("pop");
  EXPECT_EQ(played.size(), 2u);
  // One trigger that played and two that were only recorded.
  EXPECT_EQ(animator.TriggerCount("pop"), 3);
}

TEST_F(UiTest, ClonedWidgetsPointIntoTheirClone) {
  ObjectRef prefab = scene.CreateTemplate("slider");
  ui::Slider& slider = prefab.AddComponent<ui::Slider>();
  // The template's widgets point at its own child. A copy that kept these references would stretch
  // and scroll the template's fill instead of its own.
  slider.fillRect = scene.CreateObject("fill", prefab);
  ui::ScrollView& view = prefab.AddComponent<ui::ScrollView>();
  view.content = slider.fillRect;

  ObjectRef copy = scene.Instantiate(prefab, canvas);
  const ObjectRef copiedFill = copy.Child(0);
  EXPECT_EQ(copy.GetComponent<ui::Slider>()->fillRect, copiedFill);
  EXPECT_EQ(copy.GetComponent<ui::ScrollView>()->content, copiedFill);
  // Makes sure the copy has a child of its own, as the two checks above compare with that child.
  EXPECT_NE(copiedFill, slider.fillRect);
}

TEST(EngineUi, EachFrameHandsItsTouchesToTheWidgets) {
  HeadlessBackend backend;
  EngineConfig config;
  config.screenWidth = 1080, config.screenHeight = 1080;  // canvas scale 0.5625
  Engine engine(backend.GetServices(), config);
  ObjectRef canvas = engine.GetScene().CreateObject("canvas");
  canvas.AddComponent<ui::Canvas>();
  ObjectRef corner = engine.GetScene().CreateObject("corner", canvas);
  auto& rt = corner.AddComponent<ui::RectTransform>();
  // Anchor and pivot share the corner, so the button reaches from 1023.75 to 1080 in both
  // directions. The tap at 1070 hits it and the one at x 1000 misses.
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
  int clicks = 0;
  corner.AddComponent<ui::Button>().AddClickListener([&] { ++clicks; });

  backend.input.Tap({1070, 1070});  // 100 x 100 units = 56.25 px in the top-right screen corner
  backend.input.Tap({1000, 1070});
  // The taps are queued on the backend and reach the button only as the engine steps through its
  // frames.
  backend.Step(engine, 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine.GetUiInput().IsPointerOverUi({1030, 1030}, {1080, 1080}));
}

// A canvas standing in the world: placed by its object and the camera, drawn and touched with the
// screen canvases, and nowhere without a camera.
TEST(WorldCanvas, StandsWhereItsObjectIsSeenAndTakesTouchesThere) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices(), EngineConfig{1, 540, 960});
  Scene& scene = engine.GetScene();
  ObjectRef bubble = scene.CreateObject("bubble");
  auto& canvas = bubble.AddComponent<ui::Canvas>();
  // The canvas now takes its place from the object and the camera instead of filling the screen.
  // Its reference gives the size: 200 x 100 units of 0.01 are 2 x 1 in the world, doubled by the
  // scale.
  canvas.worldSpace = true;
  canvas.referenceResolution = {200, 100};  // 0.01 world units each, twice that by the scale below
  bubble.SetPosition({1, 2, 0});
  bubble.SetLocalScale({2, 2, 1});
  // Has no RectTransform, so it covers the whole canvas and its bounds can stand for the canvas
  // itself.
  ObjectRef panel = scene.CreateObject("panel", bubble);
  panel.AddComponent<ui::Image>();
  int clicks = 0;
  panel.AddComponent<ui::Button>().AddClickListener([&] { ++clicks; });
  // Asks for the placement anew on each call, so later reads follow the camera.
  const auto bounds = [&] { return ui::PlacementOf(panel, kPhone)->ScreenBounds(); };

  EXPECT_FALSE(engine.GetUiInput().IsPointerOverUi({270, 480}, kPhone)) << "no camera sees it";
  // Without a camera there is still a placement, but it has no width, so touches and drawing find
  // nothing.
  EXPECT_EQ(bounds().w, 0);
  ObjectRef eye = scene.CreateObject("camera");
  eye.AddComponent<Camera>().orthographicSize = 5;  // 96 pixels per world unit on 960 pixels
  backend.Step(engine, 1);
  // 4 x 2 world units about (1, 2): 384 x 192 pixels about (270 + 96, 480 + 192).
  const Rect seen = bounds();
  EXPECT_NEAR(seen.x, 366 - 192, 1e-3f);
  EXPECT_NEAR(seen.y, 672 - 96, 1e-3f);
  EXPECT_NEAR(seen.w, 384, 1e-3f);
  EXPECT_NEAR(seen.h, 192, 1e-3f);
  // The canvas spans x 174 to 558. This tap at 186 is just inside its left edge and the next one
  // at 566 is just beyond the right.
  backend.input.Tap({366 - 180, 672});
  backend.input.Tap({366 + 200, 672});  // beside it
  backend.Step(engine, 4);
  EXPECT_EQ(clicks, 1);

  eye.SetPosition({1, 2, 0});  // the camera moves: the canvas stays in the world
  backend.Step(engine, 1);
  // The camera now looks at the canvas's centre, so the canvas sits in the middle of the screen
  // with its size unchanged.
  EXPECT_NEAR(bounds().x, 270 - 192, 1e-3f);

  RenderList list;
  engine.BuildRenderList(list);
  // The panel's image is the one thing to draw, and the next line reads it by index.
  ASSERT_EQ(list.items.size(), 1u);
  const auto& quad = std::get<QuadCmd>(list.items[0]);
  ExpectNear(quad.pos[0], {270 - 192, 480 - 96});
  ExpectNear(quad.pos[2], {270 + 192, 480 + 96});
}

}  // namespace
}  // namespace vx

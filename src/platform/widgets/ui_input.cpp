/*
 * Turns batches of touches into button clicks, slider values and scrolling. Dispatch keeps one
 * Press per finger in presses_: Begin hit-tests and records the targets, Move drags the slider or
 * the scroll view, and End clicks if the release still resolves to the pressed button. Targets are
 * chosen only when a touch begins, so a finger that slides onto another widget does not switch to
 * it. canvases_ is scratch that HitTest refills on every call.
 */
#include "platform/widgets/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"

namespace vx {

namespace {

// An enabled Button is a target over its whole rectangle even without an Image and even while not
// interactable, so it still covers what lies beneath.
bool IsHitTarget(ObjectRef object) {
  if (const ui::Image* image = object.GetComponent<ui::Image>(); image && image->enabled && image->raycastTarget)
    return true;
  const ui::Button* button = object.GetComponent<ui::Button>();
  return button && button->enabled;
}

// What a touch on hit acts on: the nearest enabled Button or Slider on it or above it, and the
// nearest enabled ScrollView.
struct Targets {
  ObjectRef button, slider, scroll;
};

Targets FindTargets(ObjectRef hit) {
  Targets found;
  bool pressable = false;
  // The walk continues to the root after a button or slider is found, since a scroll view further
  // up may still take the drag. On an object with both, the button wins.
  for (ObjectRef object = hit; object.Alive(); object = object.Parent()) {
    if (!pressable) {
      if (const auto* button = object.GetComponent<ui::Button>(); button && button->enabled) {
        found.button = object, pressable = true;
      } else if (const auto* slider = object.GetComponent<ui::Slider>(); slider && slider->enabled) {
        found.slider = object, pressable = true;
      }
    }
    if (!found.scroll.Alive())
      if (const auto* scroll = object.GetComponent<ui::ScrollView>(); scroll && scroll->enabled) found.scroll = object;
  }
  return found;
}

// Sets the slider's value from where position falls along its rectangle's width.
void Slide(ObjectRef sliderObject, Vec2 position, Vec2 screenSize) {
  ui::Slider* slider = sliderObject.GetComponent<ui::Slider>();
  const auto placement = ui::PlacementOf(sliderObject, screenSize);
  if (!slider || !slider->AcceptsTouches() || !placement || !(placement->rect.w > 0)) return;
  const Affine2& m = placement->toScreen;
  if (!(std::fabs(m.a * m.d - m.b * m.c) > 1e-12f)) return;
  const Vec2 local = m.Inverse().Apply(position);
  // For a rectangle starting at x -100 and 200 wide, local x 50 gives 150 / 200 = 0.75. Positions
  // past either end are clamped by SetValue.
  slider->SetValue((local.x - placement->rect.x) / placement->rect.w);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

UiInput::UiInput(Scene& scene) : scene_(scene) {}

ObjectRef UiInput::HitTest(Vec2 screenPoint, Vec2 screenSize) const {
  ui::CollectCanvases(scene_, canvases_);
  ObjectRef top;  // the last hit in draw order is the one on top
  for (const ui::Canvas* canvas : canvases_)
    ui::WalkCanvas(*canvas, screenSize, [&](ObjectRef object, const ui::UiPlacement& placement) {
      if (IsHitTarget(object) && placement.Contains(screenPoint)) top = object;
    });
  return top;
}

bool UiInput::IsPointerOverUi(Vec2 screenPoint, Vec2 screenSize) const {
  return HitTest(screenPoint, screenSize).Alive();
}

void UiInput::Dispatch(const std::vector<Touch>& touches, Vec2 screenSize) {
  // Cleared first so that the erase at the end drops fingers this batch does not mention. A held
  // finger must therefore be reported in every call, if only as Stationary.
  for (Press& press : presses_) press.seen = false;
  for (const Touch& touch : touches) {
    const auto it = std::find_if(presses_.begin(), presses_.end(),
                                 [&](const Press& p) { return p.fingerId == touch.fingerId; });
    const bool tracked = it != presses_.end();
    switch (touch.phase) {
      case TouchPhase::Began:
        if (tracked) presses_.erase(it);  // its end was never reported
        Begin(touch, screenSize);
        break;
      case TouchPhase::Moved:
        if (tracked) Move(*it, touch.position, screenSize);
        [[fallthrough]];
      case TouchPhase::Stationary:
        if (tracked) it->seen = true;
        break;
      case TouchPhase::Ended:
        if (tracked) {
          // The press is copied out and erased before End, so it is no longer tracked when a click
          // listener runs.
          Press press = *it;
          presses_.erase(it);
          End(press, touch.position, screenSize);
        }
        break;
      case TouchPhase::Canceled:
        if (tracked) presses_.erase(it);
        break;
    }
  }
  std::erase_if(presses_, [](const Press& p) { return !p.seen; });
}

void UiInput::Begin(const Touch& touch, Vec2 screenSize) {
  const Targets targets = FindTargets(HitTest(touch.position, screenSize));
  Press press;
  press.fingerId = touch.fingerId;
  press.start = press.last = touch.position;
  press.seen = true;
  // A button that refuses touches is not recorded, but the scroll view below still is, so a drag
  // that starts on such a button can scroll.
  if (const auto* button = targets.button.GetComponent<ui::Button>(); button && button->AcceptsTouches())
    press.button = targets.button;
  if (const auto* slider = targets.slider.GetComponent<ui::Slider>(); slider && slider->AcceptsTouches())
    press.slider = targets.slider;
  press.scroll = targets.scroll;
  presses_.push_back(press);
  // The slider jumps to the finger on touch down, without waiting for movement.
  Slide(press.slider, touch.position, screenSize);
}

void UiInput::Move(Press& press, Vec2 position, Vec2 screenSize) {
  if (press.slider.Alive()) {
    Slide(press.slider, position, screenSize);
    return;  // a slider keeps the finger: it never scrolls
  }
  ui::ScrollView* scroll = press.scroll.GetComponent<ui::ScrollView>();
  if (!scroll || !scroll->Scrolls()) return;
  if (!press.scrolling) {
    if (Distance(position, press.start) <= kDragThreshold) return;
    press.scrolling = true;
    // Forgetting the button here is what keeps a scroll from ending in a click, even if the finger
    // returns to where it started.
    press.button = {};
    // Restarting from the current position discards the distance spent crossing the threshold, so
    // the content does not jump when scrolling begins.
    press.last = position;
    return;
  }
  // The finger's movement in the frame of the content's parent, where the content's y lives.
  const auto frame = ui::PlacementOf(scroll->content.Parent(), screenSize);
  if (!frame) return;
  // The inverse undoes the canvas scale: at scale 0.5 with no rotation, 10 pixels upward become 20
  // units of content movement.
  const Vec2 delta = frame->toScreen.Inverse().ApplyVector(position - press.last);
  scroll->ScrollBy(delta.y, screenSize);
  press.last = position;
}

void UiInput::End(Press& press, Vec2 position, Vec2 screenSize) {
  // The release position counts as a last move, so a release beyond the drag threshold over a
  // scroll view clears press.button and no click follows.
  Move(press, position, screenSize);
  const auto* button = press.button.GetComponent<ui::Button>();
  if (!button || !button->AcceptsTouches()) return;
  // Comparing the resolved button rather than the hit object lets the finger come up on a
  // different child of the same button.
  if (FindTargets(HitTest(position, screenSize)).button == press.button) button->Click();
}

}  // namespace vx

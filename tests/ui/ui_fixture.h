// The fixture of the screen-controller tests: the game booted headless and kept quiet (an empty
// field, no spawns, drops or bonus ticks), plus a few builders for the bare HUD pieces a test
// wires into Ui::inst or into a panel itself.
#pragma once

#include <string>

#include "fixtures/game_fixture.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/ui.h"

namespace vx::testing {

class UiTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Quiet();
    ClearRecords();
  }

  Ui& ui() { return *Ui::inst; }
  Scene& scene() { return engine().GetScene(); }

  ObjectRef Make(const std::string& name, ObjectRef parent = {}, bool active = true) {
    ObjectRef object = scene().CreateObject(name, parent);
    object.SetActive(active);
    return object;
  }
  ui::Text* TextOn(ObjectRef object) { return &object.AddComponent<ui::Text>(); }
  // A finger down and up on the middle of the object, as a player taps it; false when no part of
  // the object is on the screen.
  bool TapOn(const std::string& name) {
    const Vec2 screen{float(engine().ScreenWidth()), float(engine().ScreenHeight())};
    const auto placement = ui::PlacementOf(scene().Find(name), screen);
    if (!placement) return false;
    const Rect box = placement->ScreenBounds();
    session->Backend().input.Tap({box.x + box.w / 2, box.y + box.h / 2});
    Step(2);
    return true;
  }
  // A holder whose first child carries the text widget, as the HUD lays out its labels.
  ObjectRef Labelled(const std::string& name, ui::Text** label, bool active = true) {
    ObjectRef holder = Make(name, {}, active);
    *label = TextOn(Make(name + "_label", holder));
    return holder;
  }
};

}  // namespace vx::testing

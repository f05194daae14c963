/*
 * Runs a real Engine on a headless backend, where frames advance only when a test calls Step. Each
 * test builds the backend first and the engine from its services, so the backend outlives the
 * engine. The tests then read back the order of stages in a frame, the two clocks and the camera
 * setup.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/routine/routine.h"
#include "platform/scene/camera.h"
#include "platform/tween/tween_system.h"

namespace vx {
namespace {

// Notes in one journal what each stage of a frame did, to check their order.
class FrameProbe : public BehaviourOf<FrameProbe> {
 public:
  // Must be set before the first Step, because Start copies the pointer into its callbacks.
  std::vector<std::string>* journal = nullptr;
  void Start() override {
    GetEngine().Routines().Start(*this, Loop());
    GetEngine().Tweens().DelayedCall(0, [j = journal] { j->push_back("delayed call"); });
    GetEngine().Tweens().Move(GetGameObject(), {1, 0, 0}, 0).OnComplete([j = journal] { j->push_back("tween"); });
  }
  void Update() override {
    journal->push_back("update touches=" + std::to_string(GetEngine().Touches().size()));
  }

 private:
  // Waits before it writes, so the frame that starts the routine leaves no entry and the first one
  // appears a frame later.
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      journal->push_back("routine");
    }
  }
};

TEST(Engine, FrameStagesRunInTheirDocumentedOrder) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  std::vector<std::string> journal;
  engine.GetScene().CreateObject("probe").AddComponent<FrameProbe>().journal = &journal;

  // The single tap counts as a touch in two frames and is gone in the third, which shows in the
  // three journals below.
  backend.input.Tap({10, 10});
  backend.Step(engine);  // Start schedules; the tween and the delayed call get their first pass now
  EXPECT_EQ(journal, (std::vector<std::string>{"update touches=1", "delayed call", "tween"}));
  journal.clear();
  backend.Step(engine);
  EXPECT_EQ(journal, (std::vector<std::string>{"update touches=1", "routine"}));
  journal.clear();
  backend.Step(engine);
  EXPECT_EQ(journal, (std::vector<std::string>{"update touches=0", "routine"}));
}

// Sixty steps make one real second, so a step lasts 1/60 s. At half scale the game clock gains
// 1/120 s a step and ends at 0.5 s.
TEST(Engine, TimeScaleSlowsGameTimeButNotRealTime) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  engine.GetTime().SetTimeScale(0.5f);
  backend.Step(engine, 60);
  EXPECT_NEAR(engine.GetTime().TimeSinceStart(), 0.5, 1e-9);
  EXPECT_NEAR(engine.GetTime().RealtimeSinceStartup(), 1.0, 1e-9);
  EXPECT_NEAR(engine.GetTime().DeltaTime(), 1.0 / 120, 1e-12);
  EXPECT_EQ(engine.GetTime().FrameCount(), 60);
}

TEST(Engine, CamerasFollowTheScreenSize) {
  HeadlessBackend backend;
  Engine engine(backend.GetServices());
  ObjectRef cameraObject = engine.GetScene().CreateObject("camera");
  auto& camera = cameraObject.AddComponent<Camera>();
  engine.SetScreenSize(1000, 500);
  backend.Step(engine);
  EXPECT_EQ(engine.MainCamera(), &camera);
  EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

}  // namespace
}  // namespace vx

/*
 * Drives coroutines through the scheduler against a real Scene and checks when they resume, when
 * their frames are destroyed and what Start refuses. The fixture plays the engine loop: it updates
 * the scene, steps the scheduler, then advances a frame counter that routines read through a
 * pointer. A routine's first part runs inside Start, and the Step of that same frame does not
 * resume it, so a one-frame wait begun in frame 0 ends in frame 1. Counters and flags written from
 * inside the coroutines tell a destroyed routine from one that is merely waiting.
 */
#include "platform/routine/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace vx {
namespace {

// At 60 frames per second, 0.5 s is 30 frames and 0.1 s is 6.
constexpr double kDt = 1.0 / 60.0;

class Owner : public BehaviourOf<Owner> {};

// Sets a flag when the coroutine frame holding it is destroyed.
struct SetOnDestroy {
  bool* flag;
  ~SetOnDestroy() { *flag = true; }
};

// Records the frame in which the wait ended.
template <class Wait>
Routine ResumeAfter(Wait wait, const int* frame, std::vector<int>* resumedAt) {
  co_await wait;
  resumedAt->push_back(*frame);
}

// Counts its runs: once when started, then once per frame, until its frame is destroyed.
Routine CountFrames(int* runs, bool* destroyed) {
  // A local of the coroutine lives as long as its frame. The loop has no exit, so the guard fires
  // only when the suspended frame is destroyed from outside.
  SetOnDestroy guard{destroyed};
  for (;;) {
    ++*runs;
    co_await NextFrame{};
  }
}

// Keeps a copy of token in its frame for as long as the frame exists.
Routine HoldToken(std::shared_ptr<int> token, int* runs) {
  // The count shows whether the body ever began; the caller's token.use_count() shows whether the
  // frame still exists.
  ++*runs;
  co_await NextFrame{};
  ++*token;
}

class RoutineTest : public ::testing::Test {
 protected:
  Owner& MakeOwner(ObjectRef parent = {}) { return scene.CreateObject("owner", parent).AddComponent<Owner>(); }
  // The rest of the current frame as the engine runs it (routines after the behaviour updates),
  // after which the next frame begins.
  void FinishFrame(double dtScaled = kDt, double dtUnscaled = kDt) {
    // The counter is raised last, so whatever this Step resumes still reads the current frame.
    // EndFrame is left to the tests that destroy objects.
    scene.RunUpdate();
    scheduler.Step(dtScaled, dtUnscaled);
    ++frame;
  }
  void FinishFrames(int n, double dtScaled = kDt, double dtUnscaled = kDt) {
    for (int i = 0; i < n; ++i) FinishFrame(dtScaled, dtUnscaled);
  }

  Scene scene;
  // Declared after scene because it is built from it; reverse destruction order then ends the
  // scheduler first.
  RoutineScheduler scheduler{scene};
  int frame = 0;
};

TEST_F(RoutineTest, WaitsResumeInTheFrameTheirLengthIsReached) {
  Owner& owner = MakeOwner();
  struct Case {
    const char* name;
    std::function<Routine(const int*, std::vector<int>*)> make;
    // Distance from the starting frame to the resuming one. Zero, negative and
    // shorter-than-a-frame waits still give 1, since the Step of the starting frame ends no wait.
    int framesLater;
  };
  // Adding 1/60 thirty times in floating point need not give exactly 0.5, yet the counts are
  // exact: rounding must not cost a wait an extra frame.
  const std::vector<Case> cases = {
      {"WaitSeconds 0.5", [](auto f, auto r) { return ResumeAfter(WaitSeconds{0.5}, f, r); }, 30},
      {"WaitRealSeconds 0.5", [](auto f, auto r) { return ResumeAfter(WaitRealSeconds{0.5}, f, r); }, 30},
      {"WaitSeconds one frame", [](auto f, auto r) { return ResumeAfter(WaitSeconds{kDt}, f, r); }, 1},
      {"WaitSeconds 0.01 float", [](auto f, auto r) { return ResumeAfter(WaitSeconds{0.01f}, f, r); }, 1},
      {"WaitSeconds 0.1", [](auto f, auto r) { return ResumeAfter(WaitSeconds{0.1}, f, r); }, 6},
      {"WaitSeconds 0", [](auto f, auto r) { return ResumeAfter(WaitSeconds{0}, f, r); }, 1},
      {"WaitSeconds negative", [](auto f, auto r) { return ResumeAfter(WaitSeconds{-3}, f, r); }, 1},
      {"NextFrame", [](auto f, auto r) { return ResumeAfter(NextFrame{}, f, r); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FinishFrames(3);
    const int started = frame;
    std::vector<int> resumedAt;
    ASSERT_TRUE(scheduler.Start(owner, c.make(&frame, &resumedAt)));
    FinishFrames(40);
    EXPECT_EQ(resumedAt, std::vector<int>{started + c.framesLater});
    EXPECT_EQ(scheduler.Count(), 0u);
  }
}

TEST_F(RoutineTest, AWaitBegunInsideAStepCountsFromTheNextFrame) {
  Owner& owner = MakeOwner();
  std::vector<int> resumedAt;
  // Captures nothing and takes pointers instead: parameters are copied into the coroutine frame,
  // while captures would stay behind in the closure object.
  auto twoWaits = [](const int* f, std::vector<int>* r) -> Routine {
    co_await NextFrame{};
    r->push_back(*f);
    co_await WaitSeconds{0.5};
    r->push_back(*f);
  };
  scheduler.Start(owner, twoWaits(&frame, &resumedAt));
  FinishFrames(40);
  // The second wait begins inside the Step of frame 1. That Step's time does not count towards it,
  // so 30 more frames lead to 31.
  EXPECT_EQ(resumedAt, (std::vector<int>{1, 31}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhileTimeIsStopped) {
  Owner& owner = MakeOwner();
  std::vector<int> scaled, real;
  scheduler.Start(owner, ResumeAfter(WaitSeconds{0.1}, &frame, &scaled));
  scheduler.Start(owner, ResumeAfter(WaitRealSeconds{0.1}, &frame, &real));
  FinishFrames(20, 0.0, kDt);
  EXPECT_EQ(real, std::vector<int>{6});
  EXPECT_TRUE(scaled.empty());
  EXPECT_EQ(scheduler.Count(), 1u);
  // Time runs again from frame 20: six frames of game time later.
  FinishFrames(10);
  // This wait began long before, so the Step of frame 20 counts in full: frames 20 to 25 add 6/60
  // = 0.1 s.
  EXPECT_EQ(scaled, std::vector<int>{25});
}

// Each way of stopping must destroy the coroutine frame within the call itself, not at the next
// Step. The bystander, a separate root object, must keep its routine.
TEST_F(RoutineTest, StoppingTheOwnerDestroysItsRoutinesForGood) {
  struct Case {
    const char* name;
    std::function<void(ObjectRef parent, ObjectRef self, Owner&)> stop;
  };
  const std::vector<Case> cases = {
      {"owner disabled", [](ObjectRef, ObjectRef, Owner& o) { o.SetEnabled(false); }},
      {"object deactivated", [](ObjectRef, ObjectRef self, Owner&) { self.SetActive(false); }},
      {"parent deactivated", [](ObjectRef parent, ObjectRef, Owner&) { parent.SetActive(false); }},
      {"object destroyed", [](ObjectRef, ObjectRef self, Owner&) { self.GetScene()->Destroy(self); }},
      {"parent destroyed", [](ObjectRef parent, ObjectRef, Owner&) { parent.GetScene()->Destroy(parent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRef parent = scene.CreateObject("parent");
    Owner& owner = MakeOwner(parent);
    Owner& bystander = MakeOwner();
    int runs = 0, bystanderRuns = 0;
    bool destroyed = false, bystanderDestroyed = false;
    scheduler.Start(owner, CountFrames(&runs, &destroyed));
    scheduler.Start(bystander, CountFrames(&bystanderRuns, &bystanderDestroyed));
    FinishFrames(2);
    ASSERT_EQ(runs, 2);

    c.stop(parent, owner.GetGameObject(), owner);
    EXPECT_TRUE(destroyed);
    // Turning it back on does not bring the routine back.
    parent.SetActive(true);
    // In the destroy cases owner can still be used because EndFrame, which frees it, comes last in
    // the loop body; writes through its dead handle are ignored.
    owner.GetGameObject().SetActive(true);
    owner.SetEnabled(true);
    FinishFrames(3);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(bystanderRuns, 5);
    EXPECT_EQ(scheduler.Count(), 1u);

    // Ends the remaining routine while the locals it points to still exist, and leaves the
    // scheduler empty for the next case.
    scheduler.StopAll(bystander);
    EXPECT_TRUE(bystanderDestroyed);
    scene.EndFrame();
  }
}

// Calling HoldToken creates the coroutine frame, but the body waits for the scheduler to run it. A
// refused Start must destroy that unstarted frame: runs stays 0 and the token count drops from 2
// to 1.
TEST_F(RoutineTest, StartingOnAnOwnerThatIsNotRunningIsRefused) {
  struct Case {
    const char* name;
    std::function<void(Owner&)> prepare;
  };
  const std::vector<Case> cases = {
      {"disabled", [](Owner& o) { o.SetEnabled(false); }},
      {"inactive object", [](Owner& o) { o.GetGameObject().SetActive(false); }},
      {"destroyed object", [](Owner& o) { o.GetScene().Destroy(o.GetGameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner& owner = MakeOwner();
    c.prepare(owner);
    int runs = 0;
    auto token = std::make_shared<int>();
    const RoutineHandle handle = scheduler.Start(owner, HoldToken(token, &runs));
    EXPECT_FALSE(handle);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(token.use_count(), 1);  // the frame holding the other copy is gone
    EXPECT_EQ(scheduler.Count(), 0u);
    scene.EndFrame();
  }
}

// Stop returns true only when it ended something, so a second call and an empty handle both give
// false.
TEST_F(RoutineTest, StopEndsOneRoutineOnce) {
  Owner& owner = MakeOwner();
  int runsA = 0, runsB = 0;
  bool destroyedA = false, destroyedB = false;
  const RoutineHandle a = scheduler.Start(owner, CountFrames(&runsA, &destroyedA));
  const RoutineHandle b = scheduler.Start(owner, CountFrames(&runsB, &destroyedB));
  EXPECT_NE(a, b);
  EXPECT_TRUE(scheduler.Running(a));
  EXPECT_TRUE(scheduler.Stop(a));
  EXPECT_TRUE(destroyedA);
  EXPECT_FALSE(scheduler.Running(a));
  EXPECT_FALSE(scheduler.Stop(a));
  EXPECT_FALSE(scheduler.Stop(RoutineHandle{}));
  FinishFrames(2);
  EXPECT_EQ(runsA, 1);
  EXPECT_EQ(runsB, 2);
  EXPECT_TRUE(scheduler.Running(b));
}

TEST_F(RoutineTest, ARoutineStartedInsideARoutineRunsAtOnceAndIsSteppedFromTheNextFrame) {
  Owner& owner = MakeOwner();
  std::vector<std::string> log;
  auto inner = [](const int* f, std::vector<std::string>* out) -> Routine {
    out->push_back("inner begins " + std::to_string(*f));
    co_await NextFrame{};
    out->push_back("inner resumes " + std::to_string(*f));
  };
  // Uses the captured inner after a wait, so both named lambdas must outlive the routine; it ends
  // within the three frames below.
  auto outer = [&inner](RoutineScheduler* s, Owner* o, const int* f, std::vector<std::string>* out) -> Routine {
    co_await NextFrame{};
    // inner runs to its first wait inside this call, before the next log line, and is left out of
    // the Step in progress.
    s->Start(*o, inner(f, out));
    out->push_back("outer goes on " + std::to_string(*f));
  };
  scheduler.Start(owner, outer(&scheduler, &owner, &frame, &log));
  FinishFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"inner begins 1", "outer goes on 1", "inner resumes 2"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppedEarlierInTheSameStepIsNotResumed) {
  Owner& owner = MakeOwner();
  int victimRuns = 0;
  bool victimDestroyed = false;
  RoutineHandle victim;
  // Takes the handle by pointer because victim is assigned only after killer has started.
  auto killer = [](RoutineScheduler* s, const RoutineHandle* target) -> Routine {
    co_await NextFrame{};
    s->Stop(*target);
  };
  scheduler.Start(owner, killer(&scheduler, &victim));
  victim = scheduler.Start(owner, CountFrames(&victimRuns, &victimDestroyed));
  FinishFrames(2);
  // killer started first and so is resumed first; the victim keeps only the run made inside Start.
  EXPECT_EQ(victimRuns, 1);
  EXPECT_TRUE(victimDestroyed);
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerRunsToItsNextWaitAndEnds) {
  Owner& owner = MakeOwner();
  std::vector<std::string> log;
  bool destroyed = false;
  auto selfStopping = [](Owner* o, std::vector<std::string>* out, bool* gone) -> Routine {
    SetOnDestroy guard{gone};
    co_await NextFrame{};
    // The routine is executing, so its frame cannot be destroyed yet. It carries on to the next
    // wait and is never resumed from there.
    o->SetEnabled(false);
    out->push_back("after disabling");
    co_await NextFrame{};
    out->push_back("never");
  };
  scheduler.Start(owner, selfStopping(&owner, &log, &destroyed));
  FinishFrames(3);
  EXPECT_EQ(log, std::vector<std::string>{"after disabling"});
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsItsRoutineAndIsRethrownAfterTheOthersRan) {
  Owner& owner = MakeOwner();
  auto failing = [](bool atOnce) -> Routine {
    if (atOnce) throw std::runtime_error("first part");
    co_await NextFrame{};
    throw std::runtime_error("later part");
  };
  EXPECT_THROW(scheduler.Start(owner, failing(true)), std::runtime_error);
  EXPECT_EQ(scheduler.Count(), 0u);

  scheduler.Start(owner, failing(false));
  int runs = 0;
  bool destroyed = false;
  scheduler.Start(owner, CountFrames(&runs, &destroyed));
  FinishFrame();  // the frame they started in
  // Called directly, since a throw would leave FinishFrame before it raised the counter. The
  // failed routine is dropped, so the following Step does not throw again.
  EXPECT_THROW(scheduler.Step(kDt, kDt), std::runtime_error);
  EXPECT_EQ(runs, 2);  // started after the failing one, still resumed in that Step
  EXPECT_EQ(scheduler.Count(), 1u);
  EXPECT_NO_THROW(scheduler.Step(kDt, kDt));
  EXPECT_EQ(runs, 3);
}

// Works without the fixture because the inner block must end the scheduler while the scene lives
// on; its destructor destroys the suspended frame.
TEST(RoutineScheduler, MayBeDestroyedBeforeItsScene) {
  Scene scene;
  Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
  int runs = 0;
  bool destroyed = false;
  {
    RoutineScheduler scheduler(scene);
    scheduler.Start(owner, CountFrames(&runs, &destroyed));
  }
  EXPECT_TRUE(destroyed);
  owner.SetEnabled(false);  // the scene's listener must find the scheduler gone
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vx

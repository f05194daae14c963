/*
 * Steps a TweenSystem by hand, one Pass at a time, and compares the objects and cameras it moves
 * with worked numbers. The fixture feeds each pass a scaled and an unscaled time and counts
 * passes, so a callback can record the pass it ran in. Values on the way are compared with a
 * tolerance, while most end values must match exactly. Further groups cover killed tweens and
 * destroyed targets, stale handles, delayed calls, and the scale that reduces motion. Tests that
 * compare two systems give them equal seeds, because shakes draw random directions.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace vx {
namespace {

// One sixtieth has no exact binary form, so a sum of passes can land slightly beside a duration.
// The tests that count passes rely on the system absorbing that error.
constexpr double kFrame = 1.0 / 60.0;

// For values reached through arithmetic. End values that a tween writes directly are mostly
// compared with EXPECT_EQ instead, so an end that is merely close would fail there.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One scene object and a tween system driven at a fixed 60 Hz step; pass counts from 1.
class TweenTest : public testing::Test {
 protected:
  // The order of these members matters: the log takes logLines, the tween system takes the scene
  // and the log, and obj comes from the scene. Destruction runs backwards, so the system goes
  // before the scene and log it was given.
  Scene scene;
  LogCapture logLines;
  Log log{&logLines};
  TweenSystem tweens{scene, 1234, &log};
  ObjectRef obj = scene.CreateObject("obj");
  int pass = 0;

  // Gives both clocks the same time. The two-argument form below separates them, for example
  // Step(0, kFrame) for a paused game whose real time goes on.
  void Step(double dt = kFrame) { Step(dt, dt); }
  void Step(double dtScaled, double dtUnscaled) {
    // Counted before the pass runs, so a callback inside Pass reads the number of the pass it
    // belongs to.
    ++pass;
    tweens.Pass(dtScaled, dtUnscaled);
  }
  void Run(int passes, double dt = kFrame) {
    for (int i = 0; i < passes; ++i) Step(dt);
  }
};

// ---- frame stepping ----------------------------------------------------------------------------------

TEST_F(TweenTest, ScaleEndsExactlyInPassTwelveWithItsCallback) {
  // Zero means the callback has not run, as the first pass is number 1.
  int completedIn = 0;
  Vec3 seenByCallback;
  tweens.Scale(obj, 2, 0.2).OnComplete([&] {
    completedIn = pass;
    seenByCallback = obj.LocalScale();
  });
  for (int k = 1; k <= 11; ++k) {
    Step();
    // The scale goes from 1 to 2 along OutQuad without SetEase being called, so this also fixes
    // the default ease. In pass 6 progress is 0.5, eased 0.75, and the scale 1.75.
    const float expected = 1 + Evaluate(Ease::OutQuad, k / 12.0f);
    EXPECT_NEAR(obj.LocalScale().x, expected, 1e-5) << "pass " << k;
    EXPECT_EQ(completedIn, 0);
  }
  Step();
  EXPECT_EQ(obj.LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(completedIn, 12);
  // The callback already reads the end value, so the last write must come before the call.
  EXPECT_EQ(seenByCallback, Vec3(2, 2, 2));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Gone: nothing writes any more and the callback never runs again.
  obj.SetLocalScale({5, 5, 5});
  // Reset so that a second call would show up as a pass number from 13 to 15.
  completedIn = 0;
  Run(3);
  EXPECT_EQ(obj.LocalScale(), Vec3(5, 5, 5));
  EXPECT_EQ(completedIn, 0);
}

// A delay of 0.1 s takes 6 passes and the move another 12, so completion falls in pass 18. If the
// start were read at creation, the move would begin at 0 and throw away the position set in
// between.
TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  int completedIn = 0;
  tweens.MoveX(obj, 10, 0.2).SetEase(Ease::Linear).SetDelay(0.1).OnComplete([&] { completedIn = pass; });
  Run(2);
  EXPECT_EQ(obj.Position().x, 0);
  obj.SetPosition({4, 1, 0});  // during the delay: the tween must start from here
  // Passes 3 to 5 are still inside the delay, so the position set by hand must stand untouched.
  Run(3);
  EXPECT_EQ(obj.Position(), Vec3(4, 1, 0));
  Step();  // pass 6: the delay ends with no surplus, the start is written as is
  EXPECT_NEAR(obj.Position().x, 4, 1e-5);
  // From 4 to 10 in 12 passes is 0.5 per pass: 4.5 in pass 7 and 9.5 in pass 17.
  for (int k = 7; k <= 17; ++k) {
    Step();
    EXPECT_NEAR(obj.Position().x, 4 + 6 * (k - 6) / 12.0, 1e-4) << "pass " << k;
  }
  EXPECT_EQ(completedIn, 0);
  Step();
  EXPECT_EQ(completedIn, 18);
  EXPECT_EQ(obj.Position(), Vec3(10, 1, 0));
}

// Of the 0.1 s in this single pass, 0.05 s uses up the delay and the other 0.05 s goes into the
// move, which is half of its length: x is 5. Dropping the surplus would make delayed tweens late
// by up to one pass.
TEST_F(TweenTest, DelaySurplusRunsTheTweenInTheSamePass) {
  tweens.MoveX(obj, 10, 0.1).SetEase(Ease::Linear).SetDelay(0.05);
  Step(0.1);
  EXPECT_NEAR(obj.Position().x, 5, 1e-4);
}

TEST(TweenFrames, PassesToCompletionCountExactFrames) {
  struct Case {
    double duration;
    int passes;
  };
  const Case cases[] = {{0.1, 6},  {0.2, 12}, {0.3, 18},  {0.4, 24}, {0.5, 30},
                        {0.8, 48}, {1.0, 60}, {1.25, 75}, {2.6, 156}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    Scene scene2;
    TweenSystem system(scene2, 1);
    ObjectRef target = scene2.CreateObject("t");
    int tweenDone = 0, callDone = 0;
    system.Move(target, {1, 1, 1}, c.duration).OnComplete([&] { tweenDone = 1; });
    system.DelayedCall(c.duration, [&] { callDone = 1; });
    int k = 0;
    // The limit turns a tween that does not finish into a wrong count instead of an endless loop.
    while (!tweenDone && k < 1000) {
      ++k;
      system.Pass(kFrame, kFrame);
    }
    EXPECT_EQ(k, c.passes);
    EXPECT_EQ(callDone, 1);
  }
}

// Even a move of no length leaves the target alone until a pass runs, so the caller can still
// attach a callback to the returned handle before anything completes.
TEST_F(TweenTest, ZeroDurationSnapsAtTheFirstPassNeverInsideTheCall) {
  int completed = 0;
  tweens.Move(obj, {3, 4, 0}, 0).OnComplete([&] { ++completed; });
  EXPECT_EQ(obj.Position(), Vec3{});
  EXPECT_EQ(completed, 0);
  Step();
  EXPECT_EQ(obj.Position(), Vec3(3, 4, 0));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LaterTweenWinsAndCallbackTweensWaitForTheNextPass) {
  tweens.MoveX(obj, 10, 1).SetEase(Ease::Linear);
  tweens.MoveX(obj, -10, 1).SetEase(Ease::Linear);
  // Both tweens take their start in this pass, in creation order. The first goes from 0 to 5, then
  // the second goes halfway from 5 to -10 and leaves x at -2.5.
  Step(0.5);
  // The later tween runs second and starts from what the first just wrote (5).
  EXPECT_NEAR(obj.Position().x, 5 + (-10 - 5) * 0.5, 1e-5);
  // Both reach their ends here. The first writes 10 and the second overwrites it with -10.
  Step(0.5);
  EXPECT_EQ(obj.Position().x, -10);

  ObjectRef other = scene.CreateObject("other");
  // The inner move has no length, yet it must wait for the pass after the one that created it.
  // Otherwise a callback that keeps starting such tweens could hold a single pass forever.
  tweens.Move(obj, {1, 0, 0}, 0).OnComplete([&] { tweens.Move(other, {7, 0, 0}, 0); });
  Step();
  EXPECT_EQ(other.Position(), Vec3{});
  Step();
  EXPECT_EQ(other.Position(), Vec3(7, 0, 0));
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  ObjectRef real = scene.CreateObject("real");
  int frozenDone = 0;
  tweens.MoveX(obj, 10, 0.1).SetDelay(0.05);
  tweens.Move(obj, {0, 5, 0}, 0).OnComplete([&] { ++frozenDone; });  // zero length waits too
  tweens.MoveX(real, 10, 0.1).SetUnscaled(true);
  // Ten passes give 0.167 s of real time and no scaled time. That is enough to finish the unscaled
  // move of 0.1 s, while the scaled delay, move and callback stand still.
  for (int i = 0; i < 10; ++i) Step(0, kFrame);
  EXPECT_EQ(obj.Position(), Vec3{});
  EXPECT_EQ(frozenDone, 0);
  EXPECT_EQ(real.Position().x, 10);
  // Time runs again: the delay counts from where it stood, i.e. from zero.
  Run(3);
  EXPECT_EQ(obj.Position().x, 0);
  EXPECT_EQ(frozenDone, 1);
  // The three passes before used up the 0.05 s delay exactly, so this fourth one is the first that
  // gives the move itself any time.
  Step();
  EXPECT_GT(obj.Position().x, 0);
}

// ---- property tweens ------------------------------------------------------------------------------------

TEST_F(TweenTest, AxisMovesCombineOnOneObject) {
  // Each axis tween may write only its own component. The x move ends after 30 passes and must
  // keep its 10 while y runs on to pass 60, and z stays 3 because neither touches it.
  obj.SetPosition({1, 2, 3});
  tweens.MoveX(obj, 10, 0.5);
  tweens.MoveY(obj, -4, 1);
  Run(60);
  EXPECT_EQ(obj.Position(), Vec3(10, -4, 3));
}

// With the parent at x 10 and scale 2, the world target (12, 1, 0) is local ((12 - 10) / 2, 1 / 2,
// 0) = (1, 0.5, 0). The other way round, the local target (1, 1, 0) is (10 + 2, 2, 0) in the
// world.
TEST_F(TweenTest, WorldAndLocalMovesUnderAParent) {
  ObjectRef parent = scene.CreateObject("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  obj.SetParent(parent, false);
  ObjectRef second = scene.CreateObject("second", parent);
  tweens.Move(obj, {12, 1, 0}, 0.1);
  tweens.LocalMove(second, {1, 1, 0}, 0.1);
  Run(6);
  ExpectNear(obj.Position(), {12, 1, 0});
  ExpectNear(obj.LocalPosition(), {1, 0.5f, 0});
  ExpectNear(second.LocalPosition(), {1, 1, 0});
  ExpectNear(second.Position(), {12, 2, 0});
}

// From 350 to 90 the short way is forward by 100 degrees, so the tween ends at 450. The angle is
// left above 360 rather than wrapped, which keeps the path continuous: halfway it reads 400.
TEST_F(TweenTest, RotateTakesTheShortWayAndKeepsTheOtherAngles) {
  obj.SetEulerAngles({5, 6, 350});
  tweens.Rotate(obj, 90, 1).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_NEAR(obj.EulerAngles().z, 400, 1e-3);  // +100 in total, not -260
  Step(0.5);
  EXPECT_EQ(obj.EulerAngles(), Vec3(5, 6, 450));
}

// OutBack peaks at about 110% of the change, so a zoom from 5 to 10 reaches about 10.5 before it
// settles. The loop stops one pass short of the end, and the last pass must write exactly 10.
TEST_F(TweenTest, CameraSizeOvershootsWithOutBack) {
  ObjectRef camObj = scene.CreateObject("camera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 5;
  tweens.CameraSize(cam, 10, 1).SetEase(Ease::OutBack);
  float highest = 0;
  for (int k = 1; k < 60; ++k) {
    Step();
    highest = std::max(highest, cam.orthographicSize);
  }
  EXPECT_NEAR(highest, 10.5f, 0.01f);
  Step();
  EXPECT_EQ(cam.orthographicSize, 10);
}

// The two values tell this rounding from the usual ones: rounding halves away from zero would turn
// 2.5 into 3, and rounding down would turn 3.5 into 3.
TEST_F(TweenTest, SnappingRoundsHalfToEven) {
  tweens.MoveX(obj, 5, 1).SetEase(Ease::Linear).SetSnapping(true);
  Step(0.5);
  EXPECT_EQ(obj.Position().x, 2);  // 2.5
  Step(0.2);
  EXPECT_EQ(obj.Position().x, 4);  // 3.5
}

// ---- jump, punch, shake ---------------------------------------------------------------------------------

TEST_F(TweenTest, JumpFollowsTheWorkedExampleAndLandsExactly) {
  int completed = 0;
  tweens.Jump(obj, {2, 1, 0}, 1, 2, 0.4).SetEase(Ease::OutCubic).OnComplete([&] { ++completed; });
  // Progress 0.25 eases to p = 1 - 0.75^3 = 0.578125, so x is 2p = 1.15625. Two hops put the
  // object 0.15625 into its second hop, at height 4 * 0.15625 * 0.84375 = 0.52734375. The climb to
  // the end height follows OutQuad(p) = 0.822021484375, and the two add up to the expected y.
  Step(0.1);
  ExpectNear(obj.Position(), {1.15625f, 1.349365234375f, 0});
  Step(0.3);
  EXPECT_EQ(obj.Position(), Vec3(2, 1, 0));
  EXPECT_EQ(completed, 1);
}

// OutBack goes past 1 before it settles, so the jump has to cap the eased progress or the object
// would slide beyond its landing point. The parent stands at y 100, so a mix-up of local and world
// positions would show in the final check.
TEST_F(TweenTest, JumpWithOvershootingEaseNeverPassesTheEnd) {
  ObjectRef parent = scene.CreateObject("parent");
  parent.SetPosition({0, 100, 0});
  obj.SetParent(parent, false);
  tweens.LocalJump(obj, {1, 0, 0}, 0.5f, 1, 1).SetEase(Ease::OutBack);
  for (int k = 0; k < 60; ++k) {
    Step();
    EXPECT_LE(obj.LocalPosition().x, 1.0f);
  }
  EXPECT_EQ(obj.LocalPosition(), Vec3(1, 0, 0));
}

// The swing takes a third of the time to go out and the rest to return, each part along OutQuad.
// Steps of 0.11 s are sixths of 0.66 s: 0.75 * 0.2 = 0.15, then the peak 0.2, then a quarter of
// the way back 0.2 * (1 - 0.4375) = 0.1125. The OutBack set here must change none of these.
TEST_F(TweenTest, PunchScaleSwingsOutAndBackIgnoringTheEase) {
  const float offsets[] = {0.15f, 0.20f, 0.1125f, 0.05f, 0.0125f, 0};
  int completed = 0;
  tweens.PunchScale(obj, {0.2f, 0.2f, 0.2f}, 0.66, 1, 1).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
  for (float offset : offsets) {
    Step(0.11);
    ExpectNear(obj.LocalScale(), Vec3(1, 1, 1) + Vec3(offset, offset, offset));
  }
  EXPECT_EQ(obj.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PunchReachesEachSwingAtItsSegmentEnd) {
  // The swings change sides and lose a tenth of the strength each time. There are nine values for
  // ten segments because the last segment only leads back to the start.
  const float factors[] = {1, -.9f, .8f, -.7f, .6f, -.5f, .4f, -.3f, .2f};
  int completedIn = 0;
  // Segment lengths grow as 2, 4, 6 up to 20 parts of 110, which add up to the full second. Passes
  // of 1/110 s therefore land on each segment end: passes 2, 6, 12 and so on, with the ninth at
  // 90.
  tweens.PunchScale(obj, {1, 0, 0}, 1, 10, 1).OnComplete([&] { completedIn = pass; });
  for (int i = 0; i < 9; ++i) {
    while (pass < (i + 1) * (i + 2)) Step(1.0 / 110);  // segment i ends at (i+1)(i+2)/110
    EXPECT_NEAR(obj.LocalScale().x, 1 + factors[i], 1e-4) << "segment " << i;
  }
  // Runs far beyond the end, so a callback that fired twice would overwrite the recorded 110.
  Run(200, 1.0 / 110);
  EXPECT_EQ(completedIn, 110);
  EXPECT_EQ(obj.LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, CameraShakeIsPlanarShrinksAndReturnsToItsStart) {
  ObjectRef camObj = scene.CreateObject("camera");
  Camera& cam = camObj.AddComponent<Camera>();
  // A rest position away from the origin, with a depth of its own, shows whether the shake is
  // added to the start and leaves z alone.
  const Vec3 rest(2, 3, -10);
  camObj.SetLocalPosition(rest);
  int completedIn = 0;
  tweens.ShakeCamera(cam, 1, 0.25f).OnComplete([&] { completedIn = pass; });
  for (int i = 0; i < 9; ++i) {
    while (pass < (i + 1) * (i + 2)) {
      Step(1.0 / 110);
      EXPECT_EQ(camObj.LocalPosition().z, rest.z);
    }
    // A segment end is where the camera is furthest out, so the random direction does not matter
    // and the distance is known: 0.25 at the first and 0.25 * 0.2 = 0.05 at the ninth.
    EXPECT_NEAR((camObj.LocalPosition() - rest).Length(), 0.25 * (1 - i / 10.0), 1e-4) << "step " << i;
  }
  Run(200, 1.0 / 110);
  EXPECT_EQ(completedIn, 110);
  EXPECT_EQ(camObj.LocalPosition(), rest);
}

// Strength is given on x alone. After a quarter turn about z the camera's x axis points along the
// world's y, so movement in world x would mean the turn was ignored.
TEST_F(TweenTest, TurnedCameraShakesAlongItsOwnAxes) {
  ObjectRef camObj = scene.CreateObject("camera");
  Camera& cam = camObj.AddComponent<Camera>();
  camObj.SetLocalEulerAngles({0, 0, 90});
  tweens.ShakeCamera(cam, 1, Vec3(1, 0, 0), 10, 90, false);
  float furthest = 0;
  // Stops one pass before the end. The furthest distance is recorded as well, since a shake that
  // did nothing would pass the x check.
  for (int k = 0; k < 59; ++k) {
    Step();
    EXPECT_NEAR(camObj.LocalPosition().x, 0, 1e-5);  // its own x is the world's y
    furthest = std::max(furthest, std::fabs(camObj.LocalPosition().y));
  }
  EXPECT_GT(furthest, 0.5f);
}

// The other axes are compared exactly in each pass, so even a tiny leak from the random direction
// fails. The minimum reach on y makes sure there was a shake to look at.
TEST_F(TweenTest, VectorShakeNeverMovesAZeroAxis) {
  obj.SetLocalPosition({1, 1, 1});
  tweens.ShakePosition(obj, 1, Vec3(0, 0.5f, 0));
  float furthest = 0;
  for (int k = 0; k < 60; ++k) {
    Step();
    EXPECT_EQ(obj.LocalPosition().x, 1);
    EXPECT_EQ(obj.LocalPosition().z, 1);
    furthest = std::max(furthest, std::fabs(obj.LocalPosition().y - 1));
  }
  EXPECT_GT(furthest, 0.2f);
  EXPECT_EQ(obj.LocalPosition(), Vec3(1, 1, 1));
}

// Two objects shaken by one system with a fixed seed.
struct ShakeRig {
  // Declared before the system, which is built on it. Both rigs use the same seed, so equal calls
  // in equal order draw equal random directions.
  Scene scene;
  TweenSystem system{scene, 77};
  ObjectRef a = scene.CreateObject("a");
  ObjectRef b = scene.CreateObject("b");
};

// Directions are drawn when the shake is created, the start position when its delay ends. If
// drawing waited for the delay too, b would get different directions in the two rigs and a delay
// would change the look of unrelated shakes.
TEST(TweenShake, DrawsAtCreationButReadsItsStartAfterTheDelay) {
  ShakeRig delayed, direct;
  delayed.system.ShakePosition(delayed.a, 1, 1.0f).SetDelay(0.5);
  delayed.system.ShakePosition(delayed.b, 1, 1.0f);
  direct.system.ShakePosition(direct.a, 1, 1.0f);
  direct.system.ShakePosition(direct.b, 1, 1.0f);
  std::vector<Vec3> delayedA, directA;
  for (int k = 1; k <= 90; ++k) {
    if (k == 15) delayed.a.SetLocalPosition({5, 0, 0});  // during the delay
    delayed.system.Pass(kFrame, kFrame);
    direct.system.Pass(kFrame, kFrame);
    delayedA.push_back(delayed.a.LocalPosition());
    directA.push_back(direct.a.LocalPosition());
    // b's directions were drawn after a's in both systems, although a waits in one of them.
    EXPECT_EQ(delayed.b.LocalPosition(), direct.b.LocalPosition()) << "pass " << k;
  }
  // Element k - 1 holds pass k. The object stays where it was put up to and including pass 30,
  // which ends the delay with no time left over.
  for (int k = 15; k <= 30; ++k) EXPECT_EQ(delayedA[k - 1], Vec3(5, 0, 0)) << "pass " << k;
  // The delay ends in pass 30; from then on a follows the same path around (5, 0, 0).
  for (int j = 1; j < 60; ++j) ExpectNear(delayedA[29 + j] - Vec3(5, 0, 0), directA[j - 1]);
  // Pass 90 is 30 passes of delay and 60 of shaking, so the object is back at the moved start and
  // not at the origin.
  EXPECT_EQ(delayedA.back(), Vec3(5, 0, 0));
}

// Unlike a move of no length, which still snaps to its end, a punch or shake ends where it began
// and so has nothing to write. The returned handle is dead from the start.
TEST_F(TweenTest, PunchAndShakeOfNoDurationCreateNothing) {
  ObjectRef camObj = scene.CreateObject("camera");
  Camera& cam = camObj.AddComponent<Camera>();
  EXPECT_FALSE(tweens.PunchScale(obj, {1, 1, 1}, 0).IsAlive());
  EXPECT_FALSE(tweens.ShakePosition(obj, -1, 1.0f).IsAlive());
  EXPECT_FALSE(tweens.ShakeCamera(cam, 0, 1.0f).IsAlive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The follower is compared with the same punch running alone in a second system. The killed punch
// is three times as strong, so if its removal made the follower read the wrong swings, the two
// scales would part.
TEST_F(TweenTest, SurvivingPathsKeepTheirSegmentsWhenOthersDie) {
  ObjectRef follower = scene.CreateObject("follower");
  TweenRef first = tweens.PunchScale(obj, {3, 3, 3}, 1, 10);
  tweens.PunchScale(follower, {1, 0, 0}, 1, 10);
  Scene soloScene;
  TweenSystem solo(soloScene, 1);
  ObjectRef soloObj = soloScene.CreateObject("solo");
  solo.PunchScale(soloObj, {1, 0, 0}, 1, 10);
  Step();
  solo.Pass(kFrame, kFrame);
  first.Kill();
  // With the step before the kill this makes 71 passes, enough to cover the whole punch of 60 and
  // its return to rest.
  for (int k = 0; k < 70; ++k) {
    Step();
    solo.Pass(kFrame, kFrame);
    EXPECT_EQ(follower.LocalScale(), soloObj.LocalScale()) << "pass " << pass;
  }
  EXPECT_EQ(follower.LocalScale(), Vec3(1, 1, 1));
}

// ---- killing and destroyed targets ------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallback) {
  int completed = 0;
  TweenRef moving = tweens.MoveX(obj, 10, 1).OnComplete([&] { ++completed; });
  TweenRef waiting = tweens.Scale(obj, 3, 1).SetDelay(0.5).OnComplete([&] { ++completed; });
  // After 0.5 s the move is under way and the scale's delay has just run out, so one kill hits a
  // running tween and the other hits one that has changed nothing yet.
  Run(30);
  const Vec3 halfway = obj.Position();
  EXPECT_GT(halfway.x, 0);
  moving.Kill();
  waiting.Kill();
  EXPECT_FALSE(moving.IsAlive());
  EXPECT_FALSE(waiting.IsAlive());
  Run(120);
  EXPECT_EQ(obj.Position(), halfway);
  EXPECT_EQ(obj.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Five different kinds on one object, one of them still in its delay, must each be counted once. A
// delayed call has no target object, so it must outlive the kill and fire.
TEST_F(TweenTest, KillTweensOfCountsEveryKindButSparesOthersAndCalls) {
  ObjectRef other = scene.CreateObject("other");
  int fired = 0;
  tweens.Move(obj, {1, 0, 0}, 1);
  tweens.Scale(obj, 2, 1).SetDelay(3);
  tweens.Jump(obj, {1, 0, 0}, 1, 1, 1);
  tweens.PunchScale(obj, {1, 1, 1}, 1);
  tweens.ShakePosition(obj, 1, 1.0f);
  TweenRef spared = tweens.Move(other, {1, 0, 0}, 1);
  DelayedCallHandle call = tweens.DelayedCall(0.1, [&] { ++fired; });
  Step();
  EXPECT_EQ(tweens.KillTweensOf(obj), 5);
  EXPECT_EQ(tweens.KillTweensOf(obj), 0);
  EXPECT_TRUE(spared.IsAlive());
  EXPECT_TRUE(tweens.IsPending(call));
  Run(6);
  EXPECT_EQ(fired, 1);
}

// The victim's two tweens lie on either side of the trigger in creation order, which is also the
// order of processing. In pass 3 the x move has been written when the callback kills both, and the
// y move must be skipped although its turn is still to come.
TEST_F(TweenTest, KillTweensOfFromACallbackSkipsUnprocessedTweens) {
  ObjectRef trigger = scene.CreateObject("trigger");
  ObjectRef victim = scene.CreateObject("victim");
  tweens.MoveX(victim, 10, 1).SetEase(Ease::Linear);   // processed before the callback runs
  // Minus one would show that the callback did not run at all.
  int killed = -1;
  tweens.Move(trigger, {1, 0, 0}, 0.05).OnComplete([&] { killed = tweens.KillTweensOf(victim); });
  tweens.MoveY(victim, 10, 1).SetEase(Ease::Linear);  // not yet processed in that pass
  Run(2);
  const Vec3 before = victim.Position();
  Step();  // pass 3: the trigger completes
  EXPECT_EQ(killed, 2);
  EXPECT_NEAR(victim.Position().x, 10 * 3 / 60.0, 1e-5);  // x was written in pass 3
  EXPECT_EQ(victim.Position().y, before.y);               // y was not
  Run(5);
  EXPECT_NEAR(victim.Position().x, 10 * 3 / 60.0, 1e-5);
}

TEST_F(TweenTest, KillTweensOfWithCompleteWritesEndsAndCallsBack) {
  std::vector<int> order;
  obj.SetPosition({0, 2, 0});
  tweens.ShakePosition(obj, 1, 1.0f).OnComplete([&] { order.push_back(1); });
  tweens.MoveX(obj, 10, 1).OnComplete([&] { order.push_back(2); });
  tweens.Scale(obj, 3, 1).SetDelay(5).OnComplete([&] { order.push_back(3); });  // still waiting
  Run(10);
  // Completing ends the tweens at once, with no further pass. Order matters for the position: if
  // the shake went back to its start after the move, it would put x back to 0. The scale is still
  // in its delay, yet it gets its end value too.
  EXPECT_EQ(tweens.KillTweensOf(obj, true), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // In creation order: the shake returns to its start, then the move writes its end x.
  EXPECT_EQ(obj.Position(), Vec3(10, 2, 0));
  EXPECT_EQ(obj.LocalScale(), Vec3(3, 3, 3));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetsDieQuietly) {
  ObjectRef camObj = scene.CreateObject("camera");
  Camera& cam = camObj.AddComponent<Camera>();
  int completed = 0;
  tweens.Move(obj, {5, 0, 0}, 0.5).OnComplete([&] { ++completed; });
  tweens.PunchScale(obj, {1, 1, 1}, 0.5).OnComplete([&] { ++completed; });
  tweens.ShakeCamera(cam, 0.5, 1.0f).OnComplete([&] { ++completed; });
  tweens.CameraSize(cam, 1, 0.5).OnComplete([&] { ++completed; });
  Run(3);
  EXPECT_EQ(tweens.ActiveCount(), 4u);
  scene.Destroy(obj);
  scene.Destroy(camObj);
  scene.EndFrame();  // frees the objects and the camera: a tween that touches them fails under ASan
  // Destroying a target does not reach into the tween system. The count stays at 4 until the next
  // pass finds the targets gone and drops their tweens.
  EXPECT_EQ(tweens.ActiveCount(), 4u);
  Step();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Run(60);
  EXPECT_EQ(completed, 0);
}

// The tween is still counted as killed, but with its target gone there is no end to write, so
// completing must not report one.
TEST_F(TweenTest, CompletingTweensOfADestroyedTargetCallsNothing) {
  int completed = 0;
  tweens.Move(obj, {5, 0, 0}, 0.5).OnComplete([&] { ++completed; });
  scene.Destroy(obj);
  EXPECT_EQ(tweens.KillTweensOf(obj, true), 1);
  EXPECT_EQ(completed, 0);
}

// A camera shake moves the camera's object but belongs to the Camera component, as the size tween
// does. Killing by object therefore ends just the plain move, and killing by camera ends the other
// two.
TEST_F(TweenTest, CameraAndItsObjectAreDifferentTargets) {
  ObjectRef camObj = scene.CreateObject("camera");
  Camera& cam = camObj.AddComponent<Camera>();
  TweenRef size = tweens.CameraSize(cam, 8, 1);
  TweenRef shake = tweens.ShakeCamera(cam, 1, 0.5f);
  TweenRef move = tweens.Move(camObj, {3, 0, 0}, 1);
  EXPECT_EQ(tweens.KillTweensOf(camObj), 1);
  EXPECT_FALSE(move.IsAlive());
  EXPECT_TRUE(size.IsAlive() && shake.IsAlive());
  EXPECT_EQ(tweens.KillTweensOf(cam), 2);
  EXPECT_FALSE(size.IsAlive() || shake.IsAlive());
}

// ---- handles and bad input --------------------------------------------------------------------------------

TEST_F(TweenTest, HandlesFollowTheirTweenThroughCompaction) {
  ObjectRef a = scene.CreateObject("a"), b = scene.CreateObject("b"), c = scene.CreateObject("c");
  TweenRef ta = tweens.MoveX(a, 1, 1);
  TweenRef tb = tweens.MoveX(b, 1, 1);
  TweenRef tc = tweens.MoveX(c, 1, 1);
  ta.Kill();
  Step();  // compacts: b and c move down
  // The handle was made before b moved down a place. If it still named the old position, this
  // would kill c's tween instead.
  tb.Kill();
  EXPECT_TRUE(tc.IsAlive());
  const float bAt = b.Position().x;
  Run(60);
  EXPECT_EQ(b.Position().x, bAt);
  EXPECT_EQ(c.Position().x, 1);
  // A freed slot now holds a new tween: the old handle must not reach it.
  TweenRef fresh = tweens.MoveX(a, 5, 1);
  ta.Kill();
  tb.Kill();
  EXPECT_TRUE(fresh.IsAlive());
  // A default handle names no tween. Setters on it do nothing and still return something to chain
  // on, so code that was refused a tween needs no check.
  TweenRef none;
  none.SetEase(Ease::Linear).SetDelay(1).Kill();
  EXPECT_FALSE(none.IsAlive());
}

// A refused tween leaves nothing behind: the handle is dead and the count stays at zero. Callers
// learn of it through the log instead of a failure.
TEST_F(TweenTest, ForeignOrEmptyTargetsAreRefusedWithAWarning) {
  Scene elsewhere;
  EXPECT_FALSE(tweens.Move(elsewhere.CreateObject("x"), {1, 1, 1}, 1).IsAlive());
  EXPECT_FALSE(tweens.Scale(ObjectRef{}, 2, 1).IsAlive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_TRUE(logLines.Contains("another scene"));
}

// Both times become zero, so the move acts like one of no length without delay and snaps to 4 in
// the first pass.
TEST_F(TweenTest, NonFiniteTimesCountAsZeroWithAWarning) {
  tweens.MoveX(obj, 4, std::nan("")).SetDelay(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(logLines.Contains("not a finite"));
  Step();
  EXPECT_EQ(obj.Position().x, 4);
  // A pass with NaN or negative time gives no time.
  tweens.MoveX(obj, 8, 0);
  // A move of no length snaps in the first pass that brings time. That x stays at 4 shows both bad
  // values were taken as no time at all.
  tweens.Pass(std::nan(""), -1);
  EXPECT_EQ(obj.Position().x, 4);
}

// ---- delayed calls ----------------------------------------------------------------------------------------

TEST_F(TweenTest, DelayedCallFiresInPassThirtyOnRealTime) {
  int realIn = 0, scaledIn = 0;
  tweens.DelayedCall(0.5, [&] { realIn = pass; });
  // The last argument false puts this call on scaled time. Without it a call runs on real time, so
  // the first one fires during the pause.
  tweens.DelayedCall(0.5, [&] { scaledIn = pass; }, false);
  for (int k = 0; k < 40; ++k) Step(0, kFrame);  // game paused
  EXPECT_EQ(realIn, 30);
  EXPECT_EQ(scaledIn, 0);
  // The 40 paused passes gave the scaled call nothing. It needs 30 running ones, which makes pass
  // 70.
  Run(30);
  EXPECT_EQ(scaledIn, 70);
}

// A negative time counts as zero, and the call still waits for a pass, so the caller has its
// handle before the function runs.
TEST_F(TweenTest, DelayedCallOfNoTimeFiresAtTheNextPass) {
  int fired = 0;
  DelayedCallHandle h = tweens.DelayedCall(-1, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(tweens.IsPending(h));
  Step();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(tweens.IsPending(h));
}

TEST_F(TweenTest, CancelStopsOnlyThePendingCallItNames) {
  int first = 0, second = 0;
  DelayedCallHandle none;
  EXPECT_FALSE(none);
  // Cancel tells whether it stopped a pending call. It answers false for an empty handle, for a
  // second cancel, and for a call that has fired.
  EXPECT_FALSE(tweens.Cancel(none));

  DelayedCallHandle cancelled = tweens.DelayedCall(0.1, [&] { ++first; });
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(tweens.Cancel(cancelled));
  EXPECT_FALSE(tweens.Cancel(cancelled));
  Run(10);
  EXPECT_EQ(first, 0);

  DelayedCallHandle fired = tweens.DelayedCall(0, [&] { ++first; });
  Step();
  EXPECT_EQ(first, 1);
  // The fired call's slot is reused by the next one; the stale handle must not cancel it.
  DelayedCallHandle newer = tweens.DelayedCall(0.1, [&] { ++second; });
  EXPECT_FALSE(tweens.Cancel(fired));
  EXPECT_FALSE(tweens.Cancel(cancelled));
  EXPECT_TRUE(tweens.IsPending(newer));
  Run(6);
  EXPECT_EQ(second, 1);
}

// The count drops at once, without a pass. Ten passes are more than the six either one needed, so
// a survivor would show.
TEST_F(TweenTest, KillAllStopsTweensAndCalls) {
  int fired = 0;
  tweens.DelayedCall(0.1, [&] { ++fired; });
  tweens.Move(obj, {1, 0, 0}, 0.1).OnComplete([&] { ++fired; });
  tweens.KillAll();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Run(10);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(obj.Position(), Vec3{});
}

// ---- reduced motion ------------------------------------------------------------------------------------

// Each kind of movement the motion scale cuts, run at full motion and at a tenth on systems of the
// same seed: the largest distance from the rest (or end) value shrinks to a tenth, while the pass
// it completes in and the value it ends at stay the same.
TEST(TweenMotionScale, CutsShakesPunchesJumpsAndZoomsButNotTheirTimingOrEnd) {
  struct Run {
    float largest = 0;
    int completedIn = 0;
    Vec3 end;
  };
  // One kind of movement: start launches it and hands back a probe that measures the distance
  // after each pass.
  struct Case {
    const char* kind;
    // Starts the movement on obj (or its camera) and returns how far the target is from its rest.
    std::function<std::function<float()>(TweenSystem&, ObjectRef, Camera&)> start;
  };
  const Case cases[] = {
      {"camera shake",
       [](TweenSystem& t, ObjectRef o, Camera& c) {
         t.ShakeCamera(c, 0.5, 1.0f, 20);
         return std::function<float()>([o] { return o.LocalPosition().Length(); });
       }},
      {"position shake",
       [](TweenSystem& t, ObjectRef o, Camera&) {
         t.ShakePosition(o, 0.7, Vec3{0.3f, 0.1f, 0}, 30);
         return std::function<float()>([o] { return o.LocalPosition().Length(); });
       }},
      {"punch",
       [](TweenSystem& t, ObjectRef o, Camera&) {
         t.PunchScale(o, {0.2f, 0.2f, 0.2f}, 0.66, 1, 1);
         return std::function<float()>([o] { return (o.LocalScale() - Vec3{1, 1, 1}).Length(); });
       }},
      {"jump",
       [](TweenSystem& t, ObjectRef o, Camera&) {
         // Both ends of the jump lie at y 0, so the height alone measures the hops, and the travel
         // along x stays out of it.
         t.Jump(o, {4, 0, 0}, 1, 2, 0.6);
         return std::function<float()>([o] { return std::abs(o.Position().y); });
       }},
      {"camera zoom",
       [](TweenSystem& t, ObjectRef, Camera& c) {
         // The distance is taken from the end size 10.5. At a tenth of the motion the zoom may
         // show only 0.15 of the 1.5 units, so its first pass already stands close to the end.
         c.orthographicSize = 9;
         t.CameraSize(c, 10.5f, 1.0);
         return std::function<float()>([&c] { return std::abs(c.orthographicSize - 10.5f); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto run = [&](float scale) {
      Scene scene;
      TweenSystem tweens(scene, 99);
      tweens.SetMotionScale(scale);
      const ObjectRef obj = scene.CreateObject("obj");
      Camera& camera = obj.AddComponent<Camera>();
      Run result;
      const std::function<float()> distance = c.start(tweens, obj, camera);
      // The pass that empties the system gives the completion time and is left out of the
      // distance. If 120 passes are not enough, completedIn stays 0 and the check below fails.
      for (int pass = 1; pass <= 120 && tweens.ActiveCount() > 0; ++pass) {
        tweens.Pass(kFrame, kFrame);
        if (tweens.ActiveCount() == 0) result.completedIn = pass;
        else result.largest = std::max(result.largest, distance());
      }
      // Packs position, scale and camera size into one vector, so the same comparison covers each
      // kind of movement.
      result.end = obj.Position() + obj.LocalScale() + Vec3{camera.orthographicSize, 0, 0};
      return result;
    };
    const Run full = run(1), reduced = run(0.1f);
    // Without this a movement that did nothing would pass, since a tenth of zero is zero.
    ASSERT_GT(full.largest, 0.05f);
    EXPECT_NEAR(reduced.largest, 0.1f * full.largest, 1e-3f * full.largest);
    EXPECT_EQ(reduced.completedIn, full.completedIn);
    EXPECT_GT(full.completedIn, 0);
    ExpectNear(reduced.end, full.end);
  }
}

}  // namespace
}  // namespace vx

/*
 * Checks the two components that end an object after a span of game time: one hands a pooled clone
 * back to its pool, the other destroys its object. The fixture makes an effect template with a
 * lifetime, SpawnEffect takes a clone from the pool and starts its countdown, and the tests then
 * step the headless engine by whole frames. They look at the object, the pool's in-use count and
 * the captured warnings. Because time advances in frames of 1/60 s, several tests can pin the end
 * to a single frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pool/pool_manager.h"
#include "pool/pool_test_fixture.h"
#include "pool/return_to_pool_with_delay.h"
#include "pool/self_destruct.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kFps = 60;  // the headless backend's default step

class TimedReleaseTest : public PoolTest {
 protected:
  ObjectRef EffectTemplate(const std::string& name, float lifetime = 4) {
    const ObjectRef prefab = GetScene().CreateTemplate(name);
    prefab.AddComponent<ReturnToPoolWithDelay>().returnToPoolIn = lifetime;
    return prefab;
  }
  // As the game spawns an effect: take it from the pool, then start this use's lifetime.
  static ObjectRef SpawnEffect(ObjectRef prefab) {
    const ObjectRef effect = PoolManager::SpawnObject(prefab, {1, 2, 0}, {0, 0, 0});
    effect.GetComponent<ReturnToPoolWithDelay>()->Init();
    return effect;
  }

  // Initialized after the base fixture, so the engine and its scene already exist when
  // EffectTemplate uses them. It takes the default lifetime of 4 s.
  ObjectRef merge = EffectTemplate("MergeEffect");
};

// ---- ReturnToPoolWithDelay ------------------------------------------------------------------------------

TEST_F(TimedReleaseTest, EffectIsBackInItsPoolAtTheEndOfItsLifetimeAndReusedWithAFullOne) {
  struct Case {
    const char* name;
    float lifetime;
    int frames;  // frames of 1/60 s from the spawn's frame to the release
  };
  const std::vector<Case> cases = {{"MergeBurst", 4, 4 * kFps}, {"HitImpact", 0.5f, kFps / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 4 s case uses the fixture's template, so its name only labels the trace.
    const ObjectRef prefab = c.lifetime == 4 ? merge : EffectTemplate(c.name, c.lifetime);
    for (int use = 0; use < 2; ++use) {
      SCOPED_TRACE("use " + std::to_string(use));
      const ObjectRef effect = SpawnEffect(prefab);
      EXPECT_EQ(effect, PoolOf(prefab).Items().front());  // the second use reuses the clone
      backend.Step(engine);  // spawned between frames, the effect's time starts with this one

      // With the frame above this makes c.frames steps, for 4 s 1 + 239 = 240, and the clone must
      // still be out. The next step, the 241st, returns it.
      backend.Step(engine, c.frames - 1);
      EXPECT_TRUE(effect.ActiveSelf());
      EXPECT_EQ(PoolOf(prefab).CountInUse(), 1);

      backend.Step(engine);
      EXPECT_TRUE(effect.Alive());
      EXPECT_FALSE(effect.ActiveSelf());
      EXPECT_EQ(PoolOf(prefab).CountInUse(), 0);
      EXPECT_EQ(PoolOf(prefab).Count(), 1);
    }
  }
  EXPECT_THAT(LinesAt(LogLevel::Warning), IsEmpty());
}

TEST_F(TimedReleaseTest, PausedGameTimeKeepsTheEffect) {
  engine.GetTime().SetTimeScale(0);
  const ObjectRef effect = SpawnEffect(merge);

  RunSeconds(60);
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_EQ(PoolOf(merge).CountInUse(), 1);

  engine.GetTime().SetTimeScale(1);
  // 241 frames: the 240 of the lifetime and one for the frame the countdown starts in.
  RunSeconds(4 + 1.0 / kFps);
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_EQ(PoolOf(merge).CountInUse(), 0);
}

TEST_F(TimedReleaseTest, EffectReleasedEarlyIsNotReleasedAgain) {
  const ObjectRef effect = SpawnEffect(merge);
  RunSeconds(1);
  PoolManager::ReleaseObject(effect);
  RunSeconds(1);
  // Someone else takes the clone without a lifetime of its own; the old wait must not end it.
  const ObjectRef reused = PoolManager::SpawnObject(merge);
  // Fatal, because with a different clone the checks below would say nothing about the old wait.
  ASSERT_EQ(reused, effect);

  // The first use began 2 s ago, so its wait, if still running, would end about 2 s into these 4
  // s.
  RunSeconds(4);
  EXPECT_TRUE(reused.ActiveSelf());
  EXPECT_EQ(PoolOf(merge).CountInUse(), 1);
  EXPECT_THAT(LinesAt(LogLevel::Warning), IsEmpty());
}

TEST_F(TimedReleaseTest, InitAgainRestartsTheLifetimeInsteadOfAddingOne) {
  const ObjectRef effect = SpawnEffect(merge);
  RunSeconds(2);
  effect.GetComponent<ReturnToPoolWithDelay>()->Init();

  // Now 5 s after the first Init but 3 s after the second, so the first countdown would have ended
  // already.
  RunSeconds(3);
  EXPECT_TRUE(effect.ActiveSelf());
  RunSeconds(1 + 1.0 / kFps);
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_TRUE(effect.Alive());
  EXPECT_THAT(LinesAt(LogLevel::Warning), IsEmpty());
}

TEST_F(TimedReleaseTest, RemovedPoolEndsThePendingLifetimes) {
  const ObjectRef effect = SpawnEffect(merge);
  RunSeconds(1);
  PoolManager::RemovePool(merge);

  // Runs past the 4 s mark of the effect, where a wait that outlived the pool would act on a
  // destroyed clone.
  RunSeconds(5);
  EXPECT_FALSE(effect.Alive());
  EXPECT_THAT(LinesAt(LogLevel::Warning), IsEmpty());
}

TEST_F(TimedReleaseTest, EffectFromNoPoolIsDestroyedAtTheEndOfItsLifetime) {
  const ObjectRef burst = GetScene().CreateObject("Burst");
  // No lifetime is set, so the component's own default applies, which the steps below take to be 4
  // s.
  burst.AddComponent<ReturnToPoolWithDelay>().Init();

  RunSeconds(4 - 1.0 / kFps);
  EXPECT_TRUE(burst.Alive());
  RunSeconds(2.0 / kFps);
  EXPECT_FALSE(burst.Alive());
  EXPECT_THAT(LinesAt(LogLevel::Warning), ElementsAre("No pool contains the object: Burst"));
}

// ---- SelfDestruct ----------------------------------------------------------------------------------------------

TEST_F(TimedReleaseTest, SelfDestructEndsTheObjectAfterItsLifetimeOfGameTime) {
  struct Case {
    const char* what;
    float lifetime;
    float timeScale;
    int frames;  // frames run after the object was made
    bool alive;
  };
  // The first frame after creation counts here: 239 frames leave the object alive and the 240th
  // ends it. At half speed 360 frames are just 3 s of game time, short of the 4.
  const std::vector<Case> cases = {
      {"just before its lifetime", 4, 1, 4 * kFps - 1, true},
      {"at its lifetime", 4, 1, 4 * kFps, false},
      {"a short lifetime", 0.5f, 1, kFps / 2, false},
      {"zero means never", 0, 1, 100 * kFps, true},
      {"paused game time", 4, 0, 100 * kFps, true},
      {"half-speed game time", 4, 0.5f, 6 * kFps, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.GetTime().SetTimeScale(c.timeScale);
    const ObjectRef effect = GetScene().CreateObject("Smoke");
    effect.AddComponent<SelfDestruct>().selfdestruct_in = c.lifetime;

    backend.Step(engine, c.frames);

    EXPECT_EQ(effect.Alive(), c.alive);
    // Removes the objects that outlived their case, so they don't run on into the next one.
    GetScene().Destroy(effect);
  }
}

TEST_F(TimedReleaseTest, SelfDestructCountsFromTheFirstRunNotFromCreation) {
  const ObjectRef effect = GetScene().CreateObject("Smoke");
  effect.SetActive(false);
  effect.AddComponent<SelfDestruct>();
  RunSeconds(10);

  effect.SetActive(true);
  // If the 10 inactive seconds counted, the object would be gone long before these 239 frames end.
  backend.Step(engine, 4 * kFps - 1);
  EXPECT_TRUE(effect.Alive());
  backend.Step(engine);
  EXPECT_FALSE(effect.Alive());
}

}  // namespace
}  // namespace vx

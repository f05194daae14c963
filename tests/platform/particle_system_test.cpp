/*
 * Drives particle systems with fixed time steps and checks the particles left after each run. The
 * fixture owns a scene and a seeded generator; tests build emitters in the scene, set their public
 * fields, call Play and then step them. Time moves just through Simulate, directly or by way of
 * StepParticles, so ages, counts and positions can be worked out by hand. Most expectations rest
 * on the default emission rate, which comes to one particle per 0.1 s step.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace vx {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The returned reference points to a component owned by the scene. The lifetime of 5 s and the
  // cycle of 10 s outlast the short runs, so no particle dies and no cycle ends unless a test
  // shortens them.
  ParticleSystem& MakeSystem(const char* name = "emitter") {
    ParticleSystem& ps = scene.CreateObject(name).AddComponent<ParticleSystem>();
    ps.lifetime = 5;
    ps.duration = 10;
    return ps;
  }
  void Run(ParticleSystem& ps, int steps, float dt = 0.1f) {
    for (int i = 0; i < steps; ++i) ps.Simulate(dt, random);
  }

  Scene scene;
  // The fixed seed makes each run repeatable. Every test gets a new fixture, so draws made in one
  // test do not shift those of another.
  SeededRandom random{7};
};

TEST_F(ParticleSystemTest, EmitsByRateWhilePlaying) {
  ParticleSystem& ps = MakeSystem();
  Run(ps, 3);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.Particles().empty());

  ps.Play();
  Run(ps, 5);
  EXPECT_EQ(ps.Particles().size(), 5u);
  Run(ps, 1, 0.35f);  // 3.5 more: the half carries over
  EXPECT_EQ(ps.Particles().size(), 8u);
  // This step is worth 0.5 particles; with the half left from the step before, that makes one
  // whole particle, the ninth.
  Run(ps, 1, 0.05f);
  EXPECT_EQ(ps.Particles().size(), 9u);
}

TEST_F(ParticleSystemTest, OneLongStepGivesTheParticlesOfManyShortOnes) {
  ParticleSystem& coarse = MakeSystem("coarse");
  ParticleSystem& fine = MakeSystem("fine");
  for (ParticleSystem* ps : {&coarse, &fine}) {
    ps->gravity = 3;
    ps->startSpeedMin = 1;
    ps->startSpeedMax = 4;
    ps->rotationSpeed = 90;
    ps->endSizeFactor = 0.5f;
    ps->Play();
  }
  // Two generators with one seed give both systems the same start values. A shared generator would
  // hand the second system later draws, and the comparison would fail for that reason alone.
  SeededRandom coarseRandom{3}, fineRandom{3};
  // At 10 per second, 0.55 s is worth 5.5 particles. Ending halfway between two emissions keeps
  // the rounding of 55 small steps from changing the count.
  coarse.Simulate(0.55f, coarseRandom);
  for (int i = 0; i < 55; ++i) fine.Simulate(0.01f, fineRandom);

  ASSERT_EQ(coarse.Particles().size(), 5u);
  ASSERT_EQ(fine.Particles().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const Particle& a = coarse.Particles()[i];
    const Particle& b = fine.Particles()[i];
    EXPECT_NEAR(a.age, b.age, 1e-4);
    EXPECT_NEAR(a.position.x, b.position.x, 1e-4);
    EXPECT_NEAR(a.position.y, b.position.y, 1e-4);
    EXPECT_NEAR(a.velocity.y, b.velocity.y, 1e-4);
    EXPECT_NEAR(a.rotation, b.rotation, 1e-2);
    EXPECT_NEAR(a.size, b.size, 1e-4);
  }
  EXPECT_NEAR(coarse.Particles().front().age, 0.45f, 1e-4);  // the first one was due at 0.1 s
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingAtTheCycleEndAndPlaysUntilTheLastParticleDies) {
  ParticleSystem& ps = MakeSystem();
  ps.duration = 1;
  ps.loop = false;
  ps.lifetime = 1;
  ps.Play();
  // Nine steps reach 0.9 s, still inside the 1 s cycle. The tenth ends it, and the particle due at
  // exactly 1 s is still emitted, hence 10 in total.
  Run(ps, 9);
  EXPECT_TRUE(ps.IsEmitting());
  Run(ps, 1);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_EQ(ps.Particles().size(), 10u);

  std::size_t alive = ps.Particles().size();
  for (int i = 0; i < 9; ++i) {
    Run(ps, 1);
    EXPECT_LE(ps.Particles().size(), alive);  // nothing new
    alive = ps.Particles().size();
  }
  EXPECT_TRUE(ps.IsPlaying());  // 1.9 s: the one emitted at 1 s still flies
  // The last particle, born at 1 s, reaches its lifetime at 2 s. Two steps go on to 2.1 s, so
  // rounding at the boundary cannot decide the result.
  Run(ps, 2);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.Particles().empty());
}

TEST_F(ParticleSystemTest, TheLoopFlagIsReadAtTheEndOfEachCycle) {
  ParticleSystem& looping = MakeSystem("looping");
  ParticleSystem& windingDown = MakeSystem("winding down");
  for (ParticleSystem* ps : {&looping, &windingDown}) {
    ps->duration = 1;
    ps->lifetime = 0.25f;
    ps->Play();
    // Fifteen steps stop at 1.5 s, in the middle of the second cycle. Clearing the flag there can
    // take effect no earlier than 2 s.
    Run(*ps, 15);
  }
  windingDown.loop = false;
  for (ParticleSystem* ps : {&looping, &windingDown}) Run(*ps, 4);
  EXPECT_TRUE(windingDown.IsEmitting());  // 1.9 s: the current cycle still runs
  for (ParticleSystem* ps : {&looping, &windingDown}) Run(*ps, 1);
  EXPECT_FALSE(windingDown.IsEmitting());
  for (ParticleSystem* ps : {&looping, &windingDown}) Run(*ps, 10);
  EXPECT_FALSE(windingDown.IsPlaying());
  EXPECT_TRUE(looping.IsEmitting());
  EXPECT_FALSE(looping.Particles().empty());
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheProgress) {
  ParticleSystem& normal = MakeSystem("normal");
  ParticleSystem& fast = MakeSystem("fast");
  for (ParticleSystem* ps : {&normal, &fast}) {
    ps->duration = 1;
    ps->loop = false;
    ps->Play();
  }
  fast.simulationSpeed = 2;
  // Ten steps at speed 1 and five at speed 2 both amount to 1 s of simulated time, so both systems
  // finish their single cycle with equal particles.
  Run(normal, 10);
  Run(fast, 5);
  EXPECT_FALSE(normal.IsEmitting());
  EXPECT_FALSE(fast.IsEmitting());
  ASSERT_EQ(fast.Particles().size(), normal.Particles().size());
  EXPECT_NEAR(fast.Particles().front().age, normal.Particles().front().age, 1e-5);

  fast.simulationSpeed = 0;  // frozen
  const Vec3 before = fast.Particles().front().position;
  Run(fast, 3);
  EXPECT_EQ(fast.Particles().front().position, before);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
  ParticleSystem& ps = MakeSystem();
  ps.maxParticles = 5;
  ps.emissionRate = 1000;
  ps.burstCount = 50;
  ps.lifetime = 0.2f;
  ps.Play();
  // The burst of 50 and the 100 particles due in this step far exceed the limit, which lets five
  // through.
  Run(ps, 1);
  EXPECT_EQ(ps.Particles().size(), 5u);
  // In the next step the burst's particles die and emission fills the room again.
  Run(ps, 1);
  EXPECT_EQ(ps.Particles().size(), 5u);
  // A particle from the first step would be 0.2 s old by now, so an age of at most 0.1 s shows
  // that these five were emitted during the second step.
  for (const Particle& p : ps.Particles()) EXPECT_LT(p.age, 0.1f + 1e-4f);
}

TEST_F(ParticleSystemTest, PlayKeepsFlyingParticlesAndStopClearsOnlyWhenAsked) {
  ParticleSystem& ps = MakeSystem();
  ps.emissionRate = 0;
  ps.burstCount = 3;
  ps.Play();
  Run(ps, 1);
  EXPECT_EQ(ps.Particles().size(), 3u);
  EXPECT_NEAR(ps.Particles().front().age, 0.1f, 1e-6);
  // Calling Play on a running system fires the burst again without removing what is in the air: 3
  // + 3 = 6.
  ps.Play();
  Run(ps, 1);
  EXPECT_EQ(ps.Particles().size(), 6u);

  // Without the argument, Stop ends emission alone. IsPlaying stays true as long as particles
  // live, which is why the two queries differ here.
  ps.Stop();
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());
  Run(ps, 1);
  EXPECT_EQ(ps.Particles().size(), 6u);
  ps.Stop(true);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.Particles().empty());
}

TEST_F(ParticleSystemTest, ParticlesFlyInWorldSpaceFromWhereTheyWereEmitted) {
  ObjectRef parent = scene.CreateObject("parent");
  parent.SetPosition({2, 3, 5});
  ObjectRef emitter = scene.CreateObject("emitter", parent);
  ParticleSystem& ps = emitter.AddComponent<ParticleSystem>();
  ps.lifetime = 5;
  ps.emissionRate = 0;
  ps.burstCount = 1;
  ps.spreadDegrees = 0;
  ps.Play();
  // The burst is released at the start of the step, so its particle flies for the full 0.5 s. With
  // no spread it goes straight up at speed 1, from y = 3 to 3.5.
  ps.Simulate(0.5f, random);
  ASSERT_EQ(ps.Particles().size(), 1u);
  EXPECT_NEAR(ps.Particles()[0].position.x, 2, 1e-5);
  EXPECT_NEAR(ps.Particles()[0].position.y, 3.5f, 1e-5);
  EXPECT_FLOAT_EQ(ps.Particles()[0].position.z, 5);

  // Moving and turning the emitter leaves the first particle on its way; the next one starts from
  // the new place, in the turned direction.
  parent.SetPosition({10, 0, 5});
  // A quarter turn about z makes the emitter's up direction point along -x, so the new particle
  // goes from x = 10 to 9.5.
  parent.SetEulerAngles({0, 0, 90});
  ps.Play();
  ps.Simulate(0.5f, random);
  ASSERT_EQ(ps.Particles().size(), 2u);
  EXPECT_NEAR(ps.Particles()[0].position.x, 2, 1e-5);
  EXPECT_NEAR(ps.Particles()[0].position.y, 4, 1e-5);
  EXPECT_NEAR(ps.Particles()[1].position.x, 9.5f, 1e-5);
  EXPECT_NEAR(ps.Particles()[1].position.y, 0, 1e-5);
  EXPECT_NEAR(ps.Particles()[1].velocity.x, -1, 1e-5);
}

TEST_F(ParticleSystemTest, ColourSizeAndSpeedChangeOverTheLifetime) {
  ParticleSystem& ps = MakeSystem();
  ps.emissionRate = 0;
  ps.burstCount = 1;
  ps.lifetime = 1;
  ps.spreadDegrees = 0;
  ps.startSpeedMin = ps.startSpeedMax = 4;
  ps.startSizeMin = ps.startSizeMax = 2;
  ps.endSizeFactor = 0.5f;
  ps.startColor = {1, 0, 0, 1};
  ps.endColor = {0, 0, 1, 0};
  ps.gravity = 2;
  ps.Play();
  ps.Simulate(0.5f, random);
  ASSERT_EQ(ps.Particles().size(), 1u);
  const Particle& p = ps.Particles()[0];
  // At half its lifetime the size factor is midway between 1 and 0.5, so the size is 2 x 0.75 =
  // 1.5. The colour channels are midway as well.
  EXPECT_FLOAT_EQ(p.size, 1.5f);
  EXPECT_FLOAT_EQ(p.color.r, 0.5f);
  EXPECT_FLOAT_EQ(p.color.b, 0.5f);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  EXPECT_NEAR(p.velocity.y, 3, 1e-5);
  // Speed drops from 4 to 4 - 2 x 0.5 = 3, and the height is the exact result for constant
  // gravity, 1.75. Adding the end speed times the step would give 1.5 instead.
  EXPECT_NEAR(p.position.y, 4 * 0.5f - 0.5f * 2 * 0.25f, 1e-5);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtTheFirstSimulateAndStepSkipsInactiveObjects) {
  ParticleSystem& eager = MakeSystem("eager");
  ParticleSystem& idle = MakeSystem("idle");
  ParticleSystem& hidden = MakeSystem("hidden");
  eager.playOnAwake = hidden.playOnAwake = true;
  hidden.GetGameObject().SetActive(false);
  EXPECT_FALSE(eager.IsPlaying());
  // The eager system starts within this call and still uses the whole 0.5 s, giving five
  // particles. The hidden one has the same flag but its object is inactive, so it is not started.
  StepParticles(scene, 0.5f, random);
  EXPECT_TRUE(eager.IsEmitting());
  EXPECT_EQ(eager.Particles().size(), 5u);
  EXPECT_FALSE(idle.IsPlaying());
  EXPECT_FALSE(hidden.IsPlaying());

  // Stopped by hand, playOnAwake does not start it again.
  eager.Stop(true);
  StepParticles(scene, 0.5f, random);
  EXPECT_FALSE(eager.IsPlaying());
}

}  // namespace
}  // namespace vx

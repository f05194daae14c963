#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/scene/scene.h"

namespace vx {

namespace {

// A cycle shorter than this would make the emission loop spin; such durations count as this.
constexpr double kMinCycle = 1e-3;
// Cycle ends and emissions that fall within this of a step's end happen in that step, so that sums
// of frame times such as 60 x 1/60 end a 1 s cycle, and emit its last particle, on the frame they
// stand for.
constexpr double kTolerance = 1e-9;

double NonNegative(double v) { return v > 0 ? v : 0; }  // NaN counts as 0 too

}  // namespace

void ParticleSystem::Play() {
  awoken_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
  pendingBurst_ = std::max(0, burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  pendingBurst_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Simulate(float dt, Random& random) {
  if (!awoken_) {
    awoken_ = true;
    if (playOnAwake) Play();
  }
  const double step = NonNegative(dt) * NonNegative(simulationSpeed);
  for (Particle& p : particles_) Age(p, static_cast<float>(step));
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // The burst queued by Play, emitted at the start of this step.
  const int burst = std::exchange(pendingBurst_, 0);
  for (int i = 0; i < burst && !Full(); ++i) Spawn(step, random);
  EmitOverTime(step, random);
}

void ParticleSystem::EmitOverTime(double step, Random& random) {
  const double rate = NonNegative(emissionRate);
  double remaining = step;
  while (emitting_ && remaining > 0) {
    const double left = CycleLength() - cycleTime_;
    const bool endsCycle = remaining >= left - kTolerance;
    const double slice = std::clamp(left, 0.0, remaining);  // left < 0: duration cut mid-cycle
    cycleTime_ += slice;
    remaining -= slice;
    emissionDebt_ += rate * slice;
    const double whole = std::floor(emissionDebt_ + kTolerance);
    emissionDebt_ -= whole;
    // Oldest first: particle k of this slice was due (debt + whole - 1 - k) / rate seconds before
    // the slice ended. Those already dead by the step's end cost no draws.
    for (double k = 0; k < whole && !Full(); ++k) {
      const double age = (emissionDebt_ + whole - 1 - k) / rate + remaining;
      if (age < lifetime) Spawn(age, random);
    }
    if (endsCycle) {
      cycleTime_ = 0;
      if (!loop) emitting_ = false;
    }
  }
}

void ParticleSystem::Spawn(double age, Random& random) {
  if (lifetime <= 0 || Full()) return;
  const ObjectRef object = GetGameObject();
  const float spread = std::clamp(spreadDegrees, 0.0f, 360.0f);
  const float heading = directionDegrees + object.EulerAngles().z + random.Range(-spread / 2, spread / 2);
  const float speed = random.Range(startSpeedMin, startSpeedMax);
  const float radians = heading * std::numbers::pi_v<float> / 180.0f;

  Particle p;
  p.position = object.Position();
  p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
  p.startSize = random.Range(startSizeMin, startSizeMax);
  p.rotation = random.Range(startRotationMin, startRotationMax);
  p.lifetime = lifetime;
  Age(p, static_cast<float>(NonNegative(age)));
  if (p.age < p.lifetime) particles_.push_back(p);
}

// Exact motion under constant gravity, so that one long step and many short ones agree.
void ParticleSystem::Age(Particle& p, float dt) const {
  p.age += dt;
  p.position.x += p.velocity.x * dt;
  p.position.y += p.velocity.y * dt - 0.5f * gravity * dt * dt;
  p.velocity.y -= gravity * dt;
  p.rotation += rotationSpeed * dt;
  const float t = Clamp01(p.age / p.lifetime);
  p.color = {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
             Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
  p.size = p.startSize * Lerp(1.0f, endSizeFactor, t);
}

bool ParticleSystem::Full() const {
  return particles_.size() >= static_cast<std::size_t>(std::max(0, maxParticles));
}

double ParticleSystem::CycleLength() const { return std::max(kMinCycle, static_cast<double>(duration)); }

void StepParticles(Scene& scene, float dtScaled, Random& random) {
  scene.ForEachObjectOfType<ParticleSystem>(
      [dtScaled, &random](ParticleSystem& system) { system.Simulate(dtScaled, random); });
}

}  // namespace vx

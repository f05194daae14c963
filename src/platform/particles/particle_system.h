// ParticleSystem: a component that emits short-lived sprites (sparkles, dust, coins) and moves
// them in world space, so particles already flying stay where they are when the emitter moves.
// It owns its particles and its emission clock; it relies on the caller for time and randomness
// (Simulate or StepParticles) and on the render list builder to draw Particles(). It must never
// read a clock or a global generator, so a seeded run replays the same particles.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vx {

class Scene;

// One particle, in world space, with its colour and size for the current age.
struct Particle {
  Vec3 position;        // world
  Vec2 velocity;        // world units per second
  float size = 1;       // current scale of the sprite (1 = the sprite's own size)
  float rotation = 0;   // degrees about the view axis
  Color color;          // current colour (startColor to endColor over the lifetime)
  float age = 0;        // seconds since emission
  float lifetime = 1;   // seconds; the particle is gone once age reaches it
  float startSize = 1;  // size at emission; size moves towards startSize * endSizeFactor
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  // --- drawing ---
  const Sprite* sprite = nullptr;  // null draws nothing
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // --- emission cycle ---
  float duration = 1;         // seconds of one emission cycle (values below 1 ms count as 1 ms)
  bool loop = true;           // read at the end of each cycle: off stops emitting there
  bool playOnAwake = false;   // starts playing on its first Simulate
  float simulationSpeed = 1;  // multiplies the dt given to Simulate (negative counts as 0)
  float emissionRate = 10;    // particles per second while emitting (negative counts as 0)
  int burstCount = 0;         // particles emitted at once on Play (at the next Simulate)
  int maxParticles = 200;     // emissions beyond this many alive particles are dropped

  // --- each particle, chosen at emission ---
  float lifetime = 1;                           // seconds; 0 or less emits nothing
  float startSpeedMin = 1, startSpeedMax = 1;   // world units per second
  float startSizeMin = 1, startSizeMax = 1;     // sprite scale
  float startRotationMin = 0, startRotationMax = 0;  // degrees
  float rotationSpeed = 0;                      // degrees per second
  float endSizeFactor = 1;                      // size at the end of life = start size * this
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};                   // colour at the end of life: fades out by default
  float gravity = 0;                            // world units per second squared, pulling -y
  // Emission direction in degrees (90 = up), turned with the object's world z rotation, with the
  // actual direction spread evenly over spreadDegrees around it (360 = every direction).
  float directionDegrees = 90;
  float spreadDegrees = 360;

  // Restarts the emission cycle from its start and queues the burst; particles already flying stay.
  void Play();
  // Stops emitting; particles alive keep flying to the end of their lives unless clear is set.
  void Stop(bool clear = false);
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }

  // Advances by dt * simulationSpeed seconds: ages and moves particles, removes the dead ones and
  // emits new ones from the object's current world position (each already moved by the time
  // since its emission within this step, so the result does not depend on the step size).
  void Simulate(float dt, Random& random);

  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  void EmitOverTime(double step, Random& random);
  void Spawn(double age, Random& random);
  void Age(Particle& particle, float dt) const;
  bool Full() const;
  double CycleLength() const;

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool awoken_ = false;      // playOnAwake has been looked at
  int pendingBurst_ = 0;
  double cycleTime_ = 0;     // seconds into the current cycle
  double emissionDebt_ = 0;  // fractional particles owed by the rate
};

// Simulates every ParticleSystem on an active object by the scaled frame time.
void StepParticles(Scene& scene, float dtScaled, Random& random);

}  // namespace vx

/*
 * Computes an enemy's body from the frame number alone: EnemyPoseAt turns the frame into a
 * fraction, passes it to the function of the pose and stamps the phase on the result. Nothing is
 * kept between calls, so frames can be asked for in any order. Values a pose does not set keep
 * CreaturePose's defaults.
 */
#include "content/enemies/enemy_pose.h"

#include <cmath>
#include <numbers>

namespace vx::content {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A slow, heavy breath with a little sway; the brows stay down.
CreaturePose Stay(float t) {
  CreaturePose p;
  const float breath = std::sin(kTau * t);
  p.squashY = 1 + 0.035f * breath;
  p.squashX = 1 - 0.025f * breath;
  p.tilt = 1.5f * std::sin(kTau * t + 1);
  p.mood = Mood::Fierce;
  return p;
}

// Rear back, loom towards the field, slam, settle: whatever the number of frames.
CreaturePose Attack(float u) {
  // Five frames give u = 0, 0.25, 0.5, 0.75, 1: one wind-up, two raised, one slam, one settled.
  CreaturePose p;
  if (u < 0.25f) {
    p.squashX = 1.06f, p.squashY = 0.92f, p.tilt = 4;
    p.mood = Mood::Fierce, p.arms = ArmPose::WindUp;
  } else if (u < 0.6f) {
    p.squashX = 1.07f, p.squashY = 1.04f, p.lift = 2;
    p.mood = Mood::Shout, p.arms = ArmPose::Up;
  } else if (u < 0.9f) {
    p.squashX = 1.1f, p.squashY = 0.9f, p.tilt = -3;
    p.mood = Mood::Shout, p.arms = ArmPose::Throw;
  } else {
    p.squashX = 1.02f, p.squashY = 0.99f;
    p.mood = Mood::Fierce;
  }
  return p;
}

CreaturePose Carry(int frame) {
  CreaturePose p;
  const float side = frame % 2 ? -1.0f : 1.0f;
  p.squashX = 0.96f, p.squashY = 1.04f, p.lift = 6, p.tilt = 3 * side;
  p.mood = Mood::Surprised, p.arms = ArmPose::Up;
  p.dangling = true, p.feetSwing = 3 * side;
  return p;
}

CreaturePose Idle(float t) {
  CreaturePose p;
  p.squashX = 1.03f, p.squashY = 0.96f, p.tilt = 4 * std::sin(kTau * t);
  p.mood = Mood::Dizzy, p.spin = 360 * t;
  return p;
}

// A gloating laugh: the body shakes up and down with the arms raised.
CreaturePose Win(float t) {
  CreaturePose p;
  const float shake = std::sin(kTau * t);
  p.mood = Mood::Happy, p.arms = ArmPose::Up;
  // The lift swings between 0 and 8, never below the resting height.
  p.squashX = 1 + 0.04f * shake, p.squashY = 1 - 0.04f * shake, p.lift = 4 + 4 * shake, p.tilt = 2 * shake;
  return p;
}

}  // namespace

CreaturePose EnemyPoseAt(Pose pose, int frame, int frames) {
  // t stops short of 1, so a loop does not show its first frame twice; u reaches 1, so an attack
  // ends settled. With 4 frames, the last has t = 0.75 and u = 1.
  const float t = frames > 0 ? float(frame) / float(frames) : 0;
  const float u = frames > 1 ? float(frame) / float(frames - 1) : 0;
  CreaturePose p;
  switch (pose) {
    case Pose::Stay: p = Stay(t); break;
    case Pose::Attack: p = Attack(u); break;
    case Pose::Carry: p = Carry(frame); break;
    case Pose::Idle: p = Idle(t); break;
    case Pose::Win: p = Win(t); break;
  }
  p.phase = t;
  return p;
}

}  // namespace vx::content

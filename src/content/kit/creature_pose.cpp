#include "content/kit/creature_pose.h"

#include <cmath>
#include <numbers>

namespace vx::content {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

CreaturePose Stay(float t) {
  CreaturePose p;
  const float breath = std::sin(kTau * t);
  p.squashY = 1 + 0.04f * breath;
  p.squashX = 1 - 0.03f * breath;
  return p;
}

// Wind-up, lunge, throw, recover, spread over however many frames the sequence has.
CreaturePose Attack(float u) {
  CreaturePose p;
  if (u < 0.25f) {
    p.squashX = 1.1f, p.squashY = 0.88f, p.tilt = 5;
    p.mood = Mood::Fierce, p.arms = ArmPose::WindUp;
  } else if (u < 0.5f) {
    p.squashX = 0.9f, p.squashY = 1.12f, p.lift = 3, p.tilt = -3;
    p.mood = Mood::Shout, p.arms = ArmPose::Throw;
  } else if (u < 0.85f) {
    p.squashX = 0.95f, p.squashY = 1.06f, p.lift = 1, p.tilt = -5;
    p.mood = Mood::Shout, p.arms = ArmPose::Throw;
  } else {
    p.squashX = 1.04f, p.squashY = 0.97f;
    p.mood = Mood::Fierce;
  }
  return p;
}

CreaturePose Carry(int frame) {
  CreaturePose p;
  const float side = frame % 2 ? -1.0f : 1.0f;
  p.squashX = 0.95f, p.squashY = 1.05f, p.lift = 8, p.tilt = 4 * side;
  p.mood = Mood::Surprised, p.arms = ArmPose::Up;
  p.dangling = true, p.feetSwing = 3 * side;
  return p;
}

CreaturePose Idle(float t) {
  CreaturePose p;
  p.squashX = 1.04f, p.squashY = 0.95f, p.tilt = 5 * std::sin(kTau * t);
  p.mood = Mood::Dizzy, p.spin = 360 * t;
  return p;
}

CreaturePose Win(int frame, float t) {
  CreaturePose p;
  p.mood = Mood::Happy, p.arms = ArmPose::Up;
  if (frame == 0) {
    p.squashX = 1.12f, p.squashY = 0.88f;
    return p;
  }
  p.squashX = 0.95f, p.squashY = 1.06f, p.lift = 10 * std::sin(std::numbers::pi_v<float> * t), p.tucked = true;
  return p;
}

}  // namespace

CreaturePose PoseAt(Pose pose, int frame, int frames) {
  const float t = frames > 0 ? float(frame) / float(frames) : 0;
  const float u = frames > 1 ? float(frame) / float(frames - 1) : 0;
  CreaturePose p;
  switch (pose) {
    case Pose::Stay: p = Stay(t); break;
    case Pose::Attack: p = Attack(u); break;
    case Pose::Carry: p = Carry(frame); break;
    case Pose::Idle: p = Idle(t); break;
    case Pose::Win: p = Win(frame, t); break;
  }
  p.phase = t;
  return p;
}

}  // namespace vx::content

/*
 * Works out a creature's body for one frame: PoseTable picks the phase that covers the frame's
 * progress, then evaluates each of that phase's curves at the frame's place in the loop.
 */
#include "content/kit/creature_pose.h"

#include <cmath>
#include <numbers>

namespace vx::content {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2 * kPi;

}  // namespace

const char* PoseName(Pose pose) {
  // Indexed by the enum's value, so the order must match Pose.
  static constexpr const char* kNames[] = {"stay", "attack", "carry", "idle", "win"};
  return kNames[static_cast<int>(pose)];
}

float PoseCurve::At(int frame, float t) const {
  switch (wave) {
    case PoseWave::None: return base;
    case PoseWave::Sine: return base + amp * std::sin(kTau * t + shift);
    case PoseWave::Arch: return base + amp * std::sin(kPi * t);
    case PoseWave::Sway: return base + amp * (frame % 2 ? -1.0f : 1.0f);
    case PoseWave::Ramp: return base + amp * t;
  }
  return base;
}

CreaturePose PoseTable::At(Pose pose, int frame, int frames) const {
  const float t = frames > 0 ? float(frame) / float(frames) : 0;
  // Of 4 frames, t gives 0, 0.25, 0.5, 0.75, so a loop does not repeat its start, while u reaches
  // 1 on the last frame.
  const float u = frames > 1 ? float(frame) / float(frames - 1) : 0;
  const std::vector<PosePhase>& stretches = phases[static_cast<int>(pose)];
  // Used when no until lies above u; back() needs the list not to be empty.
  const PosePhase* phase = &stretches.back();
  for (const PosePhase& p : stretches)
    if (u < p.until) {
      phase = &p;
      break;
    }
  CreaturePose out;
  out.squashX = phase->squashX.At(frame, t);
  out.squashY = phase->squashY.At(frame, t);
  out.lift = phase->lift.At(frame, t);
  out.tilt = phase->tilt.At(frame, t);
  out.mood = phase->mood;
  out.arms = phase->arms;
  out.dangling = phase->dangling;
  out.feetSwing = phase->feetSwing.At(frame, t);
  out.tucked = phase->tucked;
  out.phase = t;
  out.spin = phase->spin.At(frame, t);
  return out;
}

}  // namespace vx::content

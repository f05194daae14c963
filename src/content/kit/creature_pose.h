// CreaturePose and PoseTable: how a creature's body sits in one frame of one of its five poses
// (squash and stretch, lift, tilt, where feet and arms are, the face it makes), and the table a
// kind of creature moves by, which its scene file gives (pose_sheet.h reads it). Every body plan
// of a kind shares the table, so they all move alike and only their shapes differ. Pure values;
// no drawing and no reading.
#pragma once

#include <array>
#include <limits>
#include <vector>

namespace vx::content {

// The five poses every creature has; the game asks for them by these names.
enum class Pose { Stay, Attack, Carry, Idle, Win };
inline constexpr int kPoseCount = 5;

const char* PoseName(Pose pose);

enum class Mood {
  Calm,       // open eyes, small smile
  Fierce,     // frowning brows, teeth
  Shout,      // squinting, mouth wide open
  Surprised,  // wide eyes, small round mouth
  Dizzy,      // spiral eyes, wobbly mouth
  Happy,      // closed arc eyes, big open smile
};

enum class ArmPose { Rest, Up, Throw, WindUp };

struct CreaturePose {
  float squashX = 1, squashY = 1;  // body scale about the feet point
  float lift = 0;                  // pixels (of a 128-pixel cell) above the ground
  float tilt = 0;                  // degrees, positive turns anticlockwise
  Mood mood = Mood::Calm;
  ArmPose arms = ArmPose::Rest;
  bool dangling = false;           // held up by a finger: legs hang, feet swing
  float feetSwing = 0;             // pixels sideways of the dangling feet
  bool tucked = false;             // in the air: feet drawn up under the body
  float phase = 0;                 // 0..1 through the sequence: waves tentacles, flickers flames
  float spin = 0;                  // degrees the dizzy spirals have turned (one turn per loop)
};

// How a number of a pose moves through a sequence; t = frame / frames goes round once per loop.
enum class PoseWave {
  None,  // still
  Sine,  // sin(2π t + shift): one full wave per loop
  Arch,  // sin(π t): up and back down once per loop
  Sway,  // +1 on even frames, -1 on odd ones
  Ramp,  // t
};

// base + amp * wave.
struct PoseCurve {
  float base = 0;
  float amp = 0;
  PoseWave wave = PoseWave::None;
  float shift = 0;  // radians, for Sine

  float At(int frame, float t) const;
};

// One stretch of a pose's sequence: it lasts while the sequence's progress (frame / (frames - 1):
// 0 at the first frame, 1 at the last) is below until; the last stretch lasts to the end.
struct PosePhase {
  float until = std::numeric_limits<float>::infinity();
  PoseCurve squashX{1}, squashY{1}, lift, tilt, feetSwing, spin;
  Mood mood = Mood::Calm;
  ArmPose arms = ArmPose::Rest;
  bool dangling = false, tucked = false;
};

struct PoseTable {
  std::array<std::vector<PosePhase>, kPoseCount> phases;  // per pose, in Pose order, each not empty

  // The body of frame (0-based) of a sequence with frames frames in the given pose.
  CreaturePose At(Pose pose, int frame, int frames) const;
};

}  // namespace vx::content

// CreaturePose: how a creature's body sits in one frame of one of its five poses: squash and
// stretch, lift, tilt, where feet and arms are, and the face it makes. One table for every body
// plan, so all mutants move alike and only their shapes differ. Pure values; no drawing.
#pragma once

#include "content/mutants/mutant_sheet.h"

namespace vx::content {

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

// The body of frame (0-based) of a sequence with frames frames in the given pose.
CreaturePose PoseAt(Pose pose, int frame, int frames);

}  // namespace vx::content

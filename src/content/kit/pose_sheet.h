// What a creature kind's scene file (mutants.json, enemies.json) says about how its creatures move:
// the "sequences" (frames, speed and looping of each pose's animation) and the "poses" (the
// PoseTable the frames are drawn from). One reader for every kind; each problem throws a
// ContentError naming the file and the entry. Reads only; never draws.
#pragma once

#include <vector>

#include "content/kit/creature_pose.h"

namespace vx::content {

class JsonEntry;

struct SequenceEntry {
  Pose pose = Pose::Stay;
  int frames = 1;
  float fps = 6;  // frames per second
  bool loop = true;
};

// The "sequences" array: one entry per pose, every pose once; the result is in Pose order.
std::vector<SequenceEntry> ReadSequences(const JsonEntry& top);

// The "poses" object: for every pose (by name) its phases, each
//   {"until": progress, "squashX": 1.1, "squashY": 0.9, "lift": 0, "tilt": 0, "feetSwing": 0,
//    "spin": 0, "mood": "calm", "arms": "rest", "dangling": false, "tucked": false,
//    "waves": {"tilt": {"amp": 5, "wave": "sine", "shift": 0}}}
// where every field is optional but "until", which every phase but the last needs (rising, within
// 0..1) and the last must not have. A wave ("sine", "arch", "sway", "ramp") moves the number it
// names around the phase's value.
PoseTable ReadPoseTable(const JsonEntry& top);

}  // namespace vx::content

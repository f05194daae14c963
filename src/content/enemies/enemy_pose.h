// Enemy poses: how an enemy's body sits in each frame of its five sequences. Enemies share the
// creatures' CreaturePose but move their own way: they glower at the field while standing, loom
// forward and slam when attacking, and laugh when they win. Pure values; no drawing.
#pragma once

#include "content/kit/creature_pose.h"

namespace vx::content {

// The body of frame (0-based) of a sequence with frames frames in the given pose.
CreaturePose EnemyPoseAt(Pose pose, int frame, int frames);

}  // namespace vx::content

// Mutant art: draws one animation frame of a mutant from its MutantEntry (body plan, colours,
// feature count) and the pose of that frame, with the shared CreatureKit. The ten body plans are
// the ten groups of the roster; within a group the colours and the feature count tell the levels
// apart. Pure drawing into a new image; never touches textures, sprites or the scene.
#pragma once

#include "content/kit/creature_pose.h"
#include "content/mutants/mutant_sheet.h"
#include "platform/math.h"
#include "platform/render/textures.h"

namespace vx::content {

// One frame of the mutant in the given body pose, cellPixels square, the feet at pivot (0..1 from
// the bottom-left corner).
Image DrawMutantFrame(const MutantEntry& entry, const CreaturePose& pose, int cellPixels, Vec2 pivot);

// Where the mouth of a mutant sits, as a fraction of the frame side above and beside the feet
// point (the throw point of its projectiles).
Vec2 MutantMouth(const MutantEntry& entry);

}  // namespace vx::content

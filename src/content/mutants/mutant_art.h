// Mutant art: draws one animation frame of a mutant from its MutantEntry (body plan, colours,
// feature count) and the pose of that frame, with the shared CreatureKit. The ten body plans are
// the ten groups of the roster; within a group the colours and the feature count tell the levels
// apart. Pure drawing into a new image; never touches textures, sprites or the scene.
#pragma once

#include "content/mutants/mutant_sheet.h"
#include "platform/math.h"
#include "platform/render/textures.h"

namespace vx::content {

// Frame (0-based) of a pose sequence with frames frames, cellPixels square, the feet at pivot
// (0..1 from the bottom-left corner).
Image DrawMutantFrame(const MutantEntry& entry, Pose pose, int frame, int frames, int cellPixels, Vec2 pivot);

// Where the mouth of a body plan sits, as a fraction of the frame side above and beside the feet
// point (the throw point of its projectiles).
Vec2 MutantMouth(MutantShape shape);

}  // namespace vx::content

// Stage art: the presentations' backdrop (a dark hall: a wall darkening upwards, a floor, a beam
// of light falling on the creature with dust in it, a glow behind the creature so that a black
// silhouette stands out, and a vignette that darkens the sides of wide screens) and the podium (a
// round pedestal with a lit top, a gold trim and a shadow on the floor). Pure drawing into new
// images; never touches textures or the scene.
#pragma once

#include "content/stage/stage_sheet.h"
#include "platform/render/textures.h"

namespace vx::content {

Image DrawStageBackdrop(const StageBackdropEntry& entry);
Image DrawPodium(const PodiumEntry& entry);

}  // namespace vx::content

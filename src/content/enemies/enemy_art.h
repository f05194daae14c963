// Enemy art: draws one animation frame of an enemy or a boss from its EnemyLook (body plan,
// colours, feature count, marks of rank) and the pose of that frame, with the shared CreatureKit.
// Each family has its own body plan, so families read apart by silhouette and members of a family
// by colour and extra parts; a boss is its family's plan in a larger frame, wearing a crown,
// armour or a cape. Enemies face the field and glower at it. Pure drawing into a new image;
// never touches textures, sprites or the scene.
#pragma once

#include "content/enemies/enemy_sheet.h"
#include "content/kit/creature_pose.h"
#include "platform/render/textures.h"

namespace vx::content {

// One frame of the creature in the given body pose, laid out in the given frame cell.
Image DrawEnemyFrame(const EnemyLook& look, const CreaturePose& pose, const CreatureFrame& cell);

}  // namespace vx::content

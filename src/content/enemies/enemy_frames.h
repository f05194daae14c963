// Enemy frames: what names, draws and plays an enemy's animation frames, shared by the roster's
// atlas and the boss close-up drawn later at more pixels: the drawn poses' frames in sequence
// order, their sprite names, and the clip whose sequences show them (a pose the game never shows
// an enemy in borrows a drawn pose's frames). Pure naming and drawing; the clip refers to sprites
// of the caller's store.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/enemies/enemy_sheet.h"
#include "content/kit/creature_pose.h"

namespace vx {
struct AnimationClip;
struct Sprite;
}  // namespace vx

namespace vx::content {

// prefix + "_" + the pose's name + "_" + frame.
std::string CreatureFrameName(const std::string& prefix, Pose pose, int frame);

// Calls visit(pose, frame, bodyPose) for every frame of every drawn pose, in sequence order.
void ForEachDrawnFrame(const EnemySheet& sheet, const std::function<void(Pose, int, const CreaturePose&)>& visit);

// The clip named clipName whose frames are the sprites spriteOf(pose, frame) gives for the drawn
// frames (prefix-free: the caller names them).
std::shared_ptr<const AnimationClip> CreatureClip(const EnemySheet& sheet, const std::string& clipName,
                                                  const std::function<const Sprite*(Pose, int)>& spriteOf);

}  // namespace vx::content

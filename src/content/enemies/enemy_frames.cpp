/*
 * Walks the sheet's sequences in two ways, once to list the frames that need a picture and once to
 * map each played frame to one of those pictures.
 */
#include "content/enemies/enemy_frames.h"

#include "platform/anim/clip_player.h"

namespace vx::content {

std::string CreatureFrameName(const std::string& prefix, Pose pose, int frame) {
  return prefix + "_" + PoseName(pose) + "_" + std::to_string(frame);
}

void ForEachDrawnFrame(const EnemySheet& sheet, const std::function<void(Pose, int, const CreaturePose&)>& visit) {
  for (const SequenceEntry& seq : sheet.sequences) {
    if (!sheet.IsDrawn(seq.pose)) continue;
    for (int f = 0; f < seq.frames; ++f) visit(seq.pose, f, sheet.poses.At(seq.pose, f, seq.frames));
  }
}

std::shared_ptr<const AnimationClip> CreatureClip(const EnemySheet& sheet, const std::string& clipName,
                                                  const std::function<const Sprite*(Pose, int)>& spriteOf) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = clipName;
  for (const SequenceEntry& seq : sheet.sequences) {
    ClipSequence sequence{PoseName(seq.pose), {}, seq.fps, seq.loop};
    const Pose source = sheet.frameSource[static_cast<int>(seq.pose)];
    // Indexing by pose number needs sheet.sequences to be in Pose order.
    const int drawn = sheet.sequences[static_cast<int>(source)].frames;
    // A borrowing pose may be longer than its lender, so frames wrap: with 4 drawn, frame 5 shows
    // frame 1.
    for (int f = 0; f < seq.frames; ++f) sequence.frames.push_back(spriteOf(source, f % drawn));
    clip->sequences.push_back(std::move(sequence));
  }
  return clip;
}

}  // namespace vx::content

/*
 * Plays named frame sequences by keeping a fractional frame position and turning it into a sprite.
 * Each step moves the position on by time times frame rate, then writes the frame and tint to the
 * object's renderer. Choosing a sequence writes at once too, without waiting for the next step.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace vx {

namespace {

// Frame boundaries are met within this much, so that sums of frame times such as 5 x 1/60 at
// 12 frames per second land on the frame they stand for.
constexpr double kFrameTolerance = 1e-6;

}  // namespace

const ClipSequence* AnimationClip::Find(std::string_view sequenceName) const {
  auto it = std::find_if(sequences.begin(), sequences.end(),
                         [&](const ClipSequence& s) { return s.name == sequenceName; });
  return it == sequences.end() ? nullptr : &*it;
}

bool ClipPlayer::SetSequence(std::string_view name) {
  const ClipSequence* seq = clip ? clip->Find(name) : nullptr;
  if (!seq) return false;
  // The renderer is still written for the sequence already playing; only the restart is skipped.
  if (name != sequence_) {
    sequence_ = name;
    position_ = 0;
  }
  WriteRenderer(seq);
  return true;
}

int ClipPlayer::CurrentFrame() const { return FrameOf(Current()); }

int ClipPlayer::FrameOf(const ClipSequence* seq) const {
  if (!seq || seq->frames.empty()) return 0;
  const int count = static_cast<int>(seq->frames.size());
  const int played = static_cast<int>(std::floor(position_ + kFrameTolerance));
  // Wrapping again matters although Advance bounds the position: with 4 frames, 3.9999999 plus the
  // tolerance floors to 4, which loops to frame 0 or holds at 3.
  return seq->loop ? played % count : std::min(played, count - 1);
}

int ClipPlayer::FrameCount() const {
  const ClipSequence* seq = Current();
  return seq ? static_cast<int>(seq->frames.size()) : 0;
}

float ClipPlayer::FrameRate() const {
  const ClipSequence* seq = Current();
  return seq ? seq->frameRate : 0.0f;
}

void ClipPlayer::Advance(float dt) {
  const ClipSequence* seq = CurrentOrFirst();
  if (seq) {
    const double count = static_cast<double>(seq->frames.size());
    // Negative times and rates count as zero, so playback never runs backwards. From position 2 in
    // a 5-frame loop, 0.5 s at 12 frames per second gives 8, wrapped to 3.
    position_ += std::max(0.0, static_cast<double>(dt)) * std::max(0.0f, seq->frameRate);
    // Bounded so that a creature playing for hours keeps full precision.
    if (count > 0) position_ = seq->loop ? std::fmod(position_, count) : std::min(position_, count);
  }
  WriteRenderer(seq);
}

const ClipSequence* ClipPlayer::Current() const { return clip ? clip->Find(sequence_) : nullptr; }

const ClipSequence* ClipPlayer::CurrentOrFirst() {
  if (const ClipSequence* seq = Current()) return seq;
  if (!clip || clip->sequences.empty()) return nullptr;
  sequence_ = clip->sequences.front().name;
  position_ = 0;
  return &clip->sequences.front();
}

void ClipPlayer::WriteRenderer(const ClipSequence* seq) {
  const ObjectRef self = GetGameObject();
  if (!renderer_ || rendererObject_ != self) {
    renderer_ = self.GetComponent<SpriteRenderer>();
    rendererObject_ = self;
  }
  if (!renderer_) return;
  renderer_->tint = tint;
  // Without a sequence the old sprite stays; a sequence with no frames clears it.
  if (seq) renderer_->sprite = seq->frames.empty() ? nullptr : seq->frames[static_cast<std::size_t>(FrameOf(seq))];
}

void StepClipPlayers(Scene& scene, float dtScaled) {
  scene.ForEachObjectOfType<ClipPlayer>([dtScaled](ClipPlayer& player) { player.Advance(dtScaled); });
}

}  // namespace vx

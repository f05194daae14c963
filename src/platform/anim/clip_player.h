// The creature animation player: an AnimationClip holds named frame sequences (each a list of
// sprites with a frame rate and a loop flag) and ClipPlayer plays one of them on its object,
// writing the current frame's sprite and its tint into the object's SpriteRenderer. Clips are
// shared, immutable data (one per creature kind); the player owns only its position in the clip.
// It must never change the clip, and never touch a renderer other than its own object's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vx {

class Scene;
class SpriteRenderer;

struct ClipSequence {
  std::string name;
  std::vector<const Sprite*> frames;  // sprites live in the SpriteStore; null frames draw nothing
  float frameRate = 12;               // frames per second; 0 or less holds the first frame
  bool loop = true;                   // false: holds the last frame once reached
};

struct AnimationClip {
  std::string name;
  std::vector<ClipSequence> sequences;
  // Null when no sequence has that name.
  const ClipSequence* Find(std::string_view sequenceName) const;
};

class ClipPlayer : public ComponentOf<ClipPlayer> {
 public:
  std::shared_ptr<const AnimationClip> clip;
  Color tint = Color::White();  // written to the renderer's tint with every frame

  // Plays the named sequence from its first frame; naming the sequence already playing keeps it
  // playing where it is. An unknown name (or no clip) returns false and changes nothing.
  bool SetSequence(std::string_view name);
  // Empty until a sequence is chosen or the first Advance picks the clip's first one.
  const std::string& CurrentSequence() const { return sequence_; }
  // Index into the current sequence's frames (0 without a sequence).
  int CurrentFrame() const;
  int FrameCount() const;  // of the current sequence; 0 without one
  float FrameRate() const;  // of the current sequence, frames per second; 0 without one

  // Moves on by dt seconds and writes the current frame and the tint into the renderer. When the
  // current sequence is not in the clip (none chosen yet, or the clip was replaced), the clip's
  // first sequence starts instead.
  void Advance(float dt);

 private:
  const ClipSequence* Current() const;
  const ClipSequence* CurrentOrFirst();
  int FrameOf(const ClipSequence* seq) const;  // seq: the current sequence, or null
  void WriteRenderer(const ClipSequence* seq);

  std::string sequence_;
  double position_ = 0;  // frames played since the sequence started, kept within one loop
  // The renderer, looked up again only when the object it was found on is not the player's any
  // more (a clone holds its template's): a component lives exactly as long as its object, none is
  // removed on its own, so the pointer holds while that object does.
  ObjectRef rendererObject_;
  SpriteRenderer* renderer_ = nullptr;
};

// Advances every ClipPlayer on an active object by the scaled frame time.
void StepClipPlayers(Scene& scene, float dtScaled);

}  // namespace vx

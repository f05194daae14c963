// Celebration: the moment of joy when its window opens: a short scale punch of the window's
// heading and a burst of confetti, small rotating pieces in a few colours thrown up from a point
// and falling back, turning and fading, gone within a second and a half. It runs on real time, so
// it plays while the game's time is slowed or stopped, and it draws from a generator of its own,
// so that it never changes what the game's randomness gives next. It owns the pieces (images it
// makes once under confetti and reuses) and never touches anything else of the window. With reduced
// flashing the pieces fly at a slower pace and dimmer.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_ref.h"

namespace vx {

struct Sprite;

class Celebration : public BehaviourOf<Celebration> {
 public:
  ObjectRef heading;              // punched when the window opens; optional
  ObjectRef confetti;             // a UI element: the pieces start at its position and fly in its frame
  const Sprite* piece = nullptr;  // the picture of one piece, tinted by the palette; null: a plain quad
  std::vector<Color> palette;     // the pieces take these colours in turn
  int pieces = 60;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Pieces still flying.
  int Flying() const;

 private:
  struct Piece {
    ObjectRef object;
    Vec2 position, velocity;
    float angle = 0, spin = 0, age = 0, lifetime = 1, flutter = 0;
  };
  void Burst();
  void Advance(Piece& p, float dt) const;

  bool burstDue_ = false;
  float brightness_ = 1;  // the pieces' alpha at its most
  std::vector<Piece> flying_;
  SeededRandom random_{0x5EED};
};

}  // namespace vx

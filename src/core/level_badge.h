// LevelBadge: what a mutant on the field shows of its level besides its picture: a small plate
// with the level's number in front of its feet, its rim coloured by the level's tier, and, for
// levels past the last drawn mutant (whose pictures repeat from the first), a halo behind the
// creature coloured by how many times the roster has been passed. It lives on a child of every
// mutant template, hidden until the field places the mutant (presentations never show it), so a
// pooled mutant keeps its badge between uses. The content builds its parts; it only sets them.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/scene/behaviour.h"

namespace vx {

class SpriteRenderer;
namespace ui {
class Text;
}

class LevelBadge : public BehaviourOf<LevelBadge> {
 public:
  SpriteRenderer* plate = nullptr;  // on this object's subtree; tinted with the rim colour
  ui::Text* number = nullptr;       // on this object's subtree
  SpriteRenderer* halo = nullptr;   // on a sibling, so that it keeps the creature's size
  std::vector<Color> rims;          // one per tier of levelsPerRim levels; the last repeats
  int levelsPerRim = 10;
  std::vector<Color> halos;  // one per pass beyond the roster; the last repeats
  float fontSize = 0.7f;     // of a one- or two-digit number, in the badge's units
  Vec2 at;                   // where the badge sits from the feet, at full size

  void RemapReferences(const CloneMap& map) override;

  // Shows level on the badge of a mutant drawn from a roster of rosterSize pictures. The badge's
  // size and place are scaled by counterScale, which undoes the level's own size, so that every
  // badge reads alike and sits at the same point of its tile.
  void Show(int level, int rosterSize, float counterScale);
  // The level shown, 0 while hidden.
  int Level() const;

 private:
  int level_ = 0;
};

}  // namespace vx

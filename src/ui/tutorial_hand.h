// TutorialHandPath: the two slots the tutorial's field hand slides between (slot positions, row in
// x and column in y), kept on the hand's own object so that tools and tests can tell where it
// points. Game::FindSlotsForHandAndAdd (tutorial_hand.cpp) puts it there; nothing else writes it.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace vx {

class TutorialHandPath : public ComponentOf<TutorialHandPath> {
 public:
  Vec2Int from, to;
};

}  // namespace vx

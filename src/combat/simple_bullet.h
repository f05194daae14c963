// SimpleBullet: what a projectile template says about itself: the family of impact effects shown
// where it lands (an entry of Game::bulletImpactEffects, or "random").
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vx {

class SimpleBullet : public ComponentOf<SimpleBullet> {
 public:
  std::string impactType = "random";
};

}  // namespace vx

// TapGuard: on the container of the main buttons (buttonsUi). Each time the container shows, an
// invisible shield over the buttons takes every touch for kSeconds of real time, so that the taps
// of a player still hammering the boss fight's Attack! button, which stands where Mutations does,
// do not open a window once the fight panel gives way to the main buttons.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/object_ref.h"

namespace vx {

class TapGuard : public BehaviourOf<TapGuard> {
 public:
  static constexpr double kSeconds = 0.6;
  // An image that takes touches, stretched over the buttons; hidden while no guard runs.
  ObjectRef shield;

  void OnEnable() override;
};

}  // namespace vx

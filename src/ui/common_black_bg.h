// CommonBlackBg: the darkening backdrop behind a window. Every time its object becomes active it
// fades its image from clear to 70 % black in ten steps of 0.01 s of scaled time.
#pragma once

#include "platform/scene/behaviour.h"

namespace vx {

namespace ui {
class Image;
}

class CommonBlackBg : public BehaviourOf<CommonBlackBg> {
 public:
  ui::Image* img = nullptr;  // its own object's image, taken when created

  void Awake() override;
  void OnEnable() override;
};

}  // namespace vx

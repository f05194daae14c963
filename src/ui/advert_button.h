// AdvertButton: keeps a window's advert button honest. While the advert service has no rewarded
// advert ready, the button is grey, takes no touches and its label says that no advert is
// available; once one is ready, it has its own colour and label and works. It asks AdsManager
// each frame while shown (readiness is the service's state and may change at any moment), and
// when it shows. It relies on GameManager for the manager and the texts; it never shows adverts.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene/behaviour.h"

namespace vx {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class AdvertButton : public BehaviourOf<AdvertButton> {
 public:
  static constexpr Color kUnavailableColor{0.46f, 0.48f, 0.56f, 1};
  static constexpr const char* kReadyKey = "ui_watch_ad";
  static constexpr const char* kUnavailableKey = "ui_no_advert";

  ui::Button* button = nullptr;
  ui::Image* image = nullptr;  // the button's picture, grey while unavailable
  ui::Text* label = nullptr;
  Color readyColor;  // the picture's colour as the scene set it

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  // Shows the button as the service's readiness says now.
  void Refresh();

 private:
  bool available_ = false;
  bool shown_ = false;  // the look has been set once
};

}  // namespace vx

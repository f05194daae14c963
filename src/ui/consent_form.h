// ConsentFormMenuExample: the consent form's behaviour: Yes allows personalised adverts, No refuses
// them; either answer goes to AdsManager::UpdateConsentStatus and closes the form. The scene
// supplies the two buttons (the HUD content sets them); Ui::ShowConsentForm opens it, at start-up
// and from the settings window. It owns no answer: GameManager keeps it.
#pragma once

#include "platform/scene/behaviour.h"

namespace vx {

namespace ui {
class Button;
}

class ConsentFormMenuExample : public BehaviourOf<ConsentFormMenuExample> {
 public:
  ui::Button* yesButton = nullptr;
  ui::Button* noButton = nullptr;

  // The start, the first time the form shows: the two buttons are connected.
  void OnEnable() override;
  void Answer(bool allowPersonalisedAds);

 private:
  bool started_ = false;
};

}  // namespace vx

// AgeGateMenuExample: the age gate window's behaviour. The player sets an age with the slider
// (1 to 99, or 100+ at the right end; nothing at the left end) and confirms it with OK, which is
// greyed and takes no touches until an age is set; the answer goes to AdsManager::UpdateUserAge and
// the window closes. Its privacy and terms controls open GameManager's page addresses in the
// device's browser, and are hidden when an address is empty. The scene supplies its parts (the HUD
// content sets every reference); Ui::ShowSelectAge opens it and fills its three texts. It owns no
// answer: GameManager keeps it.
#pragma once

#include <cstdint>

#include "platform/math.h"
#include "platform/scene/behaviour.h"

namespace vx {

namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui

class AgeGateMenuExample : public BehaviourOf<AgeGateMenuExample> {
 public:
  ui::Button* okButton = nullptr;
  ui::Text* okButtonText = nullptr;
  Color okButtonTextColor;  // the label's colour as the scene set it, taken at the start
  ui::Text* currentYearText = nullptr;
  ui::Slider* ageSlider = nullptr;
  std::int32_t ageSelected = -1;  // -1: none
  ui::Text* title_txt = nullptr;
  ui::Text* desc_txt = nullptr;
  ui::Text* select_txt = nullptr;
  ui::Button* privacyButton = nullptr;
  ui::Button* termsButton = nullptr;

  // The start, the first time the window shows (it opens in the frame the game builds it, so that
  // it can be answered at once): the buttons and the slider are connected and reset. Each time it
  // shows, a link without an address is hidden.
  void OnEnable() override;
  // Each slider change: the age shown and whether OK may be pressed.
  void UpdateSlider(float value);
  void OkOnClick();
  void PrivacyClick();
  void TermsClick();

 private:
  void SetOkAvailable(bool available);
  bool started_ = false;
};

}  // namespace vx

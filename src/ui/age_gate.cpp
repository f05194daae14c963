/*
 * Runs the age question from slider to answer. OnEnable connects the controls once and starts with
 * no age; each slider change then updates ageSelected and switches OK on or off to match, and OK
 * passes the age to the ads manager and closes the window.
 */
#include "ui/age_gate.h"

#include <cmath>
#include <string>

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/page_links.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr float kUnavailableAlpha = 0.3f;
constexpr const char* kNoAge = "- -";

}  // namespace

void AgeGateMenuExample::OnEnable() {
  // The settings may have changed the addresses since the gate last showed.
  if (GameManager::inst) {
    ShowLink(privacyButton, GameManager::inst->privacyPolicyUrl);
    ShowLink(termsButton, GameManager::inst->termsOfServiceUrl);
  }
  // A second pass would add the click listeners again and could save the faded label colour as the
  // original one.
  if (started_) return;
  started_ = true;
  if (okButton) okButton->AddClickListener([this] { OkOnClick(); });
  // Must come before SetOkAvailable, which writes the label's colour from this saved copy.
  if (okButtonText) okButtonTextColor = okButtonText->color;
  SetOkAvailable(false);
  if (currentYearText) currentYearText->text = kNoAge;
  if (ageSlider) {
    ageSlider->RemoveAllListeners();
    // Set before the new listener is added, so that this reset does not reach UpdateSlider.
    ageSlider->SetValue(0);
    ageSlider->AddValueChangedListener([this](float value) { UpdateSlider(value); });
  }
  if (privacyButton) privacyButton->AddClickListener([this] { PrivacyClick(); });
  if (termsButton) termsButton->AddClickListener([this] { TermsClick(); });
}

void AgeGateMenuExample::UpdateSlider(float value) {
  // Halves round to even, on the single-precision product as the slider gives it.
  const int age = static_cast<int>(std::nearbyint(value * 100.0f));
  if (age <= 0) {
    ageSelected = -1;
    if (currentYearText) currentYearText->text = kNoAge;
    SetOkAvailable(false);
    return;
  }
  SetOkAvailable(true);
  if (age < 100) {
    // Compared before ageSelected is overwritten: the sound marks a new whole age, not every small
    // move of the slider.
    if (age != ageSelected) GameManager::inst->PlaySound("hit");
    ageSelected = age;
    if (currentYearText) currentYearText->text = std::to_string(age);
  } else {
    if (currentYearText) currentYearText->text = "100+";
    ageSelected = 100;
  }
}

void AgeGateMenuExample::OkOnClick() {
  if (ageSelected == -1) return;
  GameManager& manager = *GameManager::inst;
  manager.PlaySound("buy1");
  if (manager.adsManager) manager.adsManager->UpdateUserAge(ageSelected);
  Ui::inst->ShowSelectAge(false);
}

void AgeGateMenuExample::PrivacyClick() { OpenPage(*this, GameManager::inst->privacyPolicyUrl, "Age gate"); }

void AgeGateMenuExample::TermsClick() { OpenPage(*this, GameManager::inst->termsOfServiceUrl, "Age gate"); }

void AgeGateMenuExample::SetOkAvailable(bool available) {
  if (okButtonText) {
    // Starting from the saved colour each time changes only the alpha and undoes an earlier fade.
    okButtonText->color = okButtonTextColor;
    if (!available) okButtonText->color.a = kUnavailableAlpha;
  }
  if (okButton) okButton->interactable = available;
}

}  // namespace vx

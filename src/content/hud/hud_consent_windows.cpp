/*
 * Each function adds one behaviour to a named object, points its fields at the widgets it works
 * with and returns it. The three share no state and can run in any order. A lookup that fails
 * throws, so a behaviour that is returned has every field assigned here.
 */
#include "content/hud/hud_consent_windows.h"

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "ui/advert_button.h"
#include "ui/age_gate.h"
#include "ui/consent_form.h"

namespace vx {

AgeGateMenuExample& AttachAgeGate(const HudRefs& refs) {
  auto& gate = refs.Object("selectAge").AddComponent<AgeGateMenuExample>();
  gate.okButton = &refs.Button("selectAgeOk");
  gate.okButtonText = &refs.Text("selectAgeOkTxt");
  gate.currentYearText = &refs.Text("selectAgeYear");
  gate.ageSlider = refs.Object("selectAgeSlider").GetComponent<ui::Slider>();
  // HudRefs has no slider lookup, so the null that GetComponent gives for an object without one is
  // caught here, with the same kind of message.
  if (!gate.ageSlider) refs.Fail("selectAgeSlider", "has no slider widget");
  gate.title_txt = &refs.Text("selectAgeTitle");
  gate.desc_txt = &refs.Text("selectAgeDesc");
  gate.select_txt = &refs.Text("selectAgeSelect");
  gate.privacyButton = &refs.Button("selectAgePrivacy");
  gate.termsButton = &refs.Button("selectAgeTerms");
  return gate;
}

ConsentFormMenuExample& AttachConsentForm(const HudRefs& refs) {
  auto& form = refs.Object("consentForm").AddComponent<ConsentFormMenuExample>();
  form.yesButton = &refs.Button("consentFormYes");
  form.noButton = &refs.Button("consentFormNo");
  return form;
}

AdvertButton& AttachAdvertButton(const HudRefs& refs, const std::string& button) {
  auto& advert = refs.Object(button).AddComponent<AdvertButton>();
  advert.button = &refs.Button(button);
  advert.image = &refs.Image(button);
  // Reads through image, so it must follow the line that sets it.
  advert.readyColor = advert.image->color;
  advert.label = &refs.TextBelow(button);
  return advert;
}

}  // namespace vx

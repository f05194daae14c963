// The start-up questions of the HUD: the age gate (selectAge: its texts, the slider, the age shown,
// OK and the privacy and terms links) and the consent form (consentForm: Yes and No), each given
// its behaviour with every part set; and the advert buttons of the common windows, each given the
// AdvertButton that shows it unavailable while no advert is ready. Relies on HudRefs, so a missing
// part is a ContentError naming it; the behaviours connect their buttons themselves when first shown.
#pragma once

#include <string>

#include "content/hud/hud_refs.h"

namespace vx {

class AgeGateMenuExample;
class AdvertButton;
class ConsentFormMenuExample;

AgeGateMenuExample& AttachAgeGate(const HudRefs& refs);
ConsentFormMenuExample& AttachConsentForm(const HudRefs& refs);
// button names an advert button whose first text below it is its label.
AdvertButton& AttachAdvertButton(const HudRefs& refs, const std::string& button);

}  // namespace vx

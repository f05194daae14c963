/*
 * Connects the two buttons on the first showing, then passes the player's answer to the ads
 * manager and closes the form.
 */
#include "ui/consent_form.h"

#include "platform/widgets/button.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

void ConsentFormMenuExample::OnEnable() {
  // Connecting again on a later showing would make one press answer more than once.
  if (started_) return;
  started_ = true;
  if (yesButton) yesButton->AddClickListener([this] { Answer(true); });
  if (noButton) noButton->AddClickListener([this] { Answer(false); });
}

void ConsentFormMenuExample::Answer(bool allowPersonalisedAds) {
  if (AdsManager* ads = GameManager::inst->adsManager) ads->UpdateConsentStatus(allowPersonalisedAds);
  Ui::inst->ShowConsentForm(false);
}

}  // namespace vx

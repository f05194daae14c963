/*
 * Compares the advert service's readiness with the look last shown, and rewrites the button,
 * picture and label only when they differ.
 */
#include "ui/advert_button.h"

#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"

namespace vx {

void AdvertButton::Refresh() {
  const GameManager* manager = GameManager::inst;
  const bool available = manager && manager->adsManager && manager->adsManager->IsRewardedAdReady();
  // shown_ lets the first call through: available_ starts false and would otherwise already match
  // an unready service.
  if (shown_ && available == available_) return;
  shown_ = true;
  available_ = available;
  if (button) button->interactable = available;
  if (image) image->color = available ? readyColor : kUnavailableColor;
  if (label && manager) label->text = manager->GetText(available ? kReadyKey : kUnavailableKey);
}

}  // namespace vx

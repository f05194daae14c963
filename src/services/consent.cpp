// The player's age and consent answers: the start-up gate that waits for them, the answers of the
// age gate and the consent form, and the questions other parts ask about them. GameManager keeps
// the answers (and the save stores them); AdsManager acts on them.
#include <string>

#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

bool GameManager::GameLoadComplete() {
  if (selectedAge == 0) {
    Ui::inst->ShowSelectAge(true);
    return false;
  }
  if (adsManager && adsManager->ShouldShowConsentForm()) {
    Ui::inst->ShowConsentForm(true);
    return false;
  }
  if (adsManager && !adsManager->isInit) adsManager->Init();
  return true;
}

bool GameManager::CanCreateAds() const {
  if (selectedAge == 0) return false;
  if (selectedAge >= ageOfConsent && lastDownloadedLocationIsEu) return shownGDPRConsentForm;
  return true;
}

void AdsManager::UpdateUserAge(std::int32_t ageSelected) {
  GameManager& manager = *GameManager::inst;
  manager.selectedAge = ageSelected;
  SaveSystem::SaveGame();
  GetEngine().GetLog().Info("KT_ADVERT AGESETTING -AGE=" + std::to_string(manager.selectedAge));
  if (manager.selectedAge < manager.ageOfConsent) {
    manager.shownGDPRConsentForm = true;
    manager.showPersonalisedAds = false;
    manager.LogAnalyticsEvent("UnderAgeOfConsent", "", -1);
    SaveSystem::SaveGame();
    manager.game->ContinueCreateAll();
  } else if (locationRecieved && manager.isInEU && !manager.shownGDPRConsentForm) {
    // Start-up goes on after the consent answer.
    Ui::inst->ShowConsentForm(true);
    return;
  }
  if (!isInit) Init();
  manager.game->ContinueCreateAll();
}

void AdsManager::UpdateConsentStatus(bool allowPersonalisedAds) {
  GameManager& manager = *GameManager::inst;
  manager.shownGDPRConsentForm = true;
  manager.showPersonalisedAds = allowPersonalisedAds;
  manager.LogAnalyticsEvent(allowPersonalisedAds ? "GivenConsent" : "NOTGivenConsent", "", -1);
  SaveSystem::SaveGame();
  // Adverts set up earlier keep the consent they were given until the next start.
  if (!isInit) Init();
  manager.game->ContinueCreateAll();
}

bool AdsManager::ShouldShowConsentForm() const {
  const GameManager& manager = *GameManager::inst;
  return !manager.shownGDPRConsentForm && manager.selectedAge >= manager.ageOfConsent &&
         manager.lastDownloadedLocationIsEu;
}

bool AdsManager::CanUpdateConsent() const {
  const GameManager& manager = *GameManager::inst;
  return manager.isInEU && manager.selectedAge >= manager.ageOfConsent;
}

}  // namespace vx

/*
 * Connects the advert service's events to the game and shows a rewarded advert on request. Once
 * EnableAdNetwork has set the listener, a reward event goes through PayTheReward to
 * Game::AdsCompleted. The other events are only logged.
 */
#include "services/ads_manager.h"

#include <string>

#include "core/game.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

// The handlers look the root up when an event arrives rather than holding it: the service may
// outlive the scene.
void LogAdvertEvent(const std::string& line) {
  if (GameManager::inst) GameManager::inst->GetEngine().GetLog().Info(line);
}

// Only the rewarded event leads here, so closing an advert pays nothing by itself. When the root
// or its game is gone, the event is dropped without payment.
void PayTheReward(const std::string& placement) {
  LogAdvertEvent("Rewarded advert rewarded: " + placement);
  if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->AdsCompleted();
}

}  // namespace

void AdsManager::EnableAdNetwork() {
  GetEngine().GetServices().ads.SetListener(AdsEvents{
      .onRewarded = PayTheReward,
      .onClosed = [] { LogAdvertEvent("Rewarded advert closed"); },
      .onShowFailed = [](const std::string& error) { LogAdvertEvent("Rewarded advert show failed: " + error); },
      .onAvailabilityChanged =
          [](bool available) {
            LogAdvertEvent(std::string("Rewarded advert available: ") + (available ? "true" : "false"));
          },
  });
}

void AdsManager::ShowRewardedAd() {
  AdsService& ads = GetEngine().GetServices().ads;
  // Showing an advert pays nothing at this point; the payment waits for the service's rewarded
  // event.
  if (ads.IsRewardedReady()) ads.ShowRewarded(kRewardedPlacement);
  else GetEngine().GetLog().Info("No rewarded advert is available");
}

}  // namespace vx

#include "services/ads_manager.h"

#include <memory>
#include <optional>
#include <string>

#include "core/game.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/review.h"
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

void PayTheReward(const std::string& placement) {
  LogAdvertEvent("Rewarded advert rewarded: " + placement);
  if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->AdsCompleted();
}

// The answer of one review step, filled by the service's callback and polled by the routine. Shared
// because the callback may come after the routine has gone.
using ReviewAnswer = std::shared_ptr<std::optional<bool>>;

ReviewService::Done Into(const ReviewAnswer& answer) {
  return [answer](bool ok) { *answer = ok; };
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
  if (ads.IsRewardedReady()) ads.ShowRewarded(kRewardedPlacement);
  else GetEngine().GetLog().Info("No rewarded advert is available");
}

Routine AdsManager::LoadReview() {
  const ReviewAnswer requested = std::make_shared<std::optional<bool>>();
  GetEngine().GetServices().review.RequestReview(Into(requested));
  while (!requested->has_value()) co_await NextFrame{};
  if (!**requested) {
    GetEngine().GetLog().Info("The review request failed");
    co_return;
  }
  _playReviewInfo = true;
  GetEngine().Routines().Start(*this, ShowReview());
}

Routine AdsManager::ShowReview() {
  const ReviewAnswer launched = std::make_shared<std::optional<bool>>();
  GetEngine().GetServices().review.LaunchReview(Into(launched));
  while (!launched->has_value()) co_await NextFrame{};
  _playReviewInfo = false;
  if (!**launched) {
    GetEngine().GetLog().Info("The review flow did not launch");
    co_return;
  }
  if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->reviewShowed = true;
}

}  // namespace vx

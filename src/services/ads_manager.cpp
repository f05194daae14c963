/*
 * Passes the player's answers to the advert service, shows rewarded adverts on request and runs
 * the review prompt. Init must come before the prompt, since it sets the review client that
 * LoadReview tests for. The prompt is two routines in a row: LoadReview requests a flow and starts
 * ShowReview, which launches it and marks the game. Each checks a shared answer once a frame until
 * the service's callback fills it.
 */
#include "services/ads_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/ads.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/review.h"
#include "platform/services.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

// The answer of one review step, filled by the service's callback and polled by the routine. Shared
// because the callback may come after the routine has gone.
using ReviewAnswer = std::shared_ptr<std::optional<bool>>;

ReviewService::Done Into(const ReviewAnswer& answer) {
  return [answer](bool ok) { *answer = ok; };
}

}  // namespace

// Tests the highest limit first, and each limit is inclusive: 18 gives MA, 17 and 12 give T, 11
// gives PG and 6 gives G.
const char* ContentRatingForAge(std::int32_t age) {
  if (age >= 18) return "MAX_AD_CONTENT_RATING_MA";
  if (age >= 12) return "MAX_AD_CONTENT_RATING_T";
  if (age >= 7) return "MAX_AD_CONTENT_RATING_PG";
  return "MAX_AD_CONTENT_RATING_G";
}

void AdsManager::Start() { GetEngine().Routines().Start(*this, PeriodicallyTryGettingEEALocation()); }

void AdsManager::OnApplicationPause(bool isPaused) {
  GetEngine().GetLog().Info("Adverts: application paused=" + Culture::FormatBool(isPaused));
  GetEngine().GetServices().ads.SetPaused(isPaused);
}

void AdsManager::Init() {
  const GameManager& manager = *GameManager::inst;
  AdsService& ads = GetEngine().GetServices().ads;
  isInit = true;
  // Handlers, age, consent and metadata all go in before ads.Init, so that the service starts with
  // them in place.
  EnableAdNetwork();
  ads.SetNetworkStateTracking(true);
  ads.SetUserAge(manager.selectedAge);
  ads.SetConsent(manager.showPersonalisedAds);
  // The comparison is strict: a player exactly at ageOfConsent is sent as "false".
  ads.SetMetaData(kUnderAgeKey, manager.selectedAge < manager.ageOfConsent ? "true" : "false");
  ads.SetMetaData(kContentRatingKey, ContentRatingForAge(manager.selectedAge));
  ads.Init(appKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Offerwall, AdUnit::Banner});
  ads.LoadInterstitial();
  _reviewManager = &GetEngine().GetServices().review;
  GetEngine().GetLog().Info("Adverts set up: age " + std::to_string(manager.selectedAge) +
                            ", personalised=" + Culture::FormatBool(manager.showPersonalisedAds));
}

void AdsManager::ShowRewardedAd() {
  AdsService& ads = GetEngine().GetServices().ads;
  if (ads.IsRewardedReady()) ads.ShowRewarded(kRewardedPlacement);
  else GetEngine().GetLog().Info("No rewarded advert is available");
}

bool AdsManager::IsRewardedAdReady() const { return GetEngine().GetServices().ads.IsRewardedReady(); }

Routine AdsManager::LoadReview() {
  if (!_reviewManager) {
    GetEngine().GetLog().Info("The review prompt waits for the advert set-up");
    co_return;
  }
  const ReviewAnswer requested = std::make_shared<std::optional<bool>>();
  _reviewManager->RequestReview(Into(requested));
  while (!requested->has_value()) co_await NextFrame{};
  // The first star reaches the optional, the second the answer inside it; a filled optional can
  // still hold false.
  if (!**requested) {
    GetEngine().GetLog().Info("The review request failed");
    co_return;
  }
  _playReviewInfo = true;
  GetEngine().Routines().Start(*this, ShowReview());
}

Routine AdsManager::ShowReview() {
  const ReviewAnswer launched = std::make_shared<std::optional<bool>>();
  _reviewManager->LaunchReview(Into(launched));
  while (!launched->has_value()) co_await NextFrame{};
  // Cleared before the result is tested, so a failed launch ends the prepared state too.
  _playReviewInfo = false;
  if (!**launched) {
    GetEngine().GetLog().Info("The review flow did not launch");
    co_return;
  }
  // Frames may have passed during the wait, so the manager and its game are checked here.
  if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->reviewShowed = true;
}

void AdsManager::LoadAndShowReview() { GetEngine().Routines().Start(*this, LoadReview()); }

}  // namespace vx

// AdsManager: the outside services of adverts and consent, on the root object beside GameManager.
// It sets the advert service up once the player's age and consent are known (with the age, the
// consent, the under-age flag and the content rating), listens to its events (a paid advert
// completes the pending reward through Game::AdsCompleted; each paid impression goes to analytics),
// and shows a rewarded advert when a window asks (ads_manager.cpp, advert_events.cpp). It runs the
// consent-region check (location_check.cpp), takes the answers of the age gate and the consent form
// (consent.cpp) and runs the in-app review prompt. It relies on the engine's AdsService, HttpClient
// and ReviewService, and on GameManager, which keeps the answers; it never pays anything itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/http.h"
#include "platform/routine/routine.h"
#include "platform/scene/behaviour.h"

namespace vx {

class ReviewService;

// The ad network's maximum content rating for a player of age years.
const char* ContentRatingForAge(std::int32_t age);

// What a consent-location answer says: inRegion is the answer's flag, or empty with the reason
// when the answer cannot be read (which counts as unknown).
struct LocationAnswer {
  std::optional<bool> inRegion;
  std::string problem;
};
LocationAnswer ReadLocationAnswer(const HttpResponse& response);

class AdsManager : public BehaviourOf<AdsManager> {
 public:
  // The metadata keys of the under-age flag and the content rating, as the ad network reads them.
  static constexpr const char* kUnderAgeKey = "is_under_age_of_consent";
  static constexpr const char* kContentRatingKey = "max_ad_content_rating";
  // The path asked of the consent-location service, after its address.
  static constexpr const char* kLocationPath = "/getconfig/pubvendors";
  // A location answer is a few bytes of JSON; a longer one is not read.
  static constexpr std::size_t kMaxLocationAnswerBytes = 16 * 1024;
  // Location requests waiting at once, at most: a hanging service does not pile them up.
  static constexpr int kMaxWaitingLocationRequests = 3;

  // ---- settings of the package, given at boot (assets/settings/adverts.json) ----
  std::string appKey;
  std::string adPlatform;
  std::string locationEndpoint;  // empty: no request; the location counts as unknown

  // The advert service has been set up in this run.
  bool isInit = false;
  // A location answer arrived in this run (not saved).
  bool locationRecieved = false;
  // The review client, created by Init; null before.
  ReviewService* _reviewManager = nullptr;
  // A review flow is prepared, between the request and its launch.
  bool _playReviewInfo = false;

  // Starts the location check, once boot has given the settings.
  void Start() override;
  // Logs the new state and passes it to the advert service.
  void OnApplicationPause(bool isPaused) override;

  // ---- adverts (ads_manager.cpp) ----
  // Sets the advert service up with the age and consent answers. Runs once per run.
  void Init();
  // Connects the service's events to their handlers (advert_events.cpp).
  void EnableAdNetwork();
  // Shows a rewarded advert when one is ready; otherwise logs that none is and leaves the pending
  // reward and its window as they are.
  void ShowRewardedAd();
  // Whether the service has a rewarded advert ready now (asked each time).
  bool IsRewardedAdReady() const;

  // ---- consent (consent.cpp) ----
  // The age gate's answer: saved; under the age of consent the question is settled, otherwise
  // the consent form opens when the location says so; start-up goes on when nothing is left.
  void UpdateUserAge(std::int32_t ageSelected);
  // The consent form's answer: saved; adverts are set up and start-up goes on.
  void UpdateConsentStatus(bool allowPersonalisedAds);
  // An adult in the consent region (as last downloaded) has not settled the consent question.
  bool ShouldShowConsentForm() const;
  // The settings window may offer the consent form again.
  bool CanUpdateConsent() const;

  // ---- the consent-region check (location_check.cpp) ----
  // Each second until an answer arrives: asks again (while the device is online and fewer than
  // kMaxWaitingLocationRequests are waiting).
  Routine PeriodicallyTryGettingEEALocation();
  // One request and its answer. An answer that cannot be read, a failed request or an empty
  // address counts as unknown (in the region) when no answer came before; each logs one line.
  Routine CheckIsInEEAOrUnknown();

  // ---- the review prompt ----
  // Asks the review service for a review flow and, when one comes, launches it (ShowReview). Run it
  // as a routine of this behaviour.
  Routine LoadReview();
  // Launches the prepared flow; a launch that works marks the review as shown in Game, so that the
  // game never asks again. A failed step leaves it unmarked: the next boss asks again.
  Routine ShowReview();
  // Starts LoadReview; nothing in the game calls it.
  void LoadAndShowReview();

 private:
  // Applies a location answer b: the region flags, and what they mean for personalised adverts.
  void ApplyLocation(bool inRegion);
  // A request that gave no readable answer: the unknown answer, unless one came before.
  void ApplyUnreadableLocation(const std::string& problem);

  int waitingLocationRequests_ = 0;
};

}  // namespace vx

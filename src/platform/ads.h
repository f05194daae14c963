// Rewarded adverts through an advertising mediation service: set-up with the application key,
// consent and metadata, an is-ready question, the show request, and the service's events.
// Implemented by each backend (none: NoAds). Relies on the standard library only. Every event
// reaches the listener on the main thread from Poll(), never inside the call that caused it.
#pragma once

#include <functional>
#include <string>

namespace vx {

// The service's events; any member may be left empty (each defaults to {} so that a designated
// initialiser may name only the ones it needs).
struct AdsEvents {
  // The player watched the advert to the end and earned its reward.
  std::function<void(std::string placement)> onRewarded = {};
  // The advert was closed, after a reward or not.
  std::function<void()> onClosed = {};
  std::function<void(std::string error)> onShowFailed = {};
  std::function<void(bool available)> onAvailabilityChanged = {};
  // One paid impression as the service's JSON text (network, ad unit, instance, revenue ...).
  std::function<void(std::string impressionJson)> onImpression = {};
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Replaces the listener; set it before Init so that no event is missed.
  virtual void SetListener(AdsEvents events) = 0;
  virtual void Init(const std::string& appKey, const std::string& userId) = 0;
  // Whether the player allows personalised adverts.
  virtual void SetConsent(bool personalised) = 0;
  // The player's age in years, for the service's user segment.
  virtual void SetUserAge(int years) = 0;
  // A network flag the service passes on, such as the under-age flag ("true"/"false").
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual bool IsRewardedReady() const = 0;
  // Shows a rewarded advert; the outcome arrives as events (onRewarded then onClosed, or
  // onShowFailed, also when none was ready).
  virtual void ShowRewarded(const std::string& placement) = 0;
  // Called once per frame on the main thread: delivers the events that have arrived.
  virtual void Poll() {}
};

}  // namespace vx

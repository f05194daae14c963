// Rewarded adverts through an advertising mediation service: set-up with the application key, the
// player's age and consent and the ad network's flags, the ad units, an is-ready question, the show
// request, the application's pause, and the service's events. Implemented by each backend (none:
// NoAds; a house card: HouseAds). Relies on the standard library only. Every event reaches the
// listener on the main thread from Poll(), never inside the call that caused it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// The units a service is initialised with, in the order the game names them.
enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };

// The events the game hears, named by the unit and what happened. The group decides which
// listener member carries the event (see AdsEvents).
enum class AdEvent {
  // A unit failed: onFailed.
  RewardedVideoShowFailed,
  InterstitialLoadFailed,
  OfferwallShowFailed,
  OfferwallCreditsFailed,
  // One instance of a unit failed: onInstanceFailed.
  RewardedVideoInstanceLoadFailed,
  RewardedVideoInstanceShowFailed,
  InterstitialInstanceLoadFailed,
  InterstitialInstanceShowFailed,
  // A flag changed: onAvailability.
  RewardedVideoAvailabilityChanged,
  OfferwallAvailable,
  // Something happened that the game only notes: onNotice.
  RewardedVideoOpened,
  RewardedVideoClosed,
  RewardedVideoStarted,
  RewardedVideoEnded,
  RewardedVideoClicked,
  InterstitialReady,
  OfferwallOpened,
  OfferwallClosed,
  RewardedVideoInstanceLoaded,
  RewardedVideoInstanceOpened,
  RewardedVideoInstanceClicked,
  RewardedVideoInstanceRewarded,
  RewardedVideoInstanceClosed,
  InterstitialInstanceReady,
  InterstitialInstanceOpened,
  InterstitialInstanceClicked,
  InterstitialInstanceClosed,
};

// The event's name as log lines write it, such as "rewarded video show failed".
const char* AdEventName(AdEvent event);

struct AdError {
  int code = 0;
  std::string description = {};
};

// A rewarded advert watched to its end: where it was shown and what it pays.
struct AdReward {
  std::string placement = {};
  std::string rewardName = {};
  int rewardAmount = 0;
};

// One paid impression as the service reports it.
struct AdImpression {
  std::string adNetwork = {};     // the network that served it
  std::string adUnit = {};        // the unit, as the service names it
  std::string instanceName = {};  // the network's instance
  std::optional<double> revenue;  // none when the service did not report one
  std::string text = {};          // the service's own one-line description
  std::string rawData = {};       // everything the service sent, as JSON
};

// The service's listener; any member may be left empty (each defaults to {} so that a designated
// initialiser may name only the ones it needs).
struct AdsEvents {
  // The player watched the advert to the end and earned its reward.
  std::function<void(AdReward reward)> onRewarded = {};
  std::function<void(AdImpression impression)> onImpression = {};
  std::function<void(AdEvent event, AdError error)> onFailed = {};
  std::function<void(AdEvent event, std::string instanceId, AdError error)> onInstanceFailed = {};
  // The offerwall's credit report, by the service's keys ("credits", "totalCredits").
  std::function<void(std::map<std::string, std::string> credits)> onOfferwallCredited = {};
  std::function<void(AdEvent event, bool available)> onAvailability = {};
  // subject: the instance id or placement name the event carries; "" when none.
  std::function<void(AdEvent event, std::string subject)> onNotice = {};
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Replaces the listener; set it before Init so that no event is missed.
  virtual void SetListener(AdsEvents events) = 0;
  // Whether the service follows the device's network state (it loads again when it returns).
  virtual void SetNetworkStateTracking(bool track) = 0;
  // The player's age in years, for the service's user segment.
  virtual void SetUserAge(int years) = 0;
  // Whether the player allows personalised adverts.
  virtual void SetConsent(bool personalised) = 0;
  // A flag the service passes on to its ad networks, such as the under-age flag ("true"/"false").
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  // Starts the service with the game's application key and the units it uses.
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsRewardedReady() const = 0;
  // Shows a rewarded advert; the outcome arrives as events (onRewarded, then the closed notice;
  // the closed notice alone when the player leaves early; onFailed, also when none was ready).
  virtual void ShowRewarded(const std::string& placement) = 0;
  // The application went to the background (true) or came back (false).
  virtual void SetPaused(bool paused) = 0;
  // Called once per frame on the main thread: delivers the events that have arrived.
  virtual void Poll() {}
};

}  // namespace vx

// AdsManager's handlers of the advert service's events. Only the reward changes the game; the
// impression goes to analytics; every other event is logged.
#include <exception>
#include <map>
#include <string>

#include "core/game.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// The handlers look the manager up when an event arrives rather than holding it: the service may
// outlive the scene.
AdsManager* Manager(ObjectRef self) { return self.GetComponent<AdsManager>(); }

// An event that arrives after the manager's object is gone finds no manager, and its line is
// dropped: the log is reached through the manager's engine.
void LogAdvertEvent(ObjectRef self, const std::string& line) {
  if (AdsManager* manager = Manager(self)) manager->GetEngine().GetLog().Info("Adverts: " + line);
}

std::string ErrorText(const AdError& error) { return "code " + std::to_string(error.code) + ", " + error.description; }

// A key the service left out gives empty text, so the caller can build its line without checking
// first.
std::string Entry(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? "" : it->second;
}

// The reward's amount and name go no further than the log line. What the player gets is chosen by
// doAfterAds inside Game::AdsCompleted, which then clears that key, so a second reward event with
// no new key set pays nothing.
void PayTheReward(ObjectRef self, const AdReward& reward) {
  LogAdvertEvent(self, "rewarded video rewarded: " + std::to_string(reward.rewardAmount) + " " + reward.rewardName +
                           " (" + reward.placement + ")");
  // Both pointers can be null: inst is cleared when the GameManager is destroyed, and game stays
  // null until InitGame finds it. A reward that arrives then is only logged.
  if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->AdsCompleted();
}

// The analytics event of a paid impression. An impression that cannot be sent (no revenue, a
// service that throws) is dropped without a word.
void ReportImpression(ObjectRef self, const AdImpression& impression) {
  AdsManager* manager = Manager(self);
  if (!manager) return;
  Log& log = manager->GetEngine().GetLog();
  log.Info("Adverts: impression " + impression.text);
  log.Info("Adverts: impression data " + impression.rawData);
  // The value parameter below dereferences revenue, so this test has to come first. It stands
  // after the two log calls, so an impression without revenue still gets them.
  if (!impression.revenue) return;
  try {
    manager->GetEngine().GetServices().analytics.LogEvent("ad_impression", {{"ad_platform", manager->adPlatform},
                                                                            {"ad_source", impression.adNetwork},
                                                                            {"ad_unit_name", impression.adUnit},
                                                                            {"ad_format", impression.instanceName},
                                                                            {"currency", std::string("USD")},
                                                                            {"value", *impression.revenue}});
  } catch (const std::exception&) {
  }
}

}  // namespace

// The handlers take self by value because they run after this function has returned. Those with an
// AdEvent parameter can serve more than one event, so the event's name opens their log line.
void AdsManager::EnableAdNetwork() {
  const ObjectRef self = GetGameObject();
  GetEngine().GetServices().ads.SetListener(AdsEvents{
      .onRewarded = [self](AdReward reward) { PayTheReward(self, reward); },
      .onImpression = [self](AdImpression impression) { ReportImpression(self, impression); },
      .onFailed =
          [self](AdEvent event, AdError error) {
            // With code 3 and the description "no fill" the line ends in ": code 3, no fill".
            LogAdvertEvent(self, std::string(AdEventName(event)) + ": " + ErrorText(error));
          },
      .onInstanceFailed =
          [self](AdEvent event, std::string instanceId, AdError error) {
            LogAdvertEvent(self,
                           std::string(AdEventName(event)) + ": instance " + instanceId + ", " + ErrorText(error));
          },
      .onOfferwallCredited =
          [self](std::map<std::string, std::string> credits) {
            LogAdvertEvent(self, "offerwall credited: credits " + Entry(credits, "credits") + ", total credits " +
                                     Entry(credits, "totalCredits"));
          },
      .onAvailability =
          [self](AdEvent event, bool available) {
            LogAdvertEvent(self, std::string(AdEventName(event)) + ": " + Culture::FormatBool(available));
          },
      .onNotice =
          [self](AdEvent event, std::string subject) {
            // An empty subject leaves the bare event name, without a trailing space.
            LogAdvertEvent(self, std::string(AdEventName(event)) + (subject.empty() ? "" : " " + subject));
          },
  });
}

}  // namespace vx

// The "none" implementations a backend passes for a feature it lacks: no network, no advert
// ever ready, analytics unavailable with the registered defaults as remote values, sign-in
// failing, no notifications, no review. They keep the interfaces' promise that answers arrive
// from Poll() and never inside the asking call. Relies only on the interfaces; they never
// pretend that something worked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/games_service.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/pending_calls.h"
#include "platform/review.h"

namespace vx {

// Every GET answers the error "no network".
class NoHttp final : public HttpClient {
 public:
  void Get(const std::string& url, Callback callback) override;
  void Poll() override { pending_.Run(); }

 private:
  PendingCalls pending_;
};

// No advert is ever ready; ShowRewarded reports the rewarded video's show failure.
class NoAds final : public AdsService {
 public:
  void SetListener(AdsEvents events) override { events_ = std::move(events); }
  void SetNetworkStateTracking(bool) override {}
  void SetUserAge(int) override {}
  void SetConsent(bool) override {}
  void SetMetaData(const std::string&, const std::string&) override {}
  void Init(const std::string&, const std::vector<AdUnit>&) override {}
  void LoadInterstitial() override {}
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded(const std::string& placement) override;
  void SetPaused(bool) override {}
  void Poll() override { pending_.Run(); }

 private:
  AdsEvents events_;
  PendingCalls pending_;
};

// The dependency check answers unavailable, events go nowhere, a fetch brings nothing and reads
// answer the registered defaults.
class NoAnalytics final : public KeptRemoteValuesAnalytics {
 public:
  void CheckDependencies(std::function<void(bool available)> callback) override;
  void SetCollectionEnabled(bool) override {}
  void LogEvent(const std::string&, AnalyticsParams) override {}
  void FetchAndActivate(std::function<void(bool fetched)> callback) override;
  void Poll() override { pending_.Run(); }

 private:
  PendingCalls pending_;
};

// Sign-in fails, the player is never signed in, and every request answers false.
class NoGamesService final : public GamesService {
 public:
  void SignIn(Done callback) override;
  bool IsSignedIn() const override { return false; }
  void ReportProgress(const std::string& id, double percent, Done callback) override;
  void Increment(const std::string& id, int steps, Done callback) override;
  void ShowAchievements() override {}
  void OpenSavedGame(const std::string& name,
                     std::function<void(bool ok, SavedGameMeta meta)> callback) override;
  void ReadSavedGame(
      const std::string& name,
      std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) override;
  void WriteSavedGame(const std::string& name, std::vector<std::uint8_t> data, SavedGameMeta meta,
                      Done callback) override;
  void Poll() override { pending_.Run(); }

 private:
  PendingCalls pending_;
};

// Nothing is registered, scheduled or shown; each request is logged, so a reminder the game asks
// for can be seen not to come.
class NoNotifications final : public NotificationService {
 public:
  explicit NoNotifications(Log& log) : log_(log) {}
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
  void Schedule(const Notification& notification) override;
  void CancelAll() override;

 private:
  Log& log_;
};

// Both steps fail, so no prompt is ever shown.
class NoReview final : public ReviewService {
 public:
  void RequestReview(Done callback) override;
  void LaunchReview(Done callback) override;
  void Poll() override { pending_.Run(); }

 private:
  PendingCalls pending_;
};

}  // namespace vx

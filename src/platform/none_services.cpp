/*
 * Turns each request into a ready-made failure. Methods that owe an answer queue it in their own
 * object's PendingCalls, and that object's Poll() delivers it, so an object that is not polled
 * stays silent. The notification methods have no answer to give and write a log line at once
 * instead.
 */
#include "platform/none_services.h"

#include <cmath>
#include <string>
#include <utility>

namespace vx {

// Deliver queues nothing for an empty callback, so a Get without one leaves no trace.
void NoHttp::Get(const std::string&, Callback callback) {
  pending_.Deliver(std::move(callback), HttpResponse{.ok = false, .error = "no network"});
}

void NoAds::ShowRewarded(const std::string&) {
  // The listener is looked up at delivery, so one set in between still hears the failure.
  pending_.Add([this] {
    // Testing onFailed here, not when queueing, means a listener cleared before Poll() simply
    // drops the failure.
    if (events_.onFailed) events_.onFailed(AdEvent::RewardedVideoShowFailed, AdError{0, "no advert service"});
  });
}

void NoAnalytics::CheckDependencies(std::function<void(bool available)> callback) {
  pending_.Deliver(std::move(callback), false);
}

void NoAnalytics::FetchAndActivate(std::function<void(bool fetched)> callback) {
  pending_.Deliver(std::move(callback), false);
}

void NoGamesService::SignIn(Done callback) { pending_.Deliver(std::move(callback), false); }

void NoGamesService::ReportProgress(const std::string&, double, Done callback) {
  pending_.Deliver(std::move(callback), false);
}

void NoGamesService::Increment(const std::string&, int, Done callback) {
  pending_.Deliver(std::move(callback), false);
}

void NoGamesService::OpenSavedGame(const std::string&,
                                   std::function<void(bool ok, SavedGameMeta meta)> callback) {
  // The callback takes two arguments, so a default meta accompanies the false.
  pending_.Deliver(std::move(callback), false, SavedGameMeta{});
}

void NoGamesService::ReadSavedGame(
    const std::string&, std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) {
  pending_.Deliver(std::move(callback), false, std::vector<std::uint8_t>{});
}

void NoGamesService::WriteSavedGame(const std::string&, std::vector<std::uint8_t>, SavedGameMeta,
                                    Done callback) {
  pending_.Deliver(std::move(callback), false);
}

void NoNotifications::RegisterChannel(const std::string& id, const std::string&, const std::string&) {
  log_.Info("Notifications: this device has none; the channel \"" + id + "\" is not registered");
}

void NoNotifications::Schedule(const Notification& notification) {
  // llround rounds halves away from zero: 2.5 is logged as 3 s, 0.4 as 0 s.
  log_.Info("Notifications: this device has none; \"" + notification.title + "\" in " +
            std::to_string(std::llround(notification.fireInSeconds)) + " s is not scheduled");
}

void NoNotifications::CancelAll() { log_.Info("Notifications: this device has none; nothing to cancel"); }

void NoReview::RequestReview(Done callback) { pending_.Deliver(std::move(callback), false); }

// A launch asked for inside RequestReview's callback is answered at the next Poll(), because Run
// counts its calls before starting.
void NoReview::LaunchReview(Done callback) { pending_.Deliver(std::move(callback), false); }

}  // namespace vx

// AdsManager's consent-region check: one GET to the consent-location service each second until an
// answer arrives. An answer that cannot be read counts as unknown, which the service's own key
// counts as in the region: the player is then asked for consent rather than assumed to give it.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"

namespace vx {

namespace {
constexpr const char* kInRegionKey = "is_request_in_eea_or_unknown";
}  // namespace

LocationAnswer ReadLocationAnswer(const HttpResponse& response) {
  if (!response.ok) return {std::nullopt, "the request failed (" + response.error + ")"};
  if (response.body.size() > AdsManager::kMaxLocationAnswerBytes)
    return {std::nullopt, "the answer has " + std::to_string(response.body.size()) + " bytes, more than the " +
                              std::to_string(AdsManager::kMaxLocationAnswerBytes) + " read"};
  const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
  if (answer.is_discarded()) return {std::nullopt, "the answer is not JSON"};
  if (!answer.is_object() || !answer.contains(kInRegionKey))
    return {std::nullopt, std::string("the answer has no \"") + kInRegionKey + "\""};
  if (!answer[kInRegionKey].is_boolean())
    return {std::nullopt, std::string("\"") + kInRegionKey + "\" is not true or false"};
  return {answer[kInRegionKey].get<bool>(), ""};
}

Routine AdsManager::PeriodicallyTryGettingEEALocation() {
  while (!locationRecieved) {
    if (GetEngine().GetServices().device.InternetReachable() && waitingLocationRequests_ < kMaxWaitingLocationRequests)
      GetEngine().Routines().Start(*this, CheckIsInEEAOrUnknown());
    co_await WaitRealSeconds{1};
  }
}

Routine AdsManager::CheckIsInEEAOrUnknown() {
  if (locationEndpoint.empty()) {
    ApplyUnreadableLocation("no address is set");
    co_return;
  }
  // The answer may come after this routine has gone; the slot outlives it.
  const auto answer = std::make_shared<std::optional<HttpResponse>>();
  ++waitingLocationRequests_;
  GetEngine().GetServices().http.Get(locationEndpoint + kLocationPath,
                                     [answer](HttpResponse response) { *answer = std::move(response); });
  while (!answer->has_value()) co_await NextFrame{};
  --waitingLocationRequests_;
  const LocationAnswer reading = ReadLocationAnswer(**answer);
  if (reading.inRegion) ApplyLocation(*reading.inRegion);
  else ApplyUnreadableLocation(reading.problem);
}

void AdsManager::ApplyUnreadableLocation(const std::string& problem) {
  Log& log = GetEngine().GetLog();
  if (locationRecieved) {
    log.Warning("Location check: " + problem + "; the answer that came before stands");
    return;
  }
  log.Warning("Location check: " + problem + "; the location counts as unknown (in the consent region)");
  ApplyLocation(true);
}

void AdsManager::ApplyLocation(bool inRegion) {
  GameManager& manager = *GameManager::inst;
  manager.isInEU = inRegion;
  manager.lastDownloadedLocationIsEu = inRegion;
  GetEngine().GetLog().Info("GameManager.inst.isInEU=" + Culture::FormatBool(inRegion));
  if (!inRegion) {
    manager.showPersonalisedAds = true;
    if (!isInit && manager.selectedAge != 0) Init();
  } else if (!manager.shownGDPRConsentForm) {
    manager.showPersonalisedAds = false;
  }
  locationRecieved = true;
}

}  // namespace vx

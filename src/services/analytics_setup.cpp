// GameManager's start of the analytics provider: the dependency check's answer, the collection
// switch, and the three remote settings with their registered defaults.
#include <exception>
#include <map>
#include <string>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr std::int32_t kAvailable = 0;
constexpr std::int32_t kUnavailableOther = 7;

constexpr const char* kBossDefeatAds = "config_boss_defeat_ads";
constexpr const char* kNotWatchedSecondsAds = "config_not_watched_seconds_ads";
constexpr const char* kShowBanner = "config_show_banner";

}  // namespace

void GameManager::OnAnalyticsDependencies(bool available) {
  dependencyStatus = available ? kAvailable : kUnavailableOther;
  if (available) InitializeAnalytics();
  else GetEngine().GetLog().Warning("Could not resolve all analytics dependencies: UnavailableOther");
}

void GameManager::InitializeAnalytics() {
  Engine& engine = GetEngine();
  AnalyticsService& analytics = engine.GetServices().analytics;
  engine.GetLog().Info("Enabling data collection.");
  try {
    analytics.SetCollectionEnabled(true);
    analytics.SetDefaults({{kBossDefeatAds, "-1"}, {kNotWatchedSecondsAds, "-1"}, {kShowBanner, "false"}});
  } catch (const std::exception& error) {
    engine.GetLog().Error(std::string("remote settings: the defaults were not registered: ") + error.what());
    return;
  }
  // Fetched or not, the reads answer the active values: the defaults when nothing came.
  const ObjectRef self = GetGameObject();
  analytics.FetchAndActivate([self](bool) {
    GameManager* manager = self.GetComponent<GameManager>();
    if (!manager) return;
    const AnalyticsService& settings = manager->GetEngine().GetServices().analytics;
    manager->config_boss_defeat_ads = settings.GetInt64(kBossDefeatAds);
    manager->config_not_watched_seconds_ads = settings.GetInt64(kNotWatchedSecondsAds);
    manager->config_show_banner = settings.GetBool(kShowBanner);
  });
}

}  // namespace vx

// The analytics provider's start: collection and the remote settings only after a successful
// dependency check, the registered defaults when nothing is fetched.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/log.h"
#include "services/game_manager.h"

namespace vx::testing {
namespace {

class AnalyticsSetupTest : public GameTest {
 protected:
  // A game stopped right after its scene loaded, before the dependency check is answered (the
  // age gate stays open: nothing here needs play).
  RecordingAnalytics& BootBeforeTheAnswer() {
    app::SessionOptions options;
    options.answers = std::nullopt;
    options.settle = false;
    options.logSink = &lines;
    Boot(options);
    return session->Backend().analytics;
  }
  LogCapture lines;
};

TEST_F(AnalyticsSetupTest, TheRemoteSettingsAreReadOnceTheProviderIsAvailable) {
  const struct Case {
    const char* what;
    bool available, fetchWorks;
    std::int32_t status;
    std::int64_t bossDefeatAds, notWatchedSeconds;
    bool showBanner, collecting;
  } cases[] = {
      {"fetched", true, true, 0, 3, 240, true, true},
      {"fetch failed: the defaults", true, false, 0, -1, -1, false, true},
      {"unavailable: nothing starts", false, true, 7, -1, -1, false, false},
  };
  for (const Case& c : cases) {
    RecordingAnalytics& analytics = BootBeforeTheAnswer();
    analytics.SetDependenciesAvailable(c.available);
    analytics.SetFetchWorks(c.fetchWorks);
    analytics.SetRemoteValue("config_boss_defeat_ads", "3");
    analytics.SetRemoteValue("config_not_watched_seconds_ads", "240");
    analytics.SetRemoteValue("config_show_banner", "true");
    lines.Clear();
    Step(3);
    const GameManager& manager = *GameManager::inst;
    EXPECT_EQ(manager.dependencyStatus, c.status) << c.what;
    EXPECT_EQ(manager.config_boss_defeat_ads, c.bossDefeatAds) << c.what;
    EXPECT_EQ(manager.config_not_watched_seconds_ads, c.notWatchedSeconds) << c.what;
    EXPECT_EQ(manager.config_show_banner, c.showBanner) << c.what;
    EXPECT_EQ(analytics.CollectionEnabled(), c.collecting) << c.what;
    EXPECT_EQ(lines.Contains("Enabling data collection."), c.available) << c.what;
    EXPECT_EQ(lines.Contains("Could not resolve all analytics dependencies"), !c.available) << c.what;
    if (c.available) {
      const std::map<std::string, std::string> defaults{
          {"config_boss_defeat_ads", "-1"}, {"config_not_watched_seconds_ads", "-1"}, {"config_show_banner", "false"}};
      EXPECT_EQ(analytics.Defaults(), defaults) << c.what;
    }
  }
}

}  // namespace
}  // namespace vx::testing

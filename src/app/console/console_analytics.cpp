// The console's commands for the analytics provider: the events it has received this session (the
// last ones its record keeps),
// whether it collects, and the three remote settings as the game read them.
#include "app/console/command_line.h"
#include "app/console/console.h"
#include "backends/headless/fake_services.h"
#include "services/game_manager.h"

namespace vx::app {

Console::Json Console::Analytics(const CommandLine& line) {
  line.ExpectArgs(0);
  const RecordingAnalytics& analytics = session_->Backend().analytics;
  Json events = Json::array();
  for (const AnalyticsEvent& event : analytics.Events()) events.push_back(event.Text());
  return {{"collecting", analytics.CollectionEnabled()},
          {"dependencyStatus", GameManager::inst->dependencyStatus},
          {"events", std::move(events)}};
}

Console::Json Console::Remote(const CommandLine& line) {
  line.ExpectArgs(0);
  const GameManager& manager = *GameManager::inst;
  return {{"config_boss_defeat_ads", manager.config_boss_defeat_ads},
          {"config_not_watched_seconds_ads", manager.config_not_watched_seconds_ads},
          {"config_show_banner", manager.config_show_banner}};
}

}  // namespace vx::app

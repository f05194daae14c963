// The game's analytics vocabulary: turns the event words the game reports through
// GameManager::LogAnalyticsEvent (event, detail, number) into the event and parameters the
// analytics service receives, using the provider's standard names where there is one. Pure: it
// sends nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics.h"

namespace vx {

struct AnalyticsEventOut {
  std::string name;
  AnalyticsParams params;
};

// Nothing (nullopt) for a "progress" report of an unknown kind. Numbers go out as decimal text.
std::optional<AnalyticsEventOut> MapAnalyticsEvent(const std::string& whatEvent, const std::string& whatExactly,
                                                   std::int64_t no);

}  // namespace vx

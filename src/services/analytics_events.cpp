/*
 * Picks an event name and its parameters by comparing the game's words as plain strings.
 * MapAnalyticsEvent looks at the first word and hands "progress" and "tutorial" to a helper each;
 * purchases and other words are handled in place. No state is kept between calls, so their order
 * does not matter here.
 */
#include "services/analytics_events.h"

#include <utility>

namespace vx {

namespace {

// The provider's standard events and parameters.
constexpr const char* kTutorialBegin = "tutorial_begin";
constexpr const char* kTutorialComplete = "tutorial_complete";
constexpr const char* kLevelEnd = "level_end";
constexpr const char* kLevelUp = "level_up";
constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
constexpr const char* kLevelName = "level_name";
constexpr const char* kSuccess = "success";
constexpr const char* kLevel = "level";
constexpr const char* kItemName = "item_name";
constexpr const char* kValue = "value";

// The tutorial's first and last steps.
constexpr const char* kFirstTutorialStep = "start2";
constexpr const char* kLastTutorialStep = "bossDead2";

AnalyticsEventOut Event(std::string name, AnalyticsParams params = {}) { return {std::move(name), std::move(params)}; }

// Boss results share one event and differ in success: winBoss with 12 gives level_end with
// level_name "12" and success "1", loseBoss the same with "0". An unknown word is the one case
// that yields no event.
std::optional<AnalyticsEventOut> Progress(const std::string& whatExactly, std::int64_t no) {
  const std::string number = std::to_string(no);
  if (whatExactly == "winBoss") return Event(kLevelEnd, {{kLevelName, number}, {kSuccess, std::string("1")}});
  if (whatExactly == "loseBoss") return Event(kLevelEnd, {{kLevelName, number}, {kSuccess, std::string("0")}});
  if (whatExactly == "mutant") return Event(kLevelUp, {{kLevel, number}});
  return std::nullopt;
}

// Only the first and last steps have standard names; a step called "merge" would go out as
// "tutorial_merge".
AnalyticsEventOut Tutorial(const std::string& step) {
  if (step == kFirstTutorialStep) return Event(kTutorialBegin);
  if (step == kLastTutorialStep) return Event(kTutorialComplete);
  return Event("tutorial_" + step);
}

}  // namespace

std::optional<AnalyticsEventOut> MapAnalyticsEvent(const std::string& whatEvent, const std::string& whatExactly,
                                                   std::int64_t no) {
  if (whatEvent == "progress") return Progress(whatExactly, no);
  if (whatEvent == "tutorial") return Tutorial(whatExactly);
  if (whatEvent == "upgradePurchase")
    return Event(kSpendVirtualCurrency, {{kItemName, whatExactly}, {kValue, std::to_string(no)}});
  // "lowSettingsEnabled", the consent answers and any other word: an event of that name.
  return Event(whatEvent);
}

}  // namespace vx

// In progress: being written now.
#include "economy/achievement_ids.h"

namespace vx {

std::string AchievementIds::ForKey(const std::string&) const { return {}; }
AchievementIds AchievementIds::Parse(std::string_view, const std::string&) { return {}; }

}  // namespace vx

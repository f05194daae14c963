// In progress: being written now.
#include "combat/char_names.h"

namespace vx {

std::string CharNames::ReturnName(int, int) { return {}; }
std::string CharNames::ReturnBossName(int) { return {}; }
std::string CharNames::ReturnBossNameWithoutLevel(int) { return {}; }
std::string CharNames::ReturnMonsterName(int) { return {}; }

}  // namespace vx

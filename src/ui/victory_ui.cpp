// In progress: being written now.
#include "ui/victory_ui.h"

namespace vx {

void VictoryUi::Init(std::int32_t, const AddAfterAds&) {}
void VictoryUi::ShowReward() {}

}  // namespace vx

// In progress: being written now.
#include "ui/upgrades_ui.h"

namespace vx {

void UpgradesItemUi::OnClick() {}
void UpgradesUi::Init() {}
void UpgradesUi::CheckWeHaveUpdate() {}

}  // namespace vx

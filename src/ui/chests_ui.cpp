// In progress: being written now.
#include "ui/chests_ui.h"

namespace vx {

void ChestsUi::Init() {}
void OpenChestUi::Init(std::int32_t, const AddAfterAds&) {}
void OpenChestUi::OnClickOpenChest() {}
void BigChest::PlayPt() {}

}  // namespace vx

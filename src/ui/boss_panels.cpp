// In progress: being written now.
#include "ui/boss_panels.h"

namespace vx {

void BossPresentationUi::Init(int) {}
void BossPresentationUi::SetupBtns(bool) {}
void BossFightUi::Init() {}
void BossFightUi::SimpleFire() {}
void BossFightUi::SkillFire(const std::string&) {}

}  // namespace vx

// In progress: being written now.
#include "ui/common_black_bg.h"

namespace vx {

void CommonBlackBg::Awake() {}
void CommonBlackBg::OnEnable() {}

}  // namespace vx

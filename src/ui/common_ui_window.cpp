// In progress: being written now.
#include "ui/common_ui_window.h"

namespace vx {

void CommonUiWindow::ActivateStrs0() {}
void CommonUiWindow::WatchStrs0Ads() {}

}  // namespace vx

// In progress: being written now.
#include "ui/cooldown_button.h"

namespace vx {

void SimpleColldownBtn::Init(float, float) {}
void SimpleColldownBtn::PressButton() {}
void SimpleColldownBtn::Update() {}
void SimpleColldownBtn::WriteText() {}

}  // namespace vx

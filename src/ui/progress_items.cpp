// In progress: being written now.
#include "ui/progress_items.h"

namespace vx {

void ProgressItemsElement::Init(const std::string&) {}
void ProgressItems::Init(std::int32_t, std::int32_t, bool) {}
void ProgressItems::ShowFightBtn() {}

}  // namespace vx

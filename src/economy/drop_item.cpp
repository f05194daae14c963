// In progress: being written now.
#include "economy/drop_item.h"

namespace vx {

void DropItem::SelfDestroy() {}

}  // namespace vx

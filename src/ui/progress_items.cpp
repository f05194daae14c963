#include "ui/progress_items.h"

#include <cstddef>

#include "platform/scene/scene.h"

namespace vx {

namespace {

// Engine vector equality with the origin.
bool IsOrigin(Vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

void SetStatus(ObjectRef item, const std::string& status) {
  if (auto* element = item.GetComponent<ProgressItemsElement>()) element->Init(status);
}

}  // namespace

void ProgressItemsElement::Init(const std::string& status) {
  now.SetActive(false);
  future.SetActive(false);
  was.SetActive(false);
  if (status == "completed" || status == "futureBoss") was.SetActive(true);
  else if (status == "now") now.SetActive(true);
  else if (status == "future") future.SetActive(true);
}

void ProgressItems::Init(std::int32_t dots, std::int32_t currentDot, bool currentFinished) {
  // The layout is read once, before any shift. A boss marker laid out at the origin would look
  // uncaptured on every call and the shifted positions would be read back in; the recorded dots
  // tell a captured layout apart.
  if (IsOrigin(bossPosition) && positions.empty()) {
    for (ObjectRef item : items) positions.push_back(item.LocalPosition().xy());
    bossPosition = bossItem.LocalPosition().xy();
  }
  const float shift = static_cast<float>(300 - 20 * dots);
  for (std::size_t index = 0; index < items.size(); ++index) {
    const ObjectRef item = items[index];
    const auto i = static_cast<std::int32_t>(index);
    if (i >= dots || index >= positions.size()) {
      item.SetActive(false);
      continue;
    }
    item.SetActive(true);
    item.SetLocalPosition({positions[index].x - shift, positions[index].y, 0});
    // In 64 bits: a sub-level from a damaged save or a script may lie anywhere in the int range.
    const std::int64_t fromLast = std::int64_t{dots} - i;
    if (fromLast == currentDot) SetStatus(item, currentFinished ? "completed" : "now");
    else SetStatus(item, fromLast < currentDot ? "completed" : "future");
  }
  bossItem.SetActive(true);
  bossItem.SetLocalPosition({bossPosition.x - shift, bossPosition.y, 0});
  if (dots == 0 && currentDot == 1) bossItem.SetActive(false);
  if (currentDot > dots) {
    SetStatus(bossItem, "now");
    for (ObjectRef item : items) item.SetActive(false);
    bossItem.SetActive(false);
  } else {
    fightBossBtn.SetActive(false);
    SetStatus(bossItem, "futureBoss");
  }
}

void ProgressItems::ShowFightBtn() { fightBossBtn.SetActive(true); }

}  // namespace vx

/*
 * Implements the fixture's shared content and its field helpers, which release mutants to the pool
 * before a slot forgets or replaces them.
 */
#include "game_fixture.h"

#include "pool/pool_manager.h"

namespace vx::testing {

std::shared_ptr<const MergeFieldContent> GameTest::SharedContent() {
  // A static local is prepared on the first call and then reused by every later test.
  static const std::shared_ptr<const MergeFieldContent> content = PrepareMergeFieldContent(VX_ASSETS_DIR);
  return content;
}

void GameTest::ClearField() {
  for (auto& row : game().gameField)
    for (auto& slot : row) {
      if (slot.obj.Alive()) PoolManager::ReleaseObject(slot.obj);
      slot.obj = {};
      slot.stat = 0;
    }
}

CharController* GameTest::Put(int r, int c, int level) {
  gameFieldItem& slot = Slot(r, c);
  if (slot.obj.Alive()) PoolManager::ReleaseObject(slot.obj);
  // Must come before the call below, which gets no level and has to find it in the slot.
  slot.stat = level;
  return game().AddMonsterOnSlot({r, c}, false);
}

std::vector<std::vector<int>> GameTest::Stats() {
  std::vector<std::vector<int>> rows;
  for (auto& row : game().gameField) {
    rows.emplace_back();
    for (auto& slot : row) rows.back().push_back(slot.stat);
  }
  return rows;
}

}  // namespace vx::testing

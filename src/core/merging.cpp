// Drag and merge: the drop decision (move, merge, swap or jump back), the merge itself, the
// highlight of the dragged level's group and the search for the lowest pair of equal mutants.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/char_controller.h"
#include "core/game.h"
#include "persistence/save_system.h"
#include "services/game_manager.h"
#include "ui/ui.h"
#include "platform/engine.h"
#include "pool/pool_manager.h"
#include "pool/return_to_pool_with_delay.h"

namespace vx {

// Lights every other slot holding the same stat as pos and turns the remaining tiles off, pos
// itself included. The position is stored so that AddMonsterOnSlot can call this again after the
// field changes; a position off the field returns before the stored one is touched.
void Game::SelectPlacesOfLevel(Vec2Int pos) {
  if (!IsOnField(pos)) return;
  currentSelectingPos = pos;
  const int level = Slot(pos).stat;
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c) {
      auto* tile = gameField[r][c].placeObj.GetComponent<PlaceObj>();
      if (!tile) continue;
      if (gameField[r][c].stat == level && !(Vec2Int{r, c} == pos)) tile->On();
      else tile->Off();
    }
}

void Game::SelectPlacesOfLevel() {
  currentSelectingPos = kNoSelection;
  for (auto& row : gameField)
    for (auto& slot : row)
      if (auto* tile = slot.placeObj.GetComponent<PlaceObj>()) tile->Off();
}

// The check does more than answer: when a full field has just gained a free slot, it also sets the
// spawn timer back to zero.
void Game::UpdateSpawnBar() { Ui::inst->ShowSpawnUI(FreeSlotForSpawnCheck()); }

// The mutant of origin and its equal partner on target become one mutant of the next level on
// target, with the effect, the sound, the chance of a key and the presentation of a new level.
void Game::MergeOnto(Vec2Int o, Vec2Int t) {
  // The two slots are references into the field and get overwritten below, so the dragged object
  // and the old level are copied out first.
  gameFieldItem& target = Slot(t);
  gameFieldItem& origin = Slot(o);
  const ObjectRef m = origin.obj;
  const int n = target.stat;
  // Has to run before AddMonsterOnSlot, which raises newOne_currectSpawnLevel to the new level;
  // after that this test could no longer tell a first merge from a repeated one.
  if (n + 1 > newOne_currectSpawnLevel) {
    GameManager::inst->LogAnalyticsEvent("progress", "mutant", n + 1);
    ShowNewMutantPresentation(n + 1);
    if (n + 1 == 30) UnlockAchivement("achievementMergeLevel30Mutant", 100);
    else if (n + 1 == 10) UnlockAchivement("achievementMergeLevel10Mutant", 100);
    else if (n + 1 == 5) UnlockAchivement("achievementMergeLevel5Mutant", 100);
  }
  // AddMonsterOnSlot builds the mutant from the slot's stat, so the new level is written first.
  // The origin is also emptied before that call, because the call may recompute the highlight over
  // the whole field.
  target.stat = n + 1;
  PoolManager::ReleaseObject(target.obj);
  target.obj = {};
  origin.stat = 0;
  origin.obj = {};
  PoolManager::ReleaseObject(m);
  Random& random = GetEngine().GetRandom();
  // The merged mutant gets a random head start of 1 to 3 seconds towards its next attack in
  // RunAttacks, which keeps merged mutants from firing in step.
  if (CharController* merged = AddMonsterOnSlot(t, true)) merged->attackTik = random.Range(1.0f, 3.0f);
  const Vec2 centre = ReturnPosition(float(t.x), float(t.y));
  // keysChance is a percentage: a value of 5 gives a threshold of 0.05.
  if (random.Value() < upgrades.ReturnUpgradeFormulaById("keysChance", false) * 0.01f) SpawnKeys(centre);
  const ObjectRef effect = PoolManager::SpawnObject(combineEffect, {centre.x, centre.y, 0}, {});
  if (auto* timed = effect.GetComponent<ReturnToPoolWithDelay>()) timed->Init();
  SaveSystem::SaveGame();
  UpdateSpawnBar();
  if (tutorial && (tutorialStep == "merge" || tutorialStep == "firstEnemy")) FindSlotsForHandAndAdd();
  // The chime climbs the scale with the new mutant's level.
  GameManager::inst->PlaySound("merge", n - 1);
}

// Scans row by row, remembering the first usable slot of each level; a second one completes a
// pair. Once a pair exists only lower levels are considered, so the result can only improve. With
// levels 3, 3, 2, 1, 1 the pair of 3s is found first and then replaced by the pair of 1s. Empty
// when no two usable slots match.
std::optional<std::pair<Vec2Int, Vec2Int>> Game::LowestEqualPair(int highestLevel,
                                                                 const std::function<bool(Vec2Int)>& usable) {
  std::optional<std::pair<Vec2Int, Vec2Int>> best;
  std::map<int, Vec2Int> firstOfLevel;
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c) {
      const int level = gameField[r][c].stat;
      if (level < 1 || level > highestLevel || (best && level >= Slot(best->first).stat)) continue;
      if (!usable({r, c})) continue;
      // try_emplace leaves an existing entry alone, so the pair holds the earlier slot first and
      // the later one second.
      const auto [first, isFirst] = firstOfLevel.try_emplace(level, Vec2Int{r, c});
      if (!isFirst) best = std::pair{first->second, Vec2Int{r, c}};
    }
  return best;
}

// True only when the mutant moved to an empty slot. A merge, a swap, a dropped item in the way and
// a miss all give false; after a merge or a swap the dragged object has already gone back to the
// pool.
bool Game::CheckObject(Vec2Int o) {
  if (!IsOnField(o)) return false;
  const ObjectRef m = Slot(o).obj;
  auto* mc = m.GetComponent<CharController>();
  if (!mc) {
    UpdateSpawnBar();
    return false;
  }
  const Vec3 p = m.Position();
  const float b = fieldBlockSize;
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c) {
      const Vec2Int t{r, c};
      if (t == o) continue;
      // The vertical test uses the standing position, which is where AddMonsterOnSlot puts a
      // mutant. The bounds are strict: with a block of 1 and a centre at x = 2, only 1.5 < x < 2.5
      // counts.
      const float left = ReturnPosition(float(r), float(c)).x - b / 2;
      const float standingY = ReturnPositionWithOffset(float(r), float(c)).y;
      if (!(left < p.x && p.x < left + b && standingY - b / 2 < p.y && p.y < standingY + b / 2)) continue;

      gameFieldItem& target = Slot(t);
      gameFieldItem& origin = Slot(o);
      bool result = false;
      if (target.stat == -1) {
        UpdateSpawnBar();
        return false;
      }
      if (target.stat == 0) {  // a move
        // A move keeps the same object and only rebinds it: Init tells the mutant its new slot,
        // then the old slot is emptied.
        target.stat = mc->lvl;
        target.obj = m;
        mc->Init(t);
        origin.stat = 0;
        origin.obj = {};
        result = true;
      } else if (target.stat == mc->lvl && target.stat <= kTopMergeLevel) {  // a merge
        // MergeOnto saves, refreshes the spawn bar and advances the tutorial itself, hence the
        // direct return. Equal mutants above kTopMergeLevel fall through to the swap instead.
        MergeOnto(o, t);
        return false;
      } else {  // a swap
        // A swap releases both objects and spawns two new ones from the exchanged levels. Dragging
        // a 2 onto a 5 leaves 2 on the target and 5 on the origin; both are written before the
        // first spawn, which reads them.
        const int k = target.stat;
        PoolManager::ReleaseObject(target.obj);
        target.stat = mc->lvl;
        target.obj = {};
        origin.stat = k;
        origin.obj = {};
        PoolManager::ReleaseObject(m);
        AddMonsterOnSlot(t, true);
        AddMonsterOnSlot(o, true);
      }
      SaveSystem::SaveGame();
      UpdateSpawnBar();
      if (tutorial && (tutorialStep == "merge" || tutorialStep == "firstEnemy")) FindSlotsForHandAndAdd();
      return result;
    }
  // Reached when the drop point lies in no other slot, the mutant's own slot included.
  UpdateSpawnBar();
  return false;
}

}  // namespace vx

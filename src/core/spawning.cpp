// Spawning: new mutants on the first free slot, a slot's mutant put on screen, and the free-slot
// check that restarts the spawn bar when space comes back.
#include <string>

#include "core/char_controller.h"
#include "core/game.h"
#include "core/level_badge.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"
#include "pool/return_to_pool_with_delay.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {
// A level whose mutants are drawn at full size; badges keep that size on every level.
constexpr int kFullSizeLevel = 3;
}  // namespace

// Sizes repeat every three levels: level 1 gets k = 1 - 2/10 = 0.8, level 2 gets 0.9, level 3 gets
// 1, and level 4 starts again at 0.8.
float Game::MutantScale(int n) const {
  const int m = n % 3;
  const float k = m != 0 ? 1.0f - float(3 - m) / 10.0f : 1.0f;
  return savedScale * 0.95f * 0.33f * k;
}

// Levels past the roster wrap round: with 30 templates, level 31 looks for 1, and level 60 gives
// remainder 0, which becomes 30. The match is on the template's own lvl, so the order of the list
// does not matter. An empty roster gives an empty handle.
ObjectRef Game::ReturnMonsterByLvl(int lvl) {
  if (monsters.empty()) return {};
  const int count = int(monsters.size());
  int wanted = lvl % count;
  if (wanted == 0) wanted = count;
  for (const ObjectRef& m : monsters)
    if (auto* cc = m.GetComponent<CharController>(); cc && cc->lvl == wanted) return m;
  GetEngine().GetLog().Info("==== WE DONT HAVE A MONSTER OF LEVEL " + std::to_string(lvl));
  return monsters.front();
}

void Game::AddMonsterOnFreeSlot() {
  Random& random = GetEngine().GetRandom();
  // The level is drawn before the search for a slot, so a full field uses up a random value too.
  const int level = random.Value() <= higherLevel ? currectSpawnLevel + 1 : currectSpawnLevel;
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c) {
      gameFieldItem& slot = gameField[r][c];
      if (slot.stat != 0) continue;
      // The level goes into the slot first because AddMonsterOnSlot takes it from there.
      slot.stat = level;
      AddMonsterOnSlot({r, c}, true);
      const Vec2 centre = ReturnPosition(float(r), float(c));
      const ObjectRef effect = PoolManager::SpawnObject(spawnEffect, {centre.x, centre.y, 0}, {});
      if (auto* timed = effect.GetComponent<ReturnToPoolWithDelay>()) timed->Init();
      SaveSystem::SaveGame();
      GameManager::inst->PlaySound("spawn");
      Ui::inst->ShowSpawnUI(FreeSlotForSpawnCheck());
      return;
    }
  Ui::inst->ShowSpawnUI(FreeSlotForSpawnCheck());
}

// Puts on screen whatever level the slot's stat holds. It overwrites the slot's object handle
// without releasing the old one, so callers replacing a mutant release it beforehand. Null for a
// position off the field or a mutant without a CharController.
CharController* Game::AddMonsterOnSlot(Vec2Int pos, bool withAnimation) {
  if (!IsOnField(pos)) return nullptr;
  gameFieldItem& slot = Slot(pos);
  const int n = slot.stat;
  // A level above the highest one so far counts as a discovery and marks the bestiary.
  if (n > newOne_currectSpawnLevel) {
    currentShowingPresentationIndex = n;
    newOne_currectSpawnLevel = n;
    currentShowingenemies = false;
    Ui::inst->AddNewOnBestiary(true);
  }
  const Vec2 standing = ReturnPositionWithOffset(float(pos.x), float(pos.y));
  const ObjectRef mutant = PoolManager::SpawnObject(ReturnMonsterByLvl(n), {standing.x, standing.y, 0}, {});
  const float size = MutantScale(n);
  if (withAnimation) {
    // The pop-in starts at roughly a tenth of the final size and grows from there.
    const float start = savedScale * 0.95f * 0.3f * 0.1f;
    mutant.SetLocalScale({start, start, 0});
    GetEngine().Tweens().Scale(mutant, {size, size, 0}, 0.2).SetEase(Ease::OutBack);
  } else {
    mutant.SetLocalScale({size, size, 0});
  }
  // The badge is a child and inherits the mutant's scale, so it gets the inverse ratio: 1 / 0.8 =
  // 1.25 at level 1. The ratio uses the final size, not the current scale, which may still be at
  // the start of the pop-in. A size of 0 falls back to 1 to avoid dividing by zero.
  if (auto* badge = mutant.GetComponentInChildren<LevelBadge>(true))
    badge->Show(n, int(monsters.size()), size > 0 ? MutantScale(kFullSizeLevel) / size : 1);
  slot.obj = mutant;
  auto* cc = mutant.GetComponent<CharController>();
  if (cc) {
    // Past the roster the template's lvl differs from the real level, and CheckObject compares lvl
    // when deciding on a merge.
    cc->lvl = n;
    cc->Init(pos);
  }
  if (!(currentSelectingPos == kNoSelection)) SelectPlacesOfLevel(currentSelectingPos);
  return cc;
}

// Only stat 0 counts as free; a dropped item (-1) occupies its slot.
bool Game::FreeSlotForSpawnCheck() {
  for (auto& row : gameField)
    for (auto& slot : row) {
      if (slot.stat != 0) continue;
      // The timer restarts only on the change from full to free, so a freed slot waits a whole
      // interval instead of being filled at once.
      if (!weHaveSlotForSpawn) {
        tik = 0;
        Ui::inst->SetSpawnTimer(0, spawnTime, false);
      }
      weHaveSlotForSpawn = true;
      return true;
    }
  weHaveSlotForSpawn = false;
  return false;
}

}  // namespace vx

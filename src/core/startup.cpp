// The start of play, once the field is built and the save is loaded.
#include <cstdint>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "pool/pool_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {
// (level - 1) mod count, never negative: a restored level below 1 still picks a background.
int BackgroundIndex(int level, int count) {
  const int index = int((std::int64_t{level} - 1) % count);
  return index < 0 ? index + count : index;
}
}  // namespace

// Today's start of play: the stored mutants stand on their slots at once, every upgrade is
// applied, the HUD shows the counters, and the level's background and the first enemy come in.
void Game::NextCreateAll() {
  if (weCanStartTheGame) return;
  weCanStartTheGame = true;
  Ui& ui = *Ui::inst;
  ui.HideLoading();
  ui.top.SetActive(true);
  ui.bot.SetActive(true);
  if (showOfflineDropOnStart != -1.0) OfflineDrop(showOfflineDropOnStart, false);
  if (!bgs.empty()) {
    GetScene().Destroy(bg);
    bg = GetScene().Instantiate(bgs[BackgroundIndex(currectEnemyLevel, int(bgs.size()))],
                                {0, fieldBlockSize * -0.3f, 10}, {}, GetGameObject());
  }
  if (bonusTimer < 1) {
    ui.EnableBonusBtn(true);
  } else {
    ui.EnableBonusBtn(false);
    ui.UpdateBonusBtn(bonusTimer);
  }
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c)
      if (gameField[r][c].stat > 0) AddMonsterOnSlot({r, c}, false);
  dropItemTik = GetEngine().GetRandom().Range(15.0f, 60.0f);
  for (const SimpleUpgrade& upgrade : upgrades.allUpgrades) ApplyUpdate(upgrade.id);
  FreeSlotForSpawnCheck();
  ui.SetSpawnTimer(tik, spawnTime, false);
  ui.UpdateResources(coins, cry, keys);
  PoolManager::WarmPoolWithRandomSprites(coinObj, 30, coinObjSprites);
  PoolManager::WarmPool(cryObj, 10);
  PoolManager::WarmPool(keysObj, 10);
  PoolManager::WarmPool(hitNum, 20);
  UnlockBackdateAchivements();
  // The reveal: the HUD groups and the first enemy.
  for (ObjectRef group : {ui.hpUi, ui.fightBossBtnCont, ui.buttonsUi, ui.bestiaryBtn}) group.SetActive(true);
  AddEnemy(true, true);
}

}  // namespace vx

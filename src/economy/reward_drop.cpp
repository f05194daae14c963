// The payout of the pending reward (addAfterAds) in the middle of the field, with the same pickups
// and collection as the play payouts, and the stored chests.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/saturating.h"
#include "economy/pickups.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

// Coin and crystal pickups are a fixed show: 5 coins or 5 million both burst as 30. Only the
// number of key pickups follows the amount.
constexpr int kRewardCoinPickups = 30;
constexpr int kRewardCryPickups = 20;
constexpr int kKeysPerPickup = 4;

// One coin or crystal of the reward, spawned around centre at offsets drawn within xRange and
// yRange (min, max); maxHop bounds its hop distance.
void RewardPickup(Game& game, ObjectRef prefab, Vec2 centre, Vec2 xRange, Vec2 yRange, float scale, float maxHop,
                  void (Game::*collect)(ObjectRef)) {
  // The draws are separate statements to keep their order fixed; HopPickup draws its own numbers
  // after them.
  Random& random = game.GetEngine().GetRandom();
  const float xOff = random.Range(xRange.x, xRange.y);
  const float yOff = random.Range(yRange.x, yRange.y);
  const ObjectRef go = PoolManager::SpawnObject(prefab, {centre.x + xOff, centre.y + yOff, 0}, {});
  go.SetLocalScale({scale, scale, 0});
  // The added 0.2 keeps the pickup from hopping in place: a maxHop of 1 gives 0.2 to 1.2.
  const float d = random.Range(0.0f, maxHop) + 0.2f;
  const int angle = random.Range(90, 180);
  const float yl = random.Range(-1.0f, 0.25f);
  // The landing height is based on the pickup's own spawn height, so it comes down between 1 below
  // and 0.25 above where it appeared.
  HopPickup(game, go, centre.x, centre.y + yOff, d, yl, angle, collect);
}

}  // namespace

// Pays each positive part of the reward independently, so a mixed reward gets all its bursts. The
// counters rise by the full amounts at once, whatever the pickups do.
void Game::SpawnDrop() {
  const float b = fieldBlockSize;
  const Vec2 centre{fieldStartX + topLeftPosition.x + 2 * b, fieldStartY + topLeftPosition.y - b};
  Random& random = GetEngine().GetRandom();
  // A copy, so the amounts stay the same for the whole payout; the member is not reset here.
  const AddAfterAds reward = addAfterAds;

  if (reward.add_coins > 0) {
    for (int i = 0; i < kRewardCoinPickups; ++i)
      RewardPickup(*this, coinObj, centre, {-2.5f, 2.5f}, {-4, 4}, 0.7f, 1, &Game::CollectCoin);
    coins = SaturatingAdd(coins, reward.add_coins);
    UpdateCounterLater(*this, &Game::coins, &Ui::UpdateCoins);
    AddHitNumber({centre.x, centre.y - 2}, float(reward.add_coins), 3);
    GameManager::inst->PlaySound("coins");
  }
  if (reward.add_cry > 0) {
    for (int i = 0; i < kRewardCryPickups; ++i)
      RewardPickup(*this, cryObj, centre, {-2, 2}, {-2, 2}, 0.85f, 2, &Game::CollectCry);
    cry = SaturatingAdd(cry, reward.add_cry);
    UpdateCounterLater(*this, &Game::cry, &Ui::UpdateCry);
    GameManager::inst->PlaySound("coins");
  }
  if (reward.add_keys >= 1) {
    // Integer division: 10 keys show 2 pickups and 3 keys show none, yet the counter below still
    // gains all of them.
    for (std::int64_t i = 0; i < reward.add_keys / kKeysPerPickup; ++i) {
      const float xOff = random.Range(-2.0f, 2.0f);
      const float yOff = random.Range(0.0f, 2.0f);
      const ObjectRef key = PoolManager::SpawnObject(keysObj, {centre.x + xOff, centre.y + yOff, 0}, {});
      key.SetLocalScale({0.85f, 0.85f, 0});
      HopKey(*this, key);
    }
    keys = SaturatingAdd(keys, reward.add_keys);
    UpdateCounterLater(*this, &Game::keys, &Ui::UpdateKeys);
    GameManager::inst->PlaySound("coins");
  }
  // Chests come last, so the save made by each AddChest runs with the currency counters already
  // raised. A reward without chests requests no save here.
  for (int i = 0; i < reward.add_chest1; ++i) AddChest("chest1");
  for (int i = 0; i < reward.add_chest2; ++i) AddChest("chest2");
  for (int i = 0; i < reward.add_chest3; ++i) AddChest("chest3");
  GetScene().Instantiate(fullsceenTakeBonusEffect, {centre.x, centre.y, 0}, {}, GetGameObject());
}

// The count changes before the button refresh and the save, so both see the new number. An unknown
// id changes no count but still refreshes, saves and plays the sound.
void Game::AddChest(const std::string& id) {
  if (id == "chest1") ++chest1Number;
  else if (id == "chest2") ++chest2Number;
  else if (id == "chest3") ++chest3Number;
  Ui::inst->UpdateChestsBtn();
  SaveSystem::SaveGame();
  GameManager::inst->PlaySound("coin");
}

}  // namespace vx

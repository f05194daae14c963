// Items on the merge field (boost offers, presents, chests): dropping one on a random free slot,
// taking it with a tap, its removal; opening a stored chest and offering the bonus.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/saturating.h"
#include "economy/drop_item.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"
#include "pool/return_to_pool_with_delay.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr float kRetryDropSeconds = 5;   // a random drop that found no free slot tries again
constexpr double kItemLifeSeconds = 20;  // an untaken item vanishes after this
constexpr float kItemScale = 0.95f * 0.25f;
constexpr double kPopInSeconds = 0.2;
constexpr std::array<const char*, 3> kRandomItems{"boost", "boost", "adsBonus"};

std::vector<Vec2Int> FreeSlots(const Game& game) {
  std::vector<Vec2Int> free;
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c)
      if (game.gameField[r][c].stat == 0) free.push_back({r, c});
  return free;
}

// The chest tier of an item or drop id: 1 to 3, 0 for anything else.
int ChestTier(const std::string& id) {
  if (id == "chest1") return 1;
  if (id == "chest2") return 2;
  if (id == "chest3") return 3;
  return 0;
}

ObjectRef Element(const std::vector<ObjectRef>& templates, std::size_t i) {
  return i < templates.size() ? templates[i] : ObjectRef{};
}

// The template of the item to drop; a random boost draws its element here.
ObjectRef ItemTemplate(Game& game, const std::string& what, bool freeBoost) {
  if (freeBoost) return Element(game.boostObjs, 0);
  if (what == "boost") {
    if (game.boostObjs.empty()) return {};
    return game.boostObjs[game.GetEngine().GetRandom().Range(0, int(game.boostObjs.size()))];
  }
  if (what == "adsBonus") return game.presentObj;
  if (const int tier = ChestTier(what)) return Element(game.chestObjs, std::size_t(tier - 1));
  return {};
}

// Items lie in front of one another by their slot.
void SetSortingOrder(ObjectRef item, int order) {
  if (auto* group = item.GetComponent<SortingGroup>()) group->sortingOrder = order;
  for (SpriteRenderer* sr : item.GetComponentsInChildren<SpriteRenderer>(true)) sr->sortingOrder = order;
}

}  // namespace

void Game::DropAnItem(const std::string& whatItem, bool usedropItemTik) {
  const std::vector<Vec2Int> free = FreeSlots(*this);
  if (free.empty() || isBoss) {
    if (usedropItemTik) dropItemTik = kRetryDropSeconds;
    return;
  }
  Engine& engine = GetEngine();
  Random& random = engine.GetRandom();
  const Vec2Int pos = free[std::size_t(random.Range(0, int(free.size())))];
  std::string what = whatItem;
  if (what == "random") what = kRandomItems[std::size_t(random.Range(0, int(kRandomItems.size())))];
  const ObjectRef prefab = ItemTemplate(*this, what, freeBoost);
  // Without a template carrying a DropItem the item could neither be taken nor vanish: the slot
  // would stay blocked, so nothing is dropped.
  if (!prefab.Alive() || !prefab.GetComponent<DropItem>()) {
    engine.GetLog().Warning("Game::DropAnItem: no item template for '" + (freeBoost ? "freeBoost" : what) +
                            "'; nothing is dropped");
    return;
  }

  gameFieldItem& slot = Slot(pos);
  slot.stat = -1;
  const Vec2 centre = ReturnPosition(float(pos.x), float(pos.y));
  const float s = savedScale;
  const ObjectRef obj = GetScene().Instantiate(prefab, {centre.x, centre.y, 0}, {}, GetGameObject());
  obj.SetLocalScale({0.1f * kItemScale * s, 0.1f * kItemScale * s, 0});
  engine.Tweens().Scale(obj, Vec3{kItemScale * s, kItemScale * s, 0}, kPopInSeconds).SetEase(Ease::OutBack);

  auto& item = *obj.GetComponent<DropItem>();
  item.pos = pos;
  if (freeBoost) item.type = "freeBoost";
  SetSortingOrder(obj, pos.x * pos.y);
  slot.obj = obj;
  // The call holds the handle, not the item: a taken item is gone and is skipped.
  item.delaycall = engine.Tweens().DelayedCall(kItemLifeSeconds, [obj] {
    if (auto* self = obj.GetComponent<DropItem>()) self->SelfDestroy();
  });

  const ObjectRef effect = PoolManager::SpawnObject(spawnEffect, {centre.x, centre.y, 0}, {});
  if (auto* timed = effect.GetComponent<ReturnToPoolWithDelay>()) timed->Init();
  GameManager::inst->PlaySound("drop");
}

void Game::TakeDropItem(DropItem& item) {
  const std::string id = item.id;
  const Vec2Int pos = item.pos;
  const int tier = ChestTier(id);
  if (id == "boost") {
    freeBoost = false;
    Ui::inst->ShowCommonWindow(item.type, {});
  } else if (id == "adsBonus") {
    addAfterAds = AddAfterAds{.add_coins = SaturatingMul(2, TruncToInt64(std::trunc(4 * currectEnemyMaxHp)))};
    doAfterAds = "adsBonus";
    AdsCompleted();
  } else if (tier != 0) {
    AddChest(id);
  } else {
    return;
  }
  const Vec2 centre = ReturnPosition(float(pos.x), float(pos.y));
  GetScene().Instantiate(takeDropEffect, {centre.x, centre.y, 0}, {}, GetGameObject());
  item.SelfDestroy();
  GameManager::inst->PlaySound("takeDrop");
  if (tier != 0) UnlockAchivement("achievementCollect20Chests", 100);
}

void Game::RemoveDropItem(DropItem& item) {
  const ObjectRef obj = item.GetGameObject();
  const Vec2Int pos = item.pos;
  GetScene().Destroy(obj);
  // Only the item's own slot is freed: a slot that holds something else keeps it.
  if (!IsOnField(pos) || !(Slot(pos).obj == obj)) return;
  Slot(pos).stat = 0;
  Slot(pos).obj = {};
}

void Game::OpenChest(const std::string& id) {
  const std::int64_t L = currectEnemyLevel;
  const std::int64_t base = SaturatingMul(2, SaturatingAdd(SaturatingMul(55, SaturatingMul(L, L)), 100));
  const std::int64_t crystals = 10 * L + 200;
  AddAfterAds reward;
  const int tier = ChestTier(id);
  if (tier == 1) {
    keys -= chest1Cost;
    --chest1Number;
    reward.add_coins = SaturatingMul(2, base);
  } else if (tier == 2) {
    keys -= chest2Cost;
    --chest2Number;
    reward.add_cry = crystals;
  } else if (tier == 3) {
    keys -= chest3Cost;
    --chest3Number;
    reward.add_coins = SaturatingMul(4, base);
    reward.add_cry = crystals;
  }
  if (tier != 0) {
    Ui::inst->ShowOpenChest(tier, reward);
    GameManager::inst->PlaySound("buy2");
  }
  SaveSystem::SaveGame();
  Ui::inst->UpdateResources(coins, cry, keys);
}

void Game::BonusDrop() {
  const float L = float(currectEnemyLevel);
  const std::int64_t c = 2 * std::int64_t(std::trunc(2 * currectEnemyMaxHp));
  const std::int64_t k = 2 * std::int64_t(std::trunc(std::min(std::max(10 + 2.5f * L, 1.0f), 50.0f)));
  Ui::inst->ShowCommonWindow("bonus", {c, 2 * c, 0, k});
}

}  // namespace vx

// Currency payouts made during play (a kill's coins and crystals, a merge's keys, the coin boost's
// coins) and the pickups that show them: they burst out, hop, and fly to their HUD counters. The
// counters change at once; the HUD is told a second later, about when the pickups fly to it.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/game.h"
#include "core/saturating.h"
#include "economy/pickups.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

void HopPickup(Game& game, ObjectRef go, float cx, float hy, float d, float yl, int angle,
               void (Game::*collect)(ObjectRef)) {
  Engine& engine = game.GetEngine();
  Random& random = engine.GetRandom();
  const int jumps = random.Range(1, 3);
  const float wait = 1 + random.Range(0.0f, 0.2f);
  if (!go.Alive()) return;  // no template: the payout stands, there is nothing to show
  TweenSystem& tweens = engine.Tweens();
  const float x = go.Position().x;
  const bool left = x < cx;
  const float t = d / 3;
  tweens.Rotate(go, float(left ? angle : -angle), t);
  tweens.Jump(go, {left ? x - d : x + d, hy + yl, 0}, t, jumps, t).SetEase(Ease::OutCubic);
  Game* g = &game;
  tweens.DelayedCall(wait, [g, go, collect] { (g->*collect)(go); });
}

void HopKey(Game& game, ObjectRef go) {
  Engine& engine = game.GetEngine();
  Random& random = engine.GetRandom();
  const float r = random.Range(-1.0f, 1.0f);
  const float v = random.Value();
  const int angle = random.Range(90, 180);
  const float dy = random.Range(-1.0f, 1.0f);
  const float wait = 1 + random.Range(0.0f, 0.2f);
  if (!go.Alive()) return;
  TweenSystem& tweens = engine.Tweens();
  const Vec3 origin = go.Position();
  tweens.Rotate(go, float(angle), 0.4);
  tweens.Jump(go, {v > 0.5f ? origin.x - (r + 1) : origin.x + (r + 1), origin.y + dy, 0}, 1, 2, 0.4)
      .SetEase(Ease::OutCubic);
  Game* g = &game;
  tweens.DelayedCall(wait, [g, go] { g->CollectKeys(go); });
}

void UpdateCounterLater(Game& game, std::int64_t Game::*counter, void (Ui::*update)(std::int64_t)) {
  Game* g = &game;
  game.GetEngine().Tweens().DelayedCall(1, [g, counter, update] {
    if (Ui::inst) (Ui::inst->*update)(g->*counter);
  });
}

namespace {

enum class Counter { Coins, Cry, Keys };

// Where the pickups of a counter end their flight, fixed relative to the enemy area's anchor.
Vec3 CounterPoint(const Game& game, Counter counter) {
  const Vec3 b = game.basicEnemyPosition;
  const float x = b.x - game.fieldBlockSize / 3;
  const float dx = counter == Counter::Coins ? -2.0f : counter == Counter::Keys ? 2.0f : 0.0f;
  return {x + dx, b.y + 5, b.z};
}

void Collect(Game& game, ObjectRef go, Counter counter) {
  Engine& engine = game.GetEngine();
  if (!go.Alive()) return;
  TweenSystem& tweens = engine.Tweens();
  tweens.KillTweensOf(go);
  tweens.Move(go, CounterPoint(game, counter), 0.2).SetEase(Ease::InQuad).OnComplete([go] {
    PoolManager::ReleaseObject(go);
  });
  tweens.DelayedCall(engine.GetRandom().Range(0.0f, 0.6f), [] {
    if (GameManager::inst) GameManager::inst->PlaySound("coin");
  });
}

// The coin's shade (lower coins darker) and its draw order n, on its sorting group if it has one.
void ShadeCoin(ObjectRef coin, float v, int n) {
  auto* sr = coin.GetComponent<SpriteRenderer>();
  if (sr) sr->color = {v, v, 0.7f * v, 1};
  if (auto* group = coin.GetComponent<SortingGroup>()) group->sortingOrder = n;
  else if (sr) sr->sortingOrder = n;
}

// One coin of a kill or of the coin boost, bursting out of the enemy with draw order n.
void MakeKillCoin(Game& game, int n) {
  Random& random = game.GetEngine().GetRandom();
  const Vec3 b = game.basicEnemyPosition;
  const float yOff = random.Range(0.0f, 2.0f);
  const float xOff = random.Range(-2.0f, 2.0f);
  const ObjectRef coin = PoolManager::SpawnObject(game.coinObj, {b.x + xOff, b.y + yOff, b.z}, {});
  coin.SetLocalScale({0.7f, 0.7f, 0});
  const float d = random.Range(0.0f, 2.0f) + 0.2f;
  const float yl = random.Range(-1.0f, 0.25f);
  ShadeCoin(coin, (yOff + yl + 1) / -7 + 1.1f, n);
  const int angle = random.Range(90, 180);
  HopPickup(game, coin, b.x, b.y, d, yl, angle, &Game::CollectCoin);
}

}  // namespace

void Game::SpawnCoins() {
  for (int n = 0; n > -20; --n) MakeKillCoin(*this, n);
  const std::int64_t amount = SaturatingMul(2, TruncToInt64(0.5 * double(currectEnemyMaxHp)));
  coins = SaturatingAdd(coins, amount);
  UpdateCounterLater(*this, &Game::coins, &Ui::UpdateCoins);
  const Vec3 b = basicEnemyPosition;
  AddHitNumber({b.x - fieldBlockSize / 3, b.y + 0.5f}, float(amount), 3);
  GameManager::inst->PlaySound("coins");
}

void Game::SpawnCry() {
  Random& random = GetEngine().GetRandom();
  const std::int64_t amount = 2 * (3 + random.Range(1, 10));
  const Vec3 b = basicEnemyPosition;
  for (std::int64_t i = 0; i < amount / 2; ++i) {
    const float xOff = random.Range(-2.0f, 2.0f);
    const float yOff = random.Range(0.0f, 2.0f);
    const ObjectRef crystal = PoolManager::SpawnObject(cryObj, {b.x + xOff, b.y + yOff, b.z}, {});
    crystal.SetLocalScale({0.85f, 0.85f, 0});
    const float d = random.Range(0.0f, 2.0f) + 0.2f;
    const int angle = random.Range(90, 180);
    const float yl = random.Range(-1.0f, 0.25f);
    HopPickup(*this, crystal, b.x, b.y, d, yl, angle, &Game::CollectCry);
  }
  cry = SaturatingAdd(cry, amount);
  UpdateCounterLater(*this, &Game::cry, &Ui::UpdateCry);
  GameManager::inst->PlaySound("coins");
}

void Game::SpawnCoin(int num) {
  const int pickups = GetEngine().GetRandom().Range(2, 4);
  for (int n = 0; n < pickups; ++n) MakeKillCoin(*this, -n);
  coins = SaturatingAdd(coins, num);
  UpdateCounterLater(*this, &Game::coins, &Ui::UpdateCoins);
  GameManager::inst->PlaySound("coin");
}

void Game::SpawnKeys(Vec2 pos) {
  const ObjectRef key = PoolManager::SpawnObject(keysObj, {pos.x, pos.y, 0}, {});
  key.SetLocalScale({0.85f, 0.85f, 0});
  HopKey(*this, key);
  keys = SaturatingAdd(keys, 2);
  UpdateCounterLater(*this, &Game::keys, &Ui::UpdateKeys);
}

void Game::CollectCoin(ObjectRef go) { Collect(*this, go, Counter::Coins); }
void Game::CollectCry(ObjectRef go) { Collect(*this, go, Counter::Cry); }
void Game::CollectKeys(ObjectRef go) { Collect(*this, go, Counter::Keys); }

}  // namespace vx

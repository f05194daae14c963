// Attacks and damage: a mutant's throw and the bullet's hop to the enemy, the damage roll of a
// landing bullet, critical hits, and what a hit does to the enemy (flash, shake, hit points, death,
// coins under the coin boost).
#include <cmath>
#include <limits>
#include <string>

#include "combat/simple_bullet.h"
#include "core/calm_effects.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr float kFlightSecondsPerUnit = 0.085f;
constexpr float kFlashSeconds = 0.12f;
constexpr float kBulletReleaseDelay = 0.5f;

// Coins paid for a hit: the damage truncated toward zero, held inside the int range so that an
// enormous late-game hit pays the most it can instead of an undefined amount.
int CoinsForDamage(float damage) {
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  if (!(damage > 0)) return 0;
  return damage >= kMax ? std::numeric_limits<int>::max() : int(damage);
}

// Bullets are pooled: the landed one waits hidden, then goes back for the next throw.
Routine ReleaseAfter(ObjectRef go, float wait) {
  co_await WaitSeconds{wait};
  PoolManager::ReleaseObject(go);
}

// The enemy flinches: back to its rest point (so repeated hits never drift it), tinted, shaken,
// and the tint is lifted once the shake is over.
void HitReaction(Game& game) {
  const ObjectRef enemy = game.enemyInst;
  if (!enemy) return;
  TweenSystem& tweens = game.GetEngine().Tweens();
  tweens.KillTweensOf(enemy);
  enemy.SetPosition(game.enemyPosition);
  if (auto* cc = enemy.GetComponent<CharController>(); cc && cc->animClip)
    cc->animClip->tint = HitFlashTint(game.enemyColor, game.enemyDamageColor, game.GetEngine().Comfort());
  tweens.ShakePosition(enemy, kFlashSeconds, Vec3{0.3f, 0.1f, 0}, 3, 90, false, true);
  // A delayed call has no target to outlive, so it reaches the game through its object's handle.
  const ObjectRef self = game.GetGameObject();
  tweens.DelayedCall(kFlashSeconds, [self] {
    if (auto* g = self.GetComponent<Game>()) g->ChangeBackColor();
  });
}

}  // namespace

void Game::Fire(Vec2Int objPos, bool bossFire) {
  if (isBoss && !bossFire) return;
  if (!IsOnField(objPos)) return;
  const gameFieldItem& slot = Slot(objPos);
  if (slot.stat < 1 || !slot.obj.Alive()) return;
  const auto* mc = slot.obj.GetComponent<CharController>();
  if (!mc) return;

  Vec2 offset{0, 0};
  if (mc->firePosition.Alive()) {
    const float s = slot.obj.LocalScale().x;
    const Vec3 local = mc->firePosition.LocalPosition();
    offset = {local.x * s, local.y * s};
  }
  const Vec2 start = ReturnFirePosition(float(objPos.x), float(objPos.y), offset);

  Random& random = GetEngine().GetRandom();
  const float b = fieldBlockSize;
  const float targetX = basicEnemyPosition.x + random.Range(-b / 1.5f, b / 1.5f);
  const float targetY = basicEnemyPosition.y + b / 3 + random.Range(0.0f, b / 3);

  const ObjectRef bullet = PoolManager::SpawnObject(mc->bullet, {start.x, start.y, 0}, {0, 0, 0});
  if (!bullet) return;
  // The damage belongs to the thrower as it was now, whatever happens to it during the flight.
  const int level = slot.stat;
  const float duration = kFlightSecondsPerUnit * DistanceTwoPoints(start.x, start.y, targetX, targetY);
  GetEngine()
      .Tweens()
      .Jump(bullet, {targetX, targetY, 0}, 1, 1, duration)
      .SetEase(Ease::InCirc)
      .OnComplete([this, bullet, level] { DoDamage(bullet, level); });
}

Vec2 Game::ReturnFirePosition(float i, float j, Vec2 offcet) const {
  const float b = fieldBlockSize;
  return {fieldStartX + topLeftPosition.x + b * j + b / 2 + offcet.x,
          fieldStartY + topLeftPosition.y - b * i + b / 2 + offcet.y};
}

float Game::DistanceTwoPoints(float x1, float y1, float x2, float y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void Game::DoDamage(ObjectRef go, int stat) {
  const float level = float(stat);
  const float dmg = 2.5f * level + GetEngine().GetRandom().Range(0.0f, 1.5f * level);
  const Vec2 at = go.Position().xy();
  Damage(at, dmg, true, false);
  const auto* simple = go.GetComponent<SimpleBullet>();
  AddImpactEffect(simple ? simple->impactType : "random", at);
  go.SetActive(false);
  RetunToPool(go, kBulletReleaseDelay);
}

void Game::Damage(Vec2 hitPosition, float dmg, bool canCrit, bool alwaysCrit) {
  if (!addingNewEnemy) HitReaction(*this);

  float damage = dmg * (1 + upgrades.ReturnUpgradeFormulaById("attackPower", false) * 0.01f);
  bool crit = false;
  if (canCrit) {
    Random& random = GetEngine().GetRandom();
    crit = random.Value() <= critChance;
    if (!crit && boost_crit) crit = random.Value() <= 0.85f;
    if (crit) damage = damage + damage * critDamage;
  }

  if (!addingNewEnemy) AddHitNumber(hitPosition, damage, alwaysCrit ? 2 : crit ? 1 : 0);

  currectEnemyHp = currectEnemyHp - damage;
  if (currectEnemyHp < 0) {
    currectEnemyHp = 0;
    if (!addingNewEnemy) EnemyDie(true);
  }
  Ui::inst->SetEnemyHp(currectEnemyHp, currectEnemyMaxHp, true);
  if (boost_coins) SpawnCoin(CoinsForDamage(damage));
}

void Game::RetunToPool(ObjectRef go, float wait) { GetEngine().Routines().Start(*this, ReleaseAfter(go, wait)); }

void Game::ChangeBackColor() {
  if (addingNewEnemy) return;
  if (auto* cc = enemyInst.GetComponent<CharController>(); cc && cc->animClip) cc->animClip->tint = enemyColor;
}

}  // namespace vx

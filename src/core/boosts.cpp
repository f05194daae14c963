// Upgrade effects and boosts: the catalogue's current values copied into the fields that play
// reads, the lift of the field when the spawn level rises, and the six 45-second boosts with
// their screen effect. (The auto boost's merges run in auto_merge.cpp.)
#include <array>
#include <cstddef>
#include <string>

#include "core/calm_effects.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// The boost kinds in the order of their flags and of their effect templates in boostEffects.
constexpr std::array<const char*, 6> kBoostKinds{"spawn", "speed", "crit", "damage", "coins", "auto"};
constexpr Vec3 kBoostEffectPosition{0, 0, -100};  // in front of the whole field
constexpr float kBaseAttackSpeed = 3;             // seconds between attacks before the upgrade

bool* BoostFlag(Game& game, std::size_t kind) {
  bool* const flags[] = {&game.boost_spawn, &game.boost_speed, &game.boost_crit,
                         &game.boost_damage, &game.boost_coins, &game.boost_auto};
  return flags[kind];
}

// True while a mutant on the field is a clone of the template: levels share templates cyclically,
// so a pool of level S - 1 can still hold mutants of much higher levels.
bool FieldUsesTemplate(Game& game, ObjectRef prefab) {
  for (const auto& row : game.gameField)
    for (const gameFieldItem& slot : row)
      if (slot.stat >= 1 && game.ReturnMonsterByLvl(slot.stat) == prefab) return true;
  return false;
}

// Every mutant below level S becomes a level-S mutant with the pop-in; then the pool of level
// S - 1 is freed. RemovePool destroys handed-out clones too, so the removal is skipped while any
// mutant on the field still uses that template; the idle clones then stay until a later rise.
void LiftSpawnLevel(Game& game, int S) {
  game.currectSpawnLevel = S;
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c) {
      gameFieldItem& slot = game.gameField[r][c];
      if (slot.stat < 1 || slot.stat >= S) continue;
      slot.stat = S;
      PoolManager::ReleaseObject(slot.obj);
      slot.obj = {};
      game.AddMonsterOnSlot({r, c}, true);
    }
  const ObjectRef previous = game.ReturnMonsterByLvl(S - 1);
  if (!FieldUsesTemplate(game, previous)) PoolManager::RemovePool(previous);
  if (game.tutorial && game.tutorialStep == "doUpgrade") game.AddTutorial("closeUpgrade");
}

}  // namespace

void Game::ApplyUpdate(const std::string& id) {
  const SimpleUpgrade* upgrade = upgrades.ReturnUpgradeById(id);
  if (!upgrade) return;
  const float v = upgrades.ReturnUpgradeFormulaById(id, false);
  if (id == "spawnSpeed") spawnTime = v;
  else if (id == "doubleSpawn") doubleSpawn = v * 0.01f;
  else if (id == "higherLevel") higherLevel = v * 0.01f;
  else if (id == "attackCritChance") critChance = v * 0.01f;
  else if (id == "attackCritDamage") critDamage = v * 0.01f;
  else if (id == "attackSpeed") attackSpeed = kBaseAttackSpeed + v * -0.01f;
  else if (id == "spawnLevel") LiftSpawnLevel(*this, upgrade->level);
}

void Game::ActivateBoost(bool activate, const std::string& what) {
  Scene& scene = GetScene();
  if (!activate) {
    for (std::size_t k = 0; k < kBoostKinds.size(); ++k) *BoostFlag(*this, k) = false;
    autoMergeTik = 0;  // a new or resumed auto boost waits a full interval before its first merge
    if (boostEffectObj.Alive()) scene.Destroy(boostEffectObj);
    boostEffectObj = {};
    return;
  }
  GameManager::inst->PlaySound("laugh");
  GameManager::inst->PlaySound("boost");
  for (std::size_t k = 0; k < kBoostKinds.size(); ++k) {
    if (what != kBoostKinds[k]) continue;
    *BoostFlag(*this, k) = true;
    if (k >= boostEffects.size() || !boostEffects[k].Alive()) {
      GetEngine().GetLog().Warning("Game: no screen effect for the boost '" + what + "'; it runs without one");
      return;
    }
    // One screen effect at a time: a clone left behind by an earlier boost would never be
    // destroyed, since only the one in boostEffectObj is.
    if (boostEffectObj.Alive()) scene.Destroy(boostEffectObj);
    boostEffectObj = scene.Instantiate(boostEffects[k], kBoostEffectPosition, {}, GetGameObject());
    CalmEffect(boostEffectObj, GetEngine().Comfort());
    return;
  }
}

}  // namespace vx

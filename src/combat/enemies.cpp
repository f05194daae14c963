// The enemy roster and progression: how many regular enemies a level has, which template each
// one uses, their entrance and hit points, the regular kill with its payout, and the hand-over to
// the boss offer once a level's regular enemies are beaten.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/char_names.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

// Enemies are drawn mirrored (negative x) at this multiple of the scene's scale.
constexpr float kEnemyScale = 0.7f;
constexpr float kEntranceStartScale = 0.07f;
constexpr float kDeathScale = 1.125f;  // 0.75 x 1.5: the dead enemy swells before it goes
constexpr const char* kMixGroup = "mix";

std::string FamilyOf(ObjectRef boss) {
  const auto* cc = boss.GetComponent<CharController>();
  return cc ? cc->basicType : std::string();
}

// Hit points of a regular enemy, summed in double: exact for every level play reaches (so large
// levels do not lose digits early), and still finite for any int.
float RegularEnemyHp(int level, int subLevel, bool tutorial) {
  if (tutorial && level == 1) return 65;
  const double l = double(level) - 1;
  const double s = subLevel;
  return float(45 * l * l + 20 * s * s + 100);
}

// A random element of candidates; a dead handle, with a message, when there is none.
ObjectRef PickOne(Game& game, const std::vector<ObjectRef>& candidates, int lvl) {
  if (candidates.empty()) {
    game.GetEngine().GetLog().Warning("==== NO ENEMY TEMPLATE TO CHOOSE FROM FOR LEVEL " + std::to_string(lvl));
    return {};
  }
  return candidates[game.GetEngine().GetRandom().Range(0, int(candidates.size()))];
}

// Outside the roster: the boss of a random entry, or a random template of a random group.
ObjectRef RandomEnemy(Game& game, int lvl, bool isBoss) {
  Random& random = game.GetEngine().GetRandom();
  if (isBoss) {
    if (game.enemies.empty()) return PickOne(game, {}, lvl);
    return game.enemies[random.Range(0, int(game.enemies.size()))].boss;
  }
  if (game.minions.empty()) return PickOne(game, {}, lvl);
  const EnemiesArray& group = game.minions[random.Range(0, int(game.minions.size()))];
  return PickOne(game, group.minions, lvl);
}

void RegularEnemyDie(Game& game) {
  Engine& engine = game.GetEngine();
  TweenSystem& tweens = engine.Tweens();
  if (!game.showingPresentation || game.tutorial) {
    Camera* cam = game._cam ? game._cam.Get() : engine.MainCamera();
    if (cam) tweens.ShakeCamera(*cam, 0.5, 0.3f, 20, 90, true);
  }
  Ui::inst->SetProgressDots(game.maxSublevels, game.currectEnemySubLevel, true);
  const ObjectRef enemy = game.enemyInst;
  tweens.ShakePosition(enemy, 0.7, 1.0f, 30, 90, false, true);
  Game* g = &game;
  tweens.DelayedCall(0.4, [g, enemy] {
    // Without the body there is no swell to wait for; the next enemy must still come.
    if (!enemy.Alive()) {
      g->AddEnemy(true, false);
      return;
    }
    const float s = g->savedScale;
    g->GetEngine()
        .Tweens()
        .Scale(enemy, {-kDeathScale * s, kDeathScale * s, 0}, 0.3)
        .SetEase(Ease::InBack)
        .OnComplete([g] { g->AddEnemy(true, false); });
  });

  game.SpawnCoins();
  if (engine.GetRandom().Value() < game.upgrades.ReturnUpgradeFormulaById("cryChance", false) * 0.01f)
    game.SpawnCry();

  tweens.DelayedCall(0.5, [] {
    if (GameManager::inst) GameManager::inst->PlaySound("win");
  });
  GameManager::inst->PlaySound("enemyDead");
}

}  // namespace

int Game::MaxSublevelsOf(int level, bool inTutorial) {
  if (inTutorial) return 0;
  if (level <= 5) return level + 2;
  if (level <= 9) return 8;
  if (level <= 14) return level;
  return 15;
}

void Game::AddEnemy(bool withAnimation, bool withLongAnimation) {
  Scene& scene = GetScene();
  TweenSystem& tweens = GetEngine().Tweens();
  if (enemyInst.Alive()) {
    AddImpactEffect("die", basicEnemyPosition.xy());
    scene.Destroy(enemyInst);
  }
  enemyInst = {};

  const int level = currectEnemyLevel;
  maxSublevels = MaxSublevelsOf(level, tutorial);
  const int m = maxSublevels;
  // The next sub-level, at most one past the last (the boss's turn): held there before the step,
  // so a sub-level at the top of the int range does not overflow.
  const int s = std::min(std::max(currectEnemySubLevel, 0), m) + 1;
  currectEnemySubLevel = s;
  subLevelAwaitsEnemy = false;

  if (!tutorial && s > m) {
    if (!showingPresentation && !forceShowBossFightBtn) {
      forceShowBossFightBtn = true;
      addingNewEnemy = true;
      tweens.DelayedCall(0.5, [this] { FightBossTriggerOrContinue(); });
      return;
    }
    forceShowBossFightBtn = true;
    Ui::inst->ShowFightBtn();
  }

  const ObjectRef enemy = scene.Instantiate(ReturnEnemyByLvl(level, false, s, m), basicEnemyPosition, {},
                                            GetGameObject());
  enemyInst = enemy;
  auto* cc = enemy.GetComponent<CharController>();
  enemyPosition = basicEnemyPosition + Vec3{0, cc ? cc->moveY : 0.0f, 0};
  enemy.SetPosition(enemyPosition);

  const float k = savedScale;
  enemy.SetLocalScale({-kEntranceStartScale * k, kEntranceStartScale * k, 0});
  const double duration = withLongAnimation ? 1.25 : withAnimation ? 0.65 : 0.0;
  if (enemy.Alive()) {
    tweens.Scale(enemy, {-kEnemyScale * k, kEnemyScale * k, 0}, duration)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { AddingEnemyEnd(); });
  } else {
    AddingEnemyEnd();  // nothing to bring in: hits must not stay silent for ever
  }

  if (cc) {
    cc->touchable = false;
    if (cc->animClip) enemyColor = cc->animClip->tint;
  }

  const float hp = RegularEnemyHp(level, s, tutorial);
  currectEnemyHp = hp;
  currectEnemyMaxHp = hp;
  Ui::inst->SetEnemyHp(hp, hp, false);
  Ui::inst->SetEnemyName(CharNames::ReturnName(level, s > m ? -1 : s));
  Ui::inst->SetProgressDots(m, s, false);
  Ui::inst->ShowSpawnUI(FreeSlotForSpawnCheck());
  GameManager::inst->PlaySound("roar");
}

void Game::AddingEnemyEnd() { addingNewEnemy = false; }

void Game::EnemyDie(bool weWon) {
  ChangeBackColor();
  addingNewEnemy = true;
  if (isBoss) BossEnemyDie(weWon);
  else RegularEnemyDie(*this);
  FinishEnemyDie();
}

void Game::FinishEnemyDie() {
  SaveSystem::SaveGame();
  const AdsManager* ads = GameManager::inst->adsManager;
  if (ads && ads->ShouldShowConsentForm()) Ui::inst->ShowConsentForm(true);
}

ObjectRef Game::ReturnEnemyByLvl(int lvl, bool isBoss, int subLevel, int maxSubLevel) {
  if (lvl < 1 || lvl > int(enemies.size())) {
    GetEngine().GetLog().Info("==== WE DONT HAVE AN ENEMY OF LEVEL " + std::to_string(lvl));
    return RandomEnemy(*this, lvl, isBoss);
  }
  const int i = lvl - 1;
  if (isBoss) return enemies[i].boss;

  const std::string family = FamilyOf(enemies[i].boss);
  std::vector<ObjectRef> candidates;
  for (const EnemiesArray& group : minions)
    if (group.name == family) candidates.insert(candidates.end(), group.minions.begin(), group.minions.end());
  if (maxSubLevel >= subLevel && subLevel >= 1 && subLevel - 1 < int(candidates.size()))
    return candidates[subLevel - 1];

  // An extra enemy: the family's own minions, its lower bosses, and about half the mixed ones.
  for (int j = 0; j < i; ++j)
    if (FamilyOf(enemies[j].boss) == family) candidates.push_back(enemies[j].boss);
  Random& random = GetEngine().GetRandom();
  for (const EnemiesArray& group : minions) {
    if (group.name != kMixGroup) continue;
    for (const ObjectRef& t : group.minions)
      if (random.Value() > 0.5f) candidates.push_back(t);
  }
  return PickOne(*this, candidates, lvl);
}

}  // namespace vx

// The boss fight: the offer once a level's regular enemies are beaten, the boss and its intro, its
// attacks and stuns, the player's tap attack and skills, the end of the fight, the victory reward
// and the return to regular play. The countdown itself runs in the frame update (tick.cpp).
#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/char_names.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "core/saturating.h"
#include "economy/drop_item.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/routine/routine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr std::int32_t kBossTimeTicks = 200;  // 20 s in tenths
constexpr float kTutorialBossHp = 365;
constexpr float kBossAttackDelay = 0.45f;    // from the boss's swing to its stun landing
constexpr float kTapReadyTik = 3;            // a mutant joins a tap attack once its tick passes this
constexpr int kLastSecondTicks = 10;
constexpr float kStunMarkerRise = 0.66f;     // above the tile centre, in blocks
constexpr float kHandScale = 0.7f;
constexpr float kHandSeconds = 2;
constexpr float kIntroTilt = 20;             // degrees about the view axis
constexpr float kBackgroundDepth = 10;
constexpr float kFightEffectDepth = -100;
// The lost fight's banner: across the boss under its face, in blocks above its feet; it pops in and pops
// out again before the boss has left (its flight ends 1.6 s after the loss).
constexpr float kLostBannerRise = 0.25f;
constexpr float kLostBannerPopFrom = 0.2f;
constexpr double kLostBannerPop = 0.3;
constexpr double kLostBannerOut = 1.25;

// Puts the backdrop's sprites on a sorting layer.
void SetSortingLayer(ObjectRef obj, const std::string& layer) {
  for (SpriteRenderer* sr : obj.GetComponentsInChildren<SpriteRenderer>(true)) sr->sortingLayerName = layer;
}

// The boss is lifted onto the presentation layer as one sorting group for the intro. Turning the
// group off afterwards draws it on its own sprites' layer again, the layer of every other enemy:
// the plain "Default" layer lies below the field's tiles, which would then cover the boss.
void LiftBossForIntro(ObjectRef boss, bool lift) {
  if (!boss.Alive()) return;
  auto* group = boss.GetComponent<SortingGroup>();
  // The group added at the first lift stays on the boss, so the later call with lift false finds
  // it and just switches it off.
  if (!group) group = &boss.AddComponent<SortingGroup>();
  group->sortingLayerName = "Presentation";
  group->enabled = lift;
}

// The lost fight says so over the taunting boss: the banner pops in, stays while the boss taunts
// and pops out as it leaves; BossDead removes it before the level's enemies come back.
void ShowLostBanner(Game& game) {
  Scene& scene = game.GetScene();
  scene.Destroy(game.bossLostBannerObj);
  const Vec3 at{game.basicEnemyPosition.x, game.enemyPosition.y + kLostBannerRise * game.fieldBlockSize, 0};
  game.bossLostBannerObj = scene.Instantiate(game.bossLostBanner, at, {}, game.GetGameObject());
  const ObjectRef banner = game.bossLostBannerObj;
  if (!banner.Alive()) return;
  if (auto* text = banner.GetComponentInChildren<ui::Text>()) text->text = GameManager::inst->GetText("ui_boss_lost");
  TweenSystem& tweens = game.GetEngine().Tweens();
  banner.SetLocalScale({kLostBannerPopFrom, kLostBannerPopFrom, 1});
  tweens.Scale(banner, {1, 1, 1}, kLostBannerPop).SetEase(Ease::OutBack);
  tweens.Scale(banner, {0, 0, 1}, kLostBannerPop).SetEase(Ease::InBack).SetDelay(kLostBannerOut);
}

// The maximum hit points of the boss of level L met at sub-level S with "attackPower" at P %.
float BossMaxHp(int L, int S, float P) {
  // In double: exact for every level play reaches, and still finite for any int.
  const double l = double(L) - 1;
  const double base = 50 * l * l + 20 * double(S) * S + 100;
  const float factor = L >= 25 ? 1 + 0.0045f * float(L) : 1.0f;
  const float weight = float(std::int64_t{L / 8} + std::min(L, 5)) + 0.02f * P + 0.015f * (0.5f * float(L));
  return weight * float(base) * factor;
}

// The stun tries of one boss attack at level L; the first draw is made whatever the level.
int StunTries(int L, Random& random) {
  // The upper bound of the integer Range is exclusive, so the results are 2-3 tries below level 9,
  // 3-4 up to level 15, 4-5 up to level 24 and 5-7 from level 25.
  const int first = random.Range(0, 2);
  if (L >= 25) return 3 + random.Range(2, 5);
  if (L >= 16) return 2 + random.Range(2, 4);
  if (L >= 9) return 2 + random.Range(1, 3);
  return 2 + first;
}

// May return null for an enemy without a controller; callers test the result before using it.
CharController* BossController(const Game& game) { return game.enemyInst.GetComponent<CharController>(); }

void PlayBossAnim(const Game& game, const std::string& pose) {
  if (CharController* cc = BossController(game)) cc->PlayAnim(pose);
}

// The tap attack: every ready, awake mutant throws once, half its attack animation later.
void TapAttack(Game& game) {
  Engine& engine = game.GetEngine();
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c) {
      const gameFieldItem& slot = game.gameField[r][c];
      if (slot.stat <= 0) continue;
      auto* mc = slot.obj.GetComponent<CharController>();
      if (!mc || mc->isStun || !(mc->attackTik > kTapReadyTik)) continue;
      // The new tick never exceeds the threshold of 3, and it is set now rather than at the throw,
      // so a second tap during the swing cannot queue another throw from the same mutant.
      mc->attackTik = engine.GetRandom().Range(2.0f, 3.0f);
      mc->PlayAnim("attack");
      const float frames = mc->animClip ? float(mc->animClip->FrameCount()) : 0;
      const float rate = mc->animClip ? mc->animClip->FrameRate() : 0;
      // Twelve frames at 24 per second last 0.5 s, so the bullet leaves after 0.25 s. Without a
      // clip or a frame rate the delay is 0, which also avoids dividing by zero.
      const float d = rate > 0 ? frames / rate * 0.5f : 0;
      // The slot is captured, not the mutant: Fire reads the slot again when the delay ends, so it
      // throws with whatever mutant stands there by then, or not at all if the slot is empty. The
      // true is needed because Fire refuses ordinary throws while isBoss is set.
      engine.Tweens().DelayedCall(d, [&game, r, c] { game.Fire({r, c}, true); });
    }
}

// The boss's stun lands on a few random slots.
void DoStuns(Game& game) {
  Random& random = game.GetEngine().GetRandom();
  const int L = game.currectEnemyLevel;
  const int tries = StunTries(L, random);
  PlayBossAnim(game, "stun");
  if (GameManager::inst) GameManager::inst->PlaySound("stun");
  if (game.gameField.empty()) return;
  const int rows = int(game.gameField.size());
  const int columns = int(game.gameField[0].size());
  for (int i = 0; i < tries; ++i) {
    const int r = random.Range(0, rows);
    const int c = random.Range(0, columns);
    const gameFieldItem& slot = game.gameField[r][c];
    if (slot.stat <= 0) continue;
    if (auto* mc = slot.obj.GetComponent<CharController>()) mc->Stun(true);
    if (L <= 3) game.ShowStunHand({r, c});
  }
}

}  // namespace

void Game::FightBossTriggerOrContinue() {
  // AddEnemy calls this after a 0.5 s delay, and a presentation may have started meanwhile.
  // AddEnemy has already set forceShowBossFightBtn, so calling it again brings an extra enemy with
  // the fight button instead of repeating the offer.
  if (showingPresentation) {
    AddEnemy(true, false);
    return;
  }
  if (dragging) {
    // A mutant still held is released with an "up" before its handle is dropped, so no drag stays
    // open behind the boss offer.
    if (auto* mc = currentDraggingMc.GetComponent<CharController>()) mc->OnInput("up", {0, 0});
    currentDraggingMc = {};
    dragging = false;
  }
  currentShowingenemies = true;
  currentShowingPresentationIndex = currectEnemyLevel;
  Ui::inst->AddNewOnBestiary(true);
  Ui::inst->FightBossButtonTriggered();
}

void Game::AddBoss() {
  const int L = currectEnemyLevel;
  const int S = currectEnemySubLevel;
  const float b = fieldBlockSize;
  Scene& scene = GetScene();
  // Both flags are set before the body is swapped. While addingNewEnemy holds, Damage shows no
  // reaction or number and cannot kill; ShowBoss(100) lifts it. isBoss blocks ordinary throws and
  // makes EnemyDie take the boss path.
  addingNewEnemy = true;
  isBoss = true;
  scene.Destroy(enemyInst);

  // The zero sub-levels are not read for a boss; a level outside the roster gets the boss of a
  // random entry.
  enemyInst = scene.Instantiate(ReturnEnemyByLvl(L, true, 0, 0), basicEnemyPosition, {}, GetGameObject());
  CharController* boss = BossController(*this);
  // This rest point must be known before ShowBoss(1), which places the intro moves around it;
  // HitReaction also snaps the enemy back to it on each hit.
  enemyPosition = basicEnemyPosition + Vec3{0, boss ? boss->moveY : 0, 0};
  enemyInst.SetPosition(enemyPosition);
  ShowBoss(1);
  if (boss) {
    boss->touchable = false;
    // The untouched tint is kept because the hit flash multiplies it and ChangeBackColor restores
    // it.
    if (boss->animClip) enemyColor = boss->animClip->tint;
  }

  float maxHp = BossMaxHp(L, S, upgrades.ReturnUpgradeFormulaById("attackPower", false));
  if (tutorial) {
    ContinueTutorial("any");
    maxHp = kTutorialBossHp;
  }
  currectEnemyHp = maxHp;
  currectEnemyMaxHp = maxHp;
  Ui::inst->SetEnemyHp(currectEnemyHp, currectEnemyHp, false);
  Ui::inst->SetEnemyName(CharNames::ReturnBossName(L));
  Ui::inst->SetProgressDots(-1, -1, false);

  bossTimeTik = 0;
  bossTime = kBossTimeTicks;
  Ui::inst->UpdateBossTimer(bossTime);

  const Vec3 effectAt{fieldStartX + topLeftPosition.x + 2 * b, fieldStartY + topLeftPosition.y - 0.5f * b,
                      kFightEffectDepth};
  bossFightEffectObj = scene.Instantiate(bossFightEffect, effectAt, {}, GetGameObject());

  for (auto& row : gameField)
    for (auto& slot : row) {
      // A negative stat marks an item; empty slots (0) and mutants (above 0) are left as they are.
      if (slot.stat >= 0) continue;
      if (auto* item = slot.obj.GetComponent<DropItem>()) {
        item->SelfDestroy();
      } else {  // a slot marked as an item with none on it (set by hand) is freed all the same
        scene.Destroy(slot.obj);
        slot.obj = {};
        slot.stat = 0;
      }
      // Drawn again for each item removed, so the last draw stands; a field without items keeps
      // its current tick.
      dropItemTik = GetEngine().GetRandom().Range(5.0f, 15.0f);
    }
}

void Game::ShowBoss(int part) {
  if (part != 1 && part != 2 && part != 3 && part != 100) return;
  TweenSystem& tweens = GetEngine().Tweens();
  const ObjectRef camera = _cam ? _cam->GetGameObject() : ObjectRef{};
  if (_cam) {
    tweens.KillTweensOf(*_cam);
    tweens.KillTweensOf(camera);
  }
  const float s = savedScale;
  const Vec3 e = enemyPosition;
  switch (part) {
    case 1: {
      bsBg = GetScene().Instantiate(bossBg, {basicEnemyPosition.x, basicEnemyPosition.y + 1, 0}, {});
      SetSortingLayer(bsBg, "Presentation");
      if (_cam) _cam->orthographicSize = Game::kIntroCameraSize;
      camera.SetPosition({-1, 5, 0});
      tweens.Move(camera, {0, 5, 0}, 1.5);
      camera.SetEulerAngles({0, 0, -kIntroTilt});
      enemyInst.SetLocalScale({-kBossScale * s, kBossScale * s, 0});
      enemyInst.SetPosition({e.x + 1, e.y + 1, 0});
      tweens.Move(enemyInst, {e.x - 1, e.y + 1, 0}, 1.5).SetEase(Ease::InExpo).OnComplete([this] { ShowBoss(2); });
      LiftBossForIntro(enemyInst, true);
      GameManager::inst->StopMusic();
      GameManager::inst->PlaySound("intro1");
      break;
    }
    case 2: {
      camera.SetPosition({1, 5, 0});
      tweens.Move(camera, {0, 5, 0}, 1.3);
      camera.SetEulerAngles({0, 0, kIntroTilt});
      enemyInst.SetLocalScale({kBossScale * s, kBossScale * s, 0});
      enemyInst.SetPosition({e.x - 1, e.y + 1, 0});
      tweens.Move(enemyInst, {e.x + 1, e.y + 1, 0}, 1.3).SetEase(Ease::InExpo).OnComplete([this] { ShowBoss(3); });
      PlayBossAnim(*this, "attack");
      break;
    }
    case 3: {
      GetScene().Destroy(bsBg);
      bsBg = {};
      camera.SetEulerAngles({0, 0, 0});
      if (_cam) tweens.CameraSize(*_cam, Game::kPlayCameraSize, 0.2);
      tweens.Move(camera, {_camtransformposition.x, _camtransformposition.y, 0}, 0.2);
      enemyInst.SetPosition(e);
      enemyInst.SetLocalScale({-0.07f * s, 0.07f * s, 0});
      tweens.Scale(enemyInst, Vec3{-kBossScale * s, kBossScale * s, 0}, 1).SetEase(Ease::OutBack).OnComplete([this] {
        ShowBoss(100);
      });
      PlayBossAnim(*this, "stay");
      LiftBossForIntro(enemyInst, false);
      Ui::inst->ShowUi(true);
      Ui::inst->ShowBossFightUi(true);
      GameManager::inst->PlaySound("intro1");
      GameManager::inst->PlaySound("bossfight");
      break;
    }
    default:  // 100: the fight is on
      addingNewEnemy = false;
      if (tutorial) AddTutorial("doboss1");
      break;
  }
}

// Dispatches on the ability name; an unknown name does nothing. "boss" swings first and calls back
// with "doStuns" 0.45 s later, so the stuns land together with the delayed camera shake.
void Game::FireBoss(const std::string& ability) {
  TweenSystem& tweens = GetEngine().Tweens();
  if (ability == "boss") {
    PlayBossAnim(*this, "attack");
    if ((!showingPresentation || tutorial) && _cam)
      tweens.ShakeCamera(*_cam, 0.5, 0.5f, 20, 90, true).SetDelay(kBossAttackDelay);
    tweens.DelayedCall(kBossAttackDelay, [this] { FireBoss("doStuns"); });
  } else if (ability == "doStuns") {
    DoStuns(*this);
  } else if (ability == "simple") {
    TapAttack(*this);
  } else if (ability == "skill1" || ability == "skill2") {
    const float share = upgrades.ReturnUpgradeFormulaById(ability, false) / 100;
    // No critical roll is made; the last argument just selects the hit number's style. Damage
    // still adds the attackPower bonus: a 20 % skill against 1000 maximum hit points with 10 %
    // attackPower takes 200 * 1.1 = 220.
    Damage(basicEnemyPosition.xy(), currectEnemyMaxHp * share, false, true);
    AddImpactEffect(ability, basicEnemyPosition.xy());
  }
}

void Game::ShowStun(Vec2Int pos, bool show) {
  if (!IsOnField(pos)) return;
  gameFieldItem& slot = Slot(pos);
  if (auto* place = slot.placeObj.GetComponent<PlaceObj>()) place->Stun(show);
  Scene& scene = GetScene();
  // The old marker goes first whether showing or hiding, so stunning a stunned slot again does not
  // stack two markers.
  scene.Destroy(slot.stunObj);
  slot.stunObj = {};
  if (!show) return;
  const Vec2 centre = ReturnPosition(float(pos.x), float(pos.y));
  slot.stunObj = scene.Instantiate(stunEffect, {centre.x, centre.y + kStunMarkerRise * fieldBlockSize, 0}, {},
                                   GetGameObject());
  scene.Instantiate(takeDropEffect, {centre.x, centre.y, 0}, {}, GetGameObject());
}

void Game::ShowStunHand(Vec2Int from) {
  const Vec2 centre = ReturnPosition(float(from.x), float(from.y));
  const ObjectRef hand = GetScene().Instantiate(tutorialHand, {centre.x, centre.y, 0}, {}, GetGameObject());
  hand.SetLocalScale({kHandScale, kHandScale, 0});
  // The handle is not stored, so this timed destroy is what removes the hand.
  GetScene().Destroy(hand, kHandSeconds);
}

void Game::BossEnemyDie(bool weWon) {
  const int L = currectEnemyLevel;
  const float s = savedScale;
  const Vec3 e = enemyPosition;
  TweenSystem& tweens = GetEngine().Tweens();
  GameManager& manager = *GameManager::inst;
  currectEnemySubLevel = 0;
  if (tutorial) ContinueTutorial("any");
  Ui::inst->ShowWinScreen();
  GetScene().Destroy(bossFightEffectObj);
  bossFightEffectObj = {};

  if (weWon) {
    manager.LogAnalyticsEvent("progress", "winBoss", L);
    tweens.ShakePosition(enemyInst, 1.7, 1.0f, 30, 90, false, true);
    if ((!showingPresentation || tutorial) && _cam) tweens.ShakeCamera(*_cam, 1.5, 1.0f, 50, 90, true);
    currectEnemyLevel = SaturatingIncrement(L);
    tweens.Scale(enemyInst, Vec3{-1.125f * s, 1.125f * s, 0}, 0.3)
        .SetEase(Ease::InBack)
        .SetDelay(1.4)
        .OnComplete([this] { BossDead(true); });
    manager.PlaySound("bossDead");
    if (bossTime <= kLastSecondTicks) UnlockAchivement("achievementKillTheBossAtTheLastSecond", 100);
    return;
  }

  manager.LogAnalyticsEvent("progress", "loseBoss", L);
  // The taunt: two quick side-hops, the second pass starting 0.45 s after the first.
  for (int k = 0; k < 2; ++k) {
    const double start = 0.45 * k;
    tweens.Move(enemyInst, {e.x - 0.1f, e.y + 1, 0}, 0.1).SetDelay(start);
    tweens.Move(enemyInst, e, 0.2).SetDelay(start + 0.1);
    tweens.Move(enemyInst, {e.x + 0.1f, e.y + 1, 0}, 0.1).SetDelay(start + 0.2);
    tweens.Move(enemyInst, e, 0.2).SetDelay(start + 0.3);
  }
  tweens.MoveX(enemyInst, -10, 0.4).SetEase(Ease::InBack).SetDelay(1.2).OnComplete([this] { BossDead(false); });
  manager.PlaySound("lose");
  ShowLostBanner(*this);
}

void Game::BossDead(bool weWon) {
  addingNewEnemy = true;
  AddImpactEffect("bossDie", basicEnemyPosition.xy());
  GetScene().Destroy(enemyInst);
  enemyInst = {};
  if (!weWon) {
    GetScene().Destroy(bossLostBannerObj);
    bossLostBannerObj = {};
    ContinueAfterBoss();
    return;
  }
  const int L = currectEnemyLevel;
  if (L == 3) UnlockAchivement("achievementKillSecondBoss", 100);
  if (L == 6) UnlockAchivement("achievementKillBoss5", 100);
  if (L == 11) UnlockAchivement("achievementKillBoss10", 100);
  forceShowBossFightBtn = false;
  ShowVictory();
  GameManager::inst->PlaySound("winBoss");
  GameManager::inst->StopMusic();
}

void Game::ShowVictory() {
  const int L = currectEnemyLevel;
  showingPresentation = true;
  AddAfterAds reward;
  // L is the new level: beating the boss of level 1 pays 200 * 2 + 1000 = 1400 coins. The bosses
  // of levels 1 and 2 give chest 1, later ones chest 2 or 3 at about even odds.
  reward.add_coins = 200 * std::int64_t(L) + 1000;
  if (L < 4) reward.add_chest1 = 1;
  else if (GetEngine().GetRandom().Value() > 0.5f) reward.add_chest3 = 1;
  else reward.add_chest2 = 1;
  Ui::inst->ShowVictory(L - 1, reward);
}

void Game::ContinueAfterBoss() {
  const int L = currectEnemyLevel;
  Ui& ui = *Ui::inst;
  isBoss = false;
  ui.ShowUi(true);
  if (tutorial) {
    ui.fightBossBtnCont.SetActive(false);
    ui.bestiaryBtn.SetActive(false);
  }
  AddEnemy(true, false);

  Random& random = GetEngine().GetRandom();
  for (auto& row : gameField)
    for (auto& slot : row) {
      if (slot.stat <= 0) continue;
      auto* mc = slot.obj.GetComponent<CharController>();
      if (!mc) continue;
      mc->attackTik = random.Range(0.0f, 3.0f);
      mc->Stun(false);
    }

  if (!bgs.empty()) {
    GetScene().Destroy(bg);
    const int n = int(bgs.size());
    const int i = L % n == 0 ? n : L % n;
    bg = GetScene().Instantiate(bgs[i - 1], {0, -0.3f * fieldBlockSize, kBackgroundDepth}, {}, GetGameObject());
  }

  if (!savedBoost.empty()) {
    ActivateBoost(true, savedBoost);
    ui.ActivateBoost(savedBoost, savedBoostTime);
    savedBoost.clear();
  }
  if (tutorial) AddTutorial("bossDead1");
  GameManager& manager = *GameManager::inst;
  manager.PlaySound("music");
  GetEngine().GetLog().Info("config_boss_defeat_ads=" + std::to_string(manager.config_boss_defeat_ads) +
                            "; config_not_watched_seconds_ads=" +
                            std::to_string(manager.config_not_watched_seconds_ads));
  if (L >= 3 && !reviewShowed && manager.adsManager)
    GetEngine().Routines().Start(*manager.adsManager, manager.adsManager->LoadReview());
}

}  // namespace vx

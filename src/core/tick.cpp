// The frame update of the game: touches, attacks, and once play has started the spawn timer (with
// the auto boost's double spawns), the auto boost's merges, the boss countdown, the bonus timer,
// the random item drop and the one-time frame-rate probe.
#include <string>

#include "core/char_controller.h"
#include "core/game.h"
#include "ui/ui.h"
#include "economy/drop_item.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/tween/tween_system.h"

namespace vx {

namespace {

bool Began(const Touch& t) { return t.phase == TouchPhase::Began; }
bool EndedOrCanceled(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

// Counted in steps of bossTime, which RunBossCountdown lowers about every 0.1 s: 40 means a skill
// roughly every 4 s, 25 every 2.5 s.
int Game::BossSkillPeriod(int level) {
  if (level > 30) return 25;
  if (level >= 26) return 30;
  if (level >= 21) return 35;
  return 40;
}

// Touches and attacks run from the first frame; everything after the check waits for NextCreateAll
// to set the flag. Touches come first, so a mutant picked up in this frame is already skipped by
// RunAttacks.
void Game::Update() {
  HandleTouches();
  RunAttacks();
  if (!weCanStartTheGame) return;
  RunSpawnTimer();
  RunAutoMerge();
  RunBossCountdown();
  RunBonusTimer();
  RunItemDrop();
  RunFrameRateProbe();
}

void Game::HandleTouches() {
  const std::vector<Touch>& touches = GetEngine().Touches();
  // Touches are dropped during a presentation, unless the tutorial is at a step that allows
  // merging.
  if (touches.empty() || !(!showingPresentation || (tutorial && tutorialLetMerge))) return;
  const Touch& first = touches.front();
  // A drag in progress follows the first touch alone and blocks all other touch handling.
  if (dragging) {
    auto* mc = currentDraggingMc.GetComponent<CharController>();
    if (first.phase == TouchPhase::Moved && !isBoss) {
      if (mc) mc->OnInput("move", first.position);
    } else if (EndedOrCanceled(first) && !isBoss) {
      if (mc) mc->OnInput("up", first.position);
      // Clearing the handle lets RunAttacks count this mutant again. It happens even when the
      // CharController is gone, so the drag still ends.
      currentDraggingMc = {};
      dragging = false;
    }
    return;
  }
  auto hitAt = [this](const Touch& t) -> ObjectRef {
    if (!_cam) return {};
    const Vec3 world = _cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    Collider2D* hit = OverlapPoint(GetScene(), world.xy());
    return hit ? hit->GetGameObject() : ObjectRef{};
  };
  // Any finger that has just landed can wake a stunned mutant or take a dropped item, several in
  // one frame.
  for (const Touch& t : touches) {
    const ObjectRef hit = hitAt(t);
    if (!hit || !Began(t)) continue;
    if (auto* cc = hit.GetComponent<CharController>(); cc && cc->touchable && cc->isStun) cc->Stun(false);
    if (auto* item = hit.GetComponent<DropItem>()) TakeDropItem(*item);
  }
  // Only the first finger can start a drag, and only on a touchable mutant that is not stunned,
  // outside a boss fight.
  const ObjectRef hit = hitAt(first);
  if (!hit || !Began(first)) return;
  auto* cc = hit.GetComponent<CharController>();
  if (!cc || !cc->touchable) return;
  if (cc->isStun) {
    cc->Stun(false);
  } else if (!isBoss) {
    dragging = true;
    currentDraggingMc = hit;
    cc->OnInput("down", first.position);
  }
}

void Game::RunAttacks() {
  Engine& engine = GetEngine();
  const float dt = float(engine.GetTime().DeltaTime());
  // The speed boost shortens the wait: an attackSpeed of 5 becomes 2 seconds.
  const float interval = boost_speed ? attackSpeed / 2.5f : attackSpeed;
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c) {
      const gameFieldItem& slot = gameField[r][c];
      // Skips empty slots, dropped items and the mutant being dragged, whose attack time stands
      // still meanwhile.
      if (slot.stat < 1 || !slot.obj.Alive() || slot.obj == currentDraggingMc) continue;
      auto* mc = slot.obj.GetComponent<CharController>();
      if (!mc) continue;
      // Time is added before the boss check, so it keeps building up while firing is held back,
      // and mutants past the interval fire as soon as the hold ends.
      mc->attackTik += dt;
      if (isBoss || addingNewEnemy || !(mc->attackTik > interval)) continue;
      mc->attackTik = 0;
      mc->PlayAnim("attack");
      const float frames = mc->animClip ? float(mc->animClip->FrameCount()) : 0;
      const float rate = mc->animClip ? mc->animClip->FrameRate() : 0;
      // The shot leaves halfway through the attack clip: 10 frames at 20 per second last 0.5 s, so
      // it is delayed by 0.25 s. Without a clip or a frame rate the delay is 0.
      const float d = rate > 0 ? frames / rate * 0.5f : 0;
      // Bound to copies of the row and column, since the loop has moved on by the time the shot is
      // due.
      auto shot = [this, r, c] { Fire({r, c}, false); };
      TweenSystem& tweens = engine.Tweens();
      tweens.DelayedCall(d, shot);
      // The damage boost adds a second shot 0.15 s later and, when the draw exceeds 0.5, a third
      // at 0.25 s.
      if (boost_damage) {
        tweens.DelayedCall(d + 0.15f, shot);
        if (engine.GetRandom().Value() > 0.5f) tweens.DelayedCall(d + 0.25f, shot);
      }
    }
}

void Game::RunSpawnTimer() {
  Engine& engine = GetEngine();
  if (!tutorial || tutorialLetSpawn) tik += float(engine.GetTime().DeltaTime());
  const float interval = boost_spawn ? 1.0f : spawnTime;
  if (!(tik > interval)) {
    Ui::inst->SetSpawnTimer(tik, interval, true);
    return;
  }
  // The timer restarts during a boss fight too, so the bar keeps cycling although nothing spawns.
  tik = 0;
  if (!isBoss) {
    AddMonsterOnFreeSlot();
    // The auto boost makes every spawn a double one. The double-spawn chance is drawn either way,
    // so the boost does not shift the random values that follow.
    const bool doubleDrawn = engine.GetRandom().Value() <= doubleSpawn && !boost_spawn;
    if (doubleDrawn || boost_auto) AddMonsterOnFreeSlot();
    // The chance is a percentage. Its draw comes before the tutorial test, so the tutorial uses up
    // the random value as well.
    if (engine.GetRandom().Value() < upgrades.ReturnUpgradeFormulaById("chestChance", false) * 0.01f && !tutorial) {
      const float v = engine.GetRandom().Value();
      // Above 0.8 gives chest3, above 0.5 chest2 and the rest chest1; a draw of 0.6 gives chest2.
      DropAnItem(v > 0.8f ? "chest3" : v > 0.5f ? "chest2" : "chest1", false);
    }
  }
  Ui::inst->SetSpawnTimer(tik, interval, false);
}

void Game::RunBossCountdown() {
  if (!isBoss || addingNewEnemy) return;
  bossTimeTik += float(GetEngine().GetTime().DeltaTime());
  // At most one step per frame, each a little over 0.1 s, so a bossTime of 200 lasts about 20
  // seconds.
  if (!(bossTimeTik > 0.1f)) return;
  bossTimeTik = 0;
  --bossTime;
  if (bossTime <= 0) {
    bossTime = 0;
    // In the tutorial the countdown starts over instead of ending the fight.
    if (tutorial) bossTime = 200;
    else EnemyDie(false);
  } else if (bossTime % BossSkillPeriod(currectEnemyLevel) == 0) {
    // With a period of 40, a countdown from 200 fires at 160, 120, 80 and 40; zero is handled by
    // the branch above and never fires.
    FireBoss("boss");
  }
  Ui::inst->UpdateBossTimer(bossTime);
}

void Game::RunBonusTimer() {
  if (bonusTimer <= 0) return;
  bonusTimerTik += float(GetEngine().GetTime().DeltaTime());
  // Counts whole seconds. On reaching 0 the button is enabled, and the first check then ends the
  // counting.
  if (!(bonusTimerTik > 1.0f)) return;
  bonusTimerTik = 0;
  --bonusTimer;
  if (bonusTimer == 0) Ui::inst->EnableBonusBtn(true);
  else Ui::inst->UpdateBonusBtn(bonusTimer);
}

void Game::RunItemDrop() {
  if (isBoss || tutorial) return;
  // The countdown pauses during boss fights and the tutorial and later continues from where it
  // stood.
  dropItemTik -= float(GetEngine().GetTime().DeltaTime());
  if (dropItemTik < 0) {
    dropItemTik = GetEngine().GetRandom().Range(60.0f, 120.0f);
    DropAnItem("random", true);
  }
}

// Measures once: it smooths the frame time until the deadline, judges it there, and afterwards
// only moves the deadline on by 10 seconds at a time.
void Game::RunFrameRateProbe() {
  const Time& time = GetEngine().GetTime();
  if (!fpsCounted) {
    const float unscaled = float(time.UnscaledDeltaTime());
    // Presentation frames are left out of the measurement and push the deadline back by their own
    // length.
    if (showingPresentation) m_nextTimeToCountFps += unscaled;
    else m_startedToCountFps += (unscaled - m_startedToCountFps) * 0.1f;
  }
  if (!(time.RealtimeSinceStartup() > m_nextTimeToCountFps)) return;
  if (!fpsCounted && m_startedToCountFps != 0) {
    // A smoothed frame time of 0.04 s gives 25 frames per second, which is at most 30 and so
    // switches to the low settings.
    const float fps = 1.0f / m_startedToCountFps;
    GetEngine().GetLog().Info("!!!! fps=" + GetEngine().GetCulture().FormatGeneral(fps, 7));
    if (fps <= 30) {
      fpsCounted = true;
      ApplyLowSettings();
    }
  }
  m_startedToCountFps = 0;
  fpsCounted = true;
  m_nextTimeToCountFps += 10;
}

}  // namespace vx

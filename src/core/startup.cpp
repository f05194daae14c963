// The start-up sequence of Game: after the field is built, the save is loaded and the start-up
// gate asked; after the gate, the games service's sign-in; after sign-in, play begins: offline
// earnings, background, the camera zoom, the stored mutants popping in, upgrades, tutorial, pools,
// back-dated achievements and finally the reveal of the HUD and the first enemy.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"
#include "audio/sound_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {
constexpr Vec3 kStartCameraPosition{0, -1, 0};
constexpr float kStartCameraSize = 9;
constexpr double kCameraZoomSeconds = 2.6;
constexpr float kBackgroundDepth = 10;
constexpr Vec3 kWindowParticlesPosition{0, 0, -100};
// The first stored mutant pops 1.2 s after play begins, the rest at most 0.2 s apart, all within 2 s.
constexpr float kFirstPopSeconds = 1.2f;
constexpr float kPopSpreadSeconds = 2.0f;
constexpr float kMaxPopStepSeconds = 0.2f;

// (level - 1) mod count, never negative: a restored level below 1 still picks a background.
int BackgroundIndex(int level, int count) {
  // Widening to 64 bits before subtracting keeps the lowest int from overflowing. With 5
  // backgrounds, level 1 gives 0 and level 0 gives -1, which becomes 4. The count must not be
  // zero; the caller checks for an empty list.
  const int index = int((std::int64_t{level} - 1) % count);
  return index < 0 ? index + count : index;
}

void ShowFightHud(Ui& ui, bool show) {
  for (ObjectRef group : {ui.hpUi, ui.fightBossBtnCont, ui.buttonsUi, ui.bestiaryBtn}) group.SetActive(show);
}
}  // namespace

// First stage of the start. The field is built before the save is loaded, and the sound option is
// applied after the load and before the music starts.
void Game::CreateAll() {
  BuildField();
  Ui& ui = *Ui::inst;
  ShowFightHud(ui, false);
  // The first item drop waits 15 to 60 seconds; RunItemDrop draws 60 to 120 for the later ones.
  dropItemTik = GetEngine().GetRandom().Range(15.0f, 60.0f);
  ui.top.SetActive(false);
  ui.bot.SetActive(false);
  bgWindowPart = GetScene().Instantiate(bgWindowPt, kWindowParticlesPosition, {}, GetGameObject());
  bgWindowPartModules = bgWindowPart.GetComponentsInChildren<ParticleSystem>(true);
  SaveSystem::LoadGame();
  GameManager& manager = *GameManager::inst;
  if (manager.soundManager) manager.soundManager->Unmute(soundOptions);
  manager.PlaySound("music");
  // When the gate answers no, the sequence stops here and resumes only when ContinueCreateAll is
  // called.
  if (manager.GameLoadComplete()) ContinueCreateAll();
}

// The flag makes repeated calls harmless, so sign-in is requested once.
void Game::ContinueCreateAll() {
  if (weContinuedCreateAlready) return;
  weContinuedCreateAlready = true;
  // The games service's answer arrives on a later frame; the game may be gone by then.
  GamesService& games = GetEngine().GetServices().games;
  const ObjectRef self = GetGameObject();
  games.SignIn([self](bool ok) {
    Game* game = self.GetComponent<Game>();
    if (!game) return;
    if (Ui::inst) Ui::inst->ActivateLoginBtn(!ok);
    // A failed sign-in starts play directly; a successful one goes through the cloud save first.
    if (ok) game->TryCloudSave();
    else game->NextCreateAll();
  });
}

// Runs once. The flag it sets also lets Update go on to the timers, which stand still until then.
void Game::NextCreateAll() {
  if (weCanStartTheGame) return;
  weCanStartTheGame = true;
  Ui& ui = *Ui::inst;
  ui.HideLoading();
  ui.top.SetActive(true);
  ui.bot.SetActive(true);
  // -1 means there is no offline drop to show, so it is compared exactly.
  if (showOfflineDropOnStart != -1.0) OfflineDrop(showOfflineDropOnStart, false);
  if (tutorial) SaveSystem::doSaves = false;
  if (!tutorial && !bgs.empty()) {
    // The old background is destroyed before its handle is overwritten; afterwards nothing here
    // would refer to it.
    GetScene().Destroy(bg);
    bg = GetScene().Instantiate(bgs[BackgroundIndex(currectEnemyLevel, int(bgs.size()))],
                                {0, fieldBlockSize * -0.3f, kBackgroundDepth}, {}, GetGameObject());
  }
  if (bonusTimer < 1) {
    ui.EnableBonusBtn(true);
  } else {
    ui.EnableBonusBtn(false);
    ui.UpdateBonusBtn(bonusTimer);
  }
  if (_cam) {
    // The camera jumps to its starting view and then zooms to the play size; OutBack runs slightly
    // past the target before settling.
    _cam->GetGameObject().SetPosition(kStartCameraPosition);
    _cam->orthographicSize = kStartCameraSize;
    GetEngine().Tweens().CameraSize(*_cam, kPlayCameraSize, kCameraZoomSeconds).SetEase(Ease::OutBack);
  }
  const std::vector<Vec2Int> stored = PlaceStoredMutants();
  // In the tutorial, placing mutants goes through AddMonsterOnSlot, which can change both
  // presentation fields, so they are set only after the placing.
  currentShowingenemies = false;
  currentShowingPresentationIndex = newOne_currectSpawnLevel;
  // In the tutorial the stored mutants are already standing. Skipping this call also skips the HUD
  // reveal and first enemy that it schedules.
  if (!tutorial) SchedulePopIns(stored);
  // Upgrades are applied before SetSpawnTimer below reads spawnTime.
  for (const SimpleUpgrade& upgrade : upgrades.allUpgrades) ApplyUpdate(upgrade.id);
  FreeSlotForSpawnCheck();
  ui.SetSpawnTimer(tik, spawnTime, false);
  if (coins < 0) coins = 0;
  if (cry < 0) cry = 0;
  ui.UpdateResources(coins, cry, keys);
  // The delayed call holds the object's handle and looks Game up again, because the game may be
  // gone when it fires.
  const ObjectRef self = GetGameObject();
  GetEngine().Tweens().DelayedCall(0.2, [self] {
    if (Game* game = self.GetComponent<Game>()) game->StartStopBgPt(false, 1.3f);
  });
  if (tutorial) {
    // These flags hold play still: no spawn time accumulates, touches are ignored, and
    // addingNewEnemy keeps RunAttacks from firing.
    tutorialLetMerge = false;
    tutorialLetSpawn = false;
    tutorialStep = "start";
    addingNewEnemy = true;
    showingPresentation = true;
    ShowFightHud(ui, false);
    AddTutorial("start");
  } else {
    ContinueTutorial("any");
  }
  // Filling the pools now spares creating these objects in the middle of play.
  PoolManager::WarmPoolWithRandomSprites(coinObj, 30, coinObjSprites);
  PoolManager::WarmPool(cryObj, 10);
  PoolManager::WarmPool(keysObj, 10);
  PoolManager::WarmPool(hitNum, 20);
  UnlockBackdateAchivements();
}

// Recomputes the highest level from the field, starting at 1. The tutorial places its mutants at
// once and returns an empty list; otherwise nothing is spawned yet and the occupied slots are
// returned for SchedulePopIns.
std::vector<Vec2Int> Game::PlaceStoredMutants() {
  newOne_currectSpawnLevel = 1;
  std::vector<Vec2Int> waiting;
  for (int r = 0; r < int(gameField.size()); ++r)
    for (int c = 0; c < int(gameField[r].size()); ++c) {
      const int stat = gameField[r][c].stat;
      if (stat == 0) continue;
      if (tutorial) {
        AddMonsterOnSlot({r, c}, false);
      } else {
        waiting.push_back({r, c});
        // Raised ahead of the pop-ins so that AddMonsterOnSlot does not take restored mutants for
        // new discoveries.
        if (stat > newOne_currectSpawnLevel) newOne_currectSpawnLevel = stat;
      }
    }
  return waiting;
}

void Game::SchedulePopIns(std::vector<Vec2Int> waiting) {
  TweenSystem& tweens = GetEngine().Tweens();
  Random& random = GetEngine().GetRandom();
  const ObjectRef self = GetGameObject();
  float t = kFirstPopSeconds;
  if (!waiting.empty()) {
    // Five mutants give min(2 / 5, 0.2) = 0.2, so they pop from 1.2 to 2.0 s; forty give 0.05. The
    // check for an empty list above keeps the division valid.
    const float step = std::min(kPopSpreadSeconds / float(waiting.size()), kMaxPopStepSeconds);
    while (!waiting.empty()) {
      // Picks the slots in random order without repeats, since each chosen one is erased. The
      // index relies on Range leaving out its upper bound.
      const int k = random.Range(0, int(waiting.size()));
      const Vec2Int pos = waiting[k];
      tweens.DelayedCall(t, [self, pos] {
        if (Game* game = self.GetComponent<Game>()) game->AddMonsterOnSlotOnStart(pos);
      });
      waiting.erase(waiting.begin() + k);
      t += step;
    }
  }
  // t is now one step past the last pop, and the HUD appears at half of it: 2.2 / 2 = 1.1 s for
  // five mutants, 0.6 s for none.
  tweens.DelayedCall(t * 0.5f, [self] {
    if (Game* game = self.GetComponent<Game>()) game->ShowUiOnStartAfterDelay();
  });
}

void Game::AddMonsterOnSlotOnStart(Vec2Int pos) {
  AddMonsterOnSlot(pos, true);
  const Vec2 standing = ReturnPositionWithOffset(float(pos.x), float(pos.y));
  // This effect is instantiated under the game object, not taken from the pool as the one in
  // AddMonsterOnFreeSlot is.
  GetScene().Instantiate(startSpawnEffect, {standing.x, standing.y, 0}, {}, GetGameObject());
  GameManager::inst->PlaySound("spawn");
}

void Game::ShowUiOnStartAfterDelay() {
  Ui& ui = *Ui::inst;
  ShowFightHud(ui, true);
  if (_cam) GetEngine().Tweens().ShakeCamera(*_cam, 1, 0.25f, 10, 90, true);
  AddEnemy(true, true);
  // Only a positive amount hides the reward button and brings it back after five seconds. The
  // callback captures nothing and checks that the UI still exists.
  if (showOfflineDropOnStart > 0) {
    ui.rewardBtn.SetActive(false);
    GetEngine().Tweens().DelayedCall(5, [] {
      if (Ui::inst) Ui::inst->AnimRewardBtn();
    });
  }
}

}  // namespace vx

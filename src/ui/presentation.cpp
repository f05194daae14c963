// The bestiary and the creature presentations: one creature large on a stage in front of the
// field. The bestiary pages through every mutant level and every enemy level (each shown by its
// boss), with the creatures not met yet as black silhouettes; the new-mutant presentation shows
// a mutant when a merge first reaches its level. Both hide the HUD and suspend a running boost;
// EndPresentation closes either, restoring the camera, the HUD and the boost, and moves the
// tutorial on. Also the spawn-level showcase and the camera drift, which nothing in the game
// starts. The panels themselves are Ui's (the second half of this file).
#include <algorithm>
#include <string>

#include "combat/char_names.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "services/game_manager.h"
#include "ui/boss_panels.h"
#include "ui/common_ui_window.h"
#include "ui/text_slots.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr const char* kLayer = "Presentation";
// Within the shared layer a higher order draws in front, so the podium covers the backdrop and the
// creature covers both.
constexpr int kBackdropOrder = 0, kPodiumOrder = 1, kCreatureOrder = 2;
const Vec3 kBackdropAt{0, -1, 0};
constexpr float kPodiumDrop = 7;     // the bestiary's podium top, below the enemy's stage point
constexpr float kNewMutantDrop = 5;  // where the new mutant stands, below the enemy's stage point
constexpr float kPodiumScale = 0.5f;
constexpr float kOpeningCameraSize = 9;
constexpr double kOpeningZoomSeconds = 2.6;
constexpr float kNewMutantStartScale = 1.5f;
constexpr double kNewMutantShrinkSeconds = 0.5;
constexpr double kNewMutantAttackDelay = 0.1, kRoarDelay = 0.3;
constexpr double kFirstEnemyDelay = 0.5;
constexpr float kBackdropParticlesSpeed = 2.5f;
// The spawn-level showcase: its sizes are shares of the tile scale, as the field's mutants are.
constexpr float kShowcaseStart = 0.95f * 0.3f * 0.1f, kShowcaseFull = 0.95f * 0.33f * 5;
constexpr double kShowcaseGrowSeconds = 0.5, kShowcaseStaySeconds = 2, kShowcaseShrinkSeconds = 0.25;
// The camera drift: it swings between these sizes, plus a little, slowly.
constexpr float kDriftNear = 5, kDriftFar = 6;

// Gives the whole tree one order, which suits plain scenery. A creature made of overlapping
// sprites would lose its own inner order this way, so SpawnPresented uses a sorting group instead.
void PutRenderersOnLayer(ObjectRef object, int order) {
  for (SpriteRenderer* sr : object.GetComponentsInChildren<SpriteRenderer>(true)) {
    sr->sortingLayerName = kLayer;
    sr->sortingOrder = order;
  }
}

ObjectRef CameraObject(const Game& game) { return game._cam ? game._cam->GetGameObject() : ObjectRef{}; }

// Whether the player has met the creature of this level: an enemy level whose boss has been
// fought (or whose fight is open now), a mutant level reached on the field.
bool Met(const Game& game, bool enemy, int level) {
  // With currectEnemyLevel at 4, enemy levels 1 to 3 count as met, and 4 joins them once
  // forceShowBossFightBtn is set. Mutants need only the one comparison.
  if (!enemy) return level <= game.newOne_currectSpawnLevel;
  return level < game.currectEnemyLevel || (level == game.currectEnemyLevel && game.forceShowBossFightBtn);
}

void PlaySound(const std::string& name) {
  if (GameManager::inst) GameManager::inst->PlaySound(name);
}

}  // namespace

// ---- Game ------------------------------------------------------------------------------------------

ObjectRef Game::SpawnPresented(ObjectRef creature, Vec3 position) {
  // The instance hangs under the game's own object, and touchable is cleared so that it does not
  // take touches as a creature on the field would.
  const ObjectRef shown = GetScene().Instantiate(creature, position, {}, GetGameObject());
  if (auto* cc = shown.GetComponent<CharController>()) cc->touchable = false;
  if (shown.Alive()) {
    // The group sorts the creature as one unit above the podium while its sprites keep their order
    // among themselves. A group that came with the template is reused, and enabled in case it was
    // off.
    auto* group = shown.GetComponent<SortingGroup>();
    if (!group) group = &shown.AddComponent<SortingGroup>();
    group->enabled = true;
    group->sortingLayerName = kLayer;
    group->sortingOrder = kCreatureOrder;
  }
  return shown;
}

void Game::ShowMutantPresentation() {
  // Reopens on the page shown last, which may also be the mutant of the latest new-mutant
  // presentation, as both write this index. While it is still -1 the start is the enemy before the
  // current one: level 4 opens on 3, and level 1 on 1.
  if (currentShowingPresentationIndex != -1)
    ShowMutantPresentation(currentShowingenemies, currentShowingPresentationIndex);
  else ShowMutantPresentation(true, currectEnemyLevel == 1 ? 1 : currectEnemyLevel - 1);
}

void Game::ShowMutantPresentation(bool enemy, std::int32_t mutantLevel) {
  Log& log = GetEngine().GetLog();
  log.Info(std::string("ShowMutantPresentation enemy=") + (enemy ? "True" : "False") +
           " mutantLevel=" + std::to_string(mutantLevel));
  const int last = int(enemy ? enemies.size() : monsters.size());
  // Leaves before any state changes, so the game is not marked as presenting with an empty stage.
  // It also keeps std::clamp below from getting an upper bound smaller than its lower one.
  if (last == 0) {
    log.Error(std::string("ShowMutantPresentation: there are no ") + (enemy ? "enemy" : "mutant") +
              " templates; nothing is shown");
    return;
  }
  if (mutantLevel < 1) log.Warning("ShowMutantPresentation: level " + std::to_string(mutantLevel) + " shows level 1");
  // Levels count from 1. With 12 templates, 13 shows level 12 and 0 shows level 1; only the low
  // side is logged.
  const int idx = std::clamp(mutantLevel, 1, last);
  showingPresentation = true;
  currentShowingenemies = enemy;
  currentShowingPresentationIndex = idx;

  // A creature already on the stage gives way: paging and the tabs replace it.
  GetScene().Destroy(presentationObj);
  presentationObj =
      SpawnPresented(enemy ? ReturnEnemyByLvl(idx, true, 0, 0) : ReturnMonsterByLvl(idx), basicEnemyPosition);
  auto* cc = presentationObj.GetComponent<CharController>();
  if (cc) cc->PlayAnim("attack");

  const Vec3 podiumTop{basicEnemyPosition.x, basicEnemyPosition.y - kPodiumDrop, 0};
  // A living backdrop means the bestiary is already open, so paging swaps the creature alone: the
  // scenery stays and the opening zoom is not played again.
  if (!presentationBgObj.Alive()) {
    Scene& scene = GetScene();
    presentationBgObj = scene.Instantiate(presentationBg, kBackdropAt, {});
    PutRenderersOnLayer(presentationBgObj, kBackdropOrder);
    presentationBg_podiumObj = scene.Instantiate(presentationBg_podium, podiumTop, {});
    PutRenderersOnLayer(presentationBg_podiumObj, kPodiumOrder);
    presentationBg_podiumObj.SetLocalScale({kPodiumScale * savedScale, kPodiumScale * savedScale, 0});
    if (_cam) {
      TweenSystem& tweens = GetEngine().Tweens();
      tweens.KillTweensOf(CameraObject(*this));
      _cam->orthographicSize = kOpeningCameraSize;
      // OutBack runs slightly past the play size before settling on it.
      tweens.CameraSize(*_cam, Game::kPlayCameraSize, kOpeningZoomSeconds).SetEase(Ease::OutBack);
    }
  }
  // The negative x mirrors the creature. Its y is the podium top plus the creature's own moveY:
  // with moveY 1.5 it stands 5.5 below basicEnemyPosition, that is -7 + 1.5.
  presentationObj.SetLocalScale({-savedScale, savedScale, 0});
  presentationObj.SetPosition({podiumTop.x, podiumTop.y + (cc ? cc->moveY : 0), 0});

  Ui& ui = *Ui::inst;
  // This runs for each page too. A boost saved by an earlier page must stay as it is, because
  // EndPresentation restores it from savedBoost.
  if (savedBoost.empty()) ui.CooldownEnded(true);
  ui.ShowUi(false);
  // Each page spawns a fresh instance, so the black tint never has to be undone.
  if (cc && cc->animClip && !Met(*this, enemy, idx)) cc->animClip->tint = Color::Black();
  // The arrows follow the clamped level: of 12 levels, page 1 offers only the right arrow and page
  // 12 only the left one.
  ui.ShowPresentationUi(enemy, idx > 1, idx < last,
                        enemy ? CharNames::ReturnBossName(idx) : CharNames::ReturnMonsterName(idx));
}

void Game::ShowMutantPresentation_enemy() {
  // A press on the tab already open keeps the current page instead of jumping back to the newest
  // enemy.
  if (currentShowingenemies) return;
  // The boss of the current level shows once its fight is open.
  const int level = currectEnemyLevel == 1 || forceShowBossFightBtn ? currectEnemyLevel : currectEnemyLevel - 1;
  ShowMutantPresentation(true, level);
}

void Game::ShowMutantPresentation_monster() {
  // Switching tabs lands on the newest mutant reached, not on the mutant page viewed before.
  if (currentShowingenemies) ShowMutantPresentation(false, newOne_currectSpawnLevel);
}

void Game::ShowMutantPresentation_Next() {
  // No bound is checked here or in the previous-page method: the clamp in ShowMutantPresentation
  // turns a step past either end into the end page again.
  ShowMutantPresentation(currentShowingenemies, currentShowingPresentationIndex + 1);
}

void Game::ShowMutantPresentation_Prev() {
  ShowMutantPresentation(currentShowingenemies, currentShowingPresentationIndex - 1);
}

void Game::ShowNewMutantPresentation(std::int32_t _lvlMutant) {
  GetEngine().GetLog().Info("ShowNewMutantPresentation");
  GetScene().Destroy(presentationObj);
  // The tutorial's current object is hidden only for the presentation; EndPresentation shows it
  // again.
  currentTutorialObj.SetActive(false);
  currentShowingenemies = false;
  showingPresentation = true;
  // The bestiary reads this index too, so its next plain opening starts on this mutant.
  currentShowingPresentationIndex = _lvlMutant;

  const ObjectRef shown = SpawnPresented(ReturnMonsterByLvl(_lvlMutant), basicEnemyPosition);
  presentationObj = shown;
  TweenSystem& tweens = GetEngine().Tweens();
  // The call captures this creature rather than reading presentationObj later, so a creature put
  // on the stage in the meantime is not animated by it.
  tweens.DelayedCall(kNewMutantAttackDelay, [shown] {
    if (auto* cc = shown.GetComponent<CharController>()) cc->PlayAnim("attack");
  });
  tweens.DelayedCall(kRoarDelay, [] { PlaySound("roar"); });
  const auto* cc = shown.GetComponent<CharController>();
  const float s = savedScale;
  // The creature starts at one and a half times its final size. Both ends of the tween carry the
  // negative x; with differing signs it would flip through zero width on the way.
  shown.SetLocalScale({-kNewMutantStartScale * s, kNewMutantStartScale * s, 0});
  shown.SetPosition({basicEnemyPosition.x, basicEnemyPosition.y - kNewMutantDrop + (cc ? cc->moveY : 0), 0});
  if (shown.Alive()) tweens.Scale(shown, {-s, s, 0}, kNewMutantShrinkSeconds).SetEase(Ease::OutBack);

  Ui& ui = *Ui::inst;
  // The same guard as in the bestiary: a boost that is already saved is not ended a second time.
  if (savedBoost.empty()) ui.CooldownEnded(true);
  if (tutorial) {
    // The tutorial keeps its HUD; only the controls that would lead away from the presentation go.
    if (ui.buttonsUi.ActiveSelf()) {
      // The flags record only what is hidden here, so a control that was already hidden does not
      // appear when the presentation ends.
      wasbtnsuivisiblebeforepresentation = true;
      ui.buttonsUi.SetActive(false);
    }
    if (ui.fightBossBtnCont.ActiveSelf()) {
      fightbossbtncontwasvisiblebeforepresentation = true;
      ui.fightBossBtnCont.SetActive(false);
    }
  } else {
    ui.ShowUi(false);
  }
  // The particles stand in for the backdrop and podium, which this presentation does not create.
  // EndPresentation stops them.
  StartStopBgPt(true, kBackdropParticlesSpeed);
  ui.ShowNewMutantPresentationUi(CharNames::ReturnMonsterName(_lvlMutant));
  PlaySound("openChestFinal");
}

void Game::EndPresentation() {
  // During the tutorial the flag stays set after closing; this method does not clear it.
  if (!tutorial) showingPresentation = false;
  currentTutorialObj.SetActive(true);
  TweenSystem& tweens = GetEngine().Tweens();
  const ObjectRef camera = CameraObject(*this);
  // The size tween was started on the camera component and others may run on its object, so both
  // are cleared. This comes before the size and position are written below, or a zoom still
  // running would overwrite them.
  if (_cam) tweens.KillTweensOf(*_cam);
  tweens.KillTweensOf(camera);
  Scene& scene = GetScene();
  // Closing does not ask which presentation was open: the new-mutant one leaves no backdrop or
  // podium of its own to destroy.
  for (ObjectRef shown : {presentationBgObj, presentationObj, presentationBg_podiumObj}) scene.Destroy(shown);
  camera.SetEulerAngles({0, 0, 0});
  if (_cam) _cam->orthographicSize = Game::kPlayCameraSize;
  camera.SetPosition({_camtransformposition.x, _camtransformposition.y, 0});

  Ui& ui = *Ui::inst;
  ui.HidePresentationUi();
  if (!tutorial) ui.ShowUi(true);
  if (!savedBoost.empty()) {
    // The boost resumes in the game and in the HUD, and the name is cleared last because both
    // calls need it. A name left behind would make the next presentation skip CooldownEnded and
    // leave the boost running.
    ActivateBoost(true, savedBoost);
    ui.ActivateBoost(savedBoost, savedBoostTime);
    savedBoost = "";
  }
  StartStopBgPt(false, kBackdropParticlesSpeed);
  if (!tutorial) return;
  if (tutorialStep == "merge") {
    // The step moves on before ContinueTutorial runs, so that call already finds "wemerged". The
    // first enemy's tutorial follows half a second later.
    tutorialStep = "wemerged";
    ContinueTutorial("any");
    tweens.DelayedCall(kFirstEnemyDelay, [this] { AddTutorial("firstEnemy"); });
  }
  if (wasbtnsuivisiblebeforepresentation) {
    ui.buttonsUi.SetActive(true);
    // The flag is used up here, so a later closing does not show controls that it did not hide.
    wasbtnsuivisiblebeforepresentation = false;
  }
  if (fightbossbtncontwasvisiblebeforepresentation) {
    ui.fightBossBtnCont.SetActive(true);
    fightbossbtncontwasvisiblebeforepresentation = false;
  }
}

void Game::SetShowingPresentation(bool how) { showingPresentation = how; }

// The showcase is a chain in which each part starts the next when its tween completes: part 1
// grows the creature, part 2 plays the attack and shrinks it, part 3 cleans up. From start to end
// it takes 0.5 + 2 + 0.25 = 2.75 seconds.
void Game::ShowNewMutant(int part) {
  TweenSystem& tweens = GetEngine().Tweens();
  const float s = savedScale;
  if (part == 1) {
    showingPresentation = true;
    mobPresentBg = GetScene().Instantiate(presentationBg, {basicEnemyPosition.x, basicEnemyPosition.y + 1, 0}, {});
    PutRenderersOnLayer(mobPresentBg, kBackdropOrder);
    const Vec2 centre = ReturnPosition(2, 1.5f);
    // Shows the level one above the newest one reached.
    mobPresentInst = SpawnPresented(ReturnMonsterByLvl(newOne_currectSpawnLevel + 1), {centre.x, centre.y, 0});
    mobPresentInst.SetLocalScale({s * kShowcaseStart, s * kShowcaseStart, 0});
    if (!mobPresentInst.Alive()) return;
    tweens.Scale(mobPresentInst, {s * kShowcaseFull, s * kShowcaseFull, 0}, kShowcaseGrowSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { ShowNewMutant(2); });
  } else if (part == 2) {
    if (auto* cc = mobPresentInst.GetComponent<CharController>()) cc->PlayAnim("attack");
    // The delay holds the creature at full size for two seconds, which leaves the attack time to
    // play. InBack swells it a little before it shrinks away.
    tweens.Scale(mobPresentInst, Vec3{0, 0, 0}, kShowcaseShrinkSeconds)
        .SetDelay(kShowcaseStaySeconds)
        .SetEase(Ease::InBack)
        .OnComplete([this] { ShowNewMutant(3); });
  } else if (part == 3) {
    if (!tutorial) showingPresentation = false;
    GetScene().Destroy(mobPresentBg);
    GetScene().Destroy(mobPresentInst);
  }
}

void Game::ContinueWithCamera() {
  if (!_cam) return;
  Random& random = GetEngine().GetRandom();
  const float extra = random.Range(0.1f, 0.5f);
  // The extra keeps the far size strictly above kDriftFar, so the comparison changes sides at each
  // turn: from 6.3 the next size lies between 5.1 and 5.5, and from there between 6.1 and 6.5.
  const float size = (_cam->orthographicSize > kDriftFar ? kDriftNear : kDriftFar) + extra;
  GetEngine().Tweens().CameraSize(*_cam, size, random.Range(5.0f, 10.0f)).SetEase(Ease::Linear).OnComplete([this] {
    // Each finished swing starts another with a new size and duration, so the drift has no end of
    // its own.
    ContinueWithCamera();
  });
}

// ---- Ui --------------------------------------------------------------------------------------------

void Ui::ShowPresentationUi(bool ifIsEnemy, bool showLeft, bool showRight, const std::string& mName) {
  PlaySound("click");
  // The game calls this after ShowUi(false), so the parts switched on here stay visible. In the
  // opposite order the HUD's hiding could take them away again.
  for (ObjectRef part : {top, bot, mutantPresentation}) part.SetActive(true);
  allMobsBtnNewOne.SetActive(false);
  auto* panel = mutantPresentation.GetComponent<BossPresentationUi>();
  // Without the component the panel still shows, with whatever texts and arrows the scene gave it.
  if (!panel) {
    GetEngine().GetLog().Warning("Ui: the bestiary has no BossPresentationUi; its texts and arrows are not set");
    return;
  }
  panel->SetArrows(showLeft, showRight);
  SetText(panel->BossNameTxt, mName);
  panel->SetupBtns(ifIsEnemy);
  SetText(panel->title_txt, GameManager::inst->GetText("ui_bestiary_title"));
}

void Ui::ShowNewMutantPresentationUi(const std::string& charname) {
  PlaySound("click");
  for (ObjectRef part : {top, bot, newMutantPresentation}) part.SetActive(true);
  auto* common = newMutantPresentation.GetComponent<CommonUiWindow>();
  if (!common) {
    GetEngine().GetLog().Warning("Ui: the new-mutant panel has no CommonUiWindow; its texts are not set");
    return;
  }
  CommonWindowWriter window(*common, GetEngine().GetLog());
  // The slot numbers are fixed by the panel's layout: 0 is the creature's name, 1 the heading and
  // 2 the button's label.
  window.Txt(0, charname);
  window.Txt(1, GameManager::inst->GetText("ui_newMutant"));
  window.Txt(2, GameManager::inst->GetText("ui_ok"));
}

void Ui::HidePresentationUi() {
  // Both panels are hidden, whichever was open, so EndPresentation can close either without
  // asking. The top and bot parts are not touched here.
  mutantPresentation.SetActive(false);
  newMutantPresentation.SetActive(false);
}

}  // namespace vx

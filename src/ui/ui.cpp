#include "ui/ui.h"

#include <cstdlib>

#include "core/extensions.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/boss_panels.h"
#include "ui/cooldown_button.h"
#include "ui/progress_items.h"
#include "ui/victory_ui.h"

namespace vx {

Ui* Ui::inst = nullptr;

namespace {

constexpr Color kWarningRed{1, 0.2f, 0.2f, 1};
constexpr float kBoostSeconds = 45;
constexpr double kBarSeconds = 0.1;

void SetText(ui::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

// The first text widget at or below holder, hidden ones included.
ui::Text* FirstText(ObjectRef holder) { return holder.GetComponentInChildren<ui::Text>(true); }

void PlaySound(const std::string& name) { GameManager::inst->PlaySound(name); }

// One counter frame: nowValue walks by step and lands exactly on toValue.
void StepCounter(std::int64_t& nowValue, std::int64_t toValue, std::int64_t step) {
  nowValue += step;
  if (std::llabs(toValue - nowValue) < std::llabs(step)) nowValue = toValue;
}

// A new total either starts a count-up of about 30 frames (an increase) or shows at once.
// Returns true when the display must be written now.
bool RetargetCounter(std::int64_t total, std::int64_t& nowValue, std::int64_t& toValue, std::int64_t& step) {
  if (total > toValue) {
    step = (total - toValue) / 30;
    if (step == 0) step = 1;
    toValue = total;
    return false;
  }
  step = 0;
  nowValue = toValue = total;
  return true;
}

// Sets a bar's horizontal scale to the fraction hp / maxHp, tweened over 0.1 s when animate.
void SetBar(Engine& engine, ObjectRef bar, float hp, float maxHp, bool animate) {
  if (!bar) return;
  float fraction = 0;
  if (maxHp > 0) {
    fraction = hp / maxHp;
  } else {
    engine.GetLog().Warning("Ui: bar '" + bar.Name() + "' given a maximum of " + std::to_string(maxHp) +
                            "; shown empty");
  }
  engine.Tweens().KillTweensOf(bar);
  const Vec3 scale{fraction, 1, 0};
  if (animate) {
    engine.Tweens().Scale(bar, scale, kBarSeconds).SetEase(Ease::Linear);
  } else {
    bar.SetLocalScale(scale);
  }
}

}  // namespace

void Ui::Awake() {
  if (!inst) {
    inst = this;
    _cam = GetEngine().MainCamera();
  } else if (inst != this) {
    GetScene().Destroy(GetGameObject());
    return;
  }
  GetScene().KeepOnLoad(GetGameObject());
}

void Ui::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void Ui::Update() {
  const Culture& culture = GetEngine().GetCulture();
  if (nowCoins != toCoins) {
    StepCounter(nowCoins, toCoins, addCoins);
    SetText(coinsTxt, Extensions::FormatNumber(nowCoins, culture));
  }
  if (nowCry != toCry) {
    StepCounter(nowCry, toCry, addCry);
    SetText(cryTxt, culture.FormatInt(nowCry));
  }
}

// ---- counters ------------------------------------------------------------------------------------

void Ui::UpdateCoins(std::int64_t coins) {
  if (RetargetCounter(coins, nowCoins, toCoins, addCoins))
    SetText(coinsTxt, Extensions::FormatNumber(coins, GetEngine().GetCulture()));
  // The coin upgrades window refreshes here once the upgrades window has its content.
}

void Ui::UpdateCry(std::int64_t cry) {
  if (RetargetCounter(cry, nowCry, toCry, addCry)) SetText(cryTxt, GetEngine().GetCulture().FormatInt(cry));
  // The crystal upgrades window refreshes here once the upgrades window has its content.
}

void Ui::UpdateKeys(std::int64_t keys) {
  SetText(keysTxt, GetEngine().GetCulture().FormatInt(keys));
  UpdateChestsBtn();
}

void Ui::UpdateResources(std::int64_t coins, std::int64_t cry, std::int64_t keys) {
  UpdateCoins(coins);
  UpdateCry(cry);
  UpdateKeys(keys);
}

void Ui::UpdateChestsBtn() {
  // The chests window's refresh comes with the chests window's content.
}

// ---- enemy panel, spawn bar, countdowns --------------------------------------------------------

void Ui::SetEnemyName(const std::string& charName) { SetText(enemyNameTxt, charName); }

void Ui::SetEnemyHp(float hp, float maxHp, bool animate) {
  SetBar(GetEngine(), enemyHpBar, hp, maxHp, animate);
  SetText(enemyHpTxt, Extensions::FormatNumber(static_cast<std::int64_t>(hp), GetEngine().GetCulture()));
}

void Ui::SetSpawnTimer(float hp, float maxHp, bool animate) { SetBar(GetEngine(), spawnBar, hp, maxHp, animate); }

void Ui::UpdateBossTimer(std::int32_t time) {
  ui::Text* text = FirstText(bossTimer);
  if (time <= 0) {
    SetText(text, "");
    return;
  }
  if (text) {
    if (time >= 100) {
      text->color = Color::White();
      text->text = "0:" + std::to_string(time / 10);
    } else {
      text->color = time < 50 ? kWarningRed : Color::White();
      text->text = std::to_string(time / 10) + "." + std::to_string(time % 10);
    }
  }
  if (time == 50 && !TheGame().tutorial) PlaySound("clock");
}

void Ui::SetProgressDots(std::int32_t dots, std::int32_t currentDot, bool currentFinished) {
  const ObjectRef dotsObject = progressItems ? progressItems->GetGameObject() : ObjectRef{};
  if (dots == -1) {
    dotsObject.SetActive(false);
    bossTimer.SetActive(true);
    spawnUi.SetActive(false);
    fightBossBtnCont.SetActive(false);
    if (TheGame().tutorial) bossTimer.SetActive(false);
    return;
  }
  bossTimer.SetActive(false);
  dotsObject.SetActive(true);
  if (!TheGame().showingPresentation) spawnUi.SetActive(true);
  if (progressItems) progressItems->Init(dots, currentDot, currentFinished);
}

void Ui::ShowFightBtn() {
  if (progressItems) progressItems->ShowFightBtn();
}

void Ui::ShowSpawnUI(bool show) {
  const Game& game = TheGame();
  if (show && game.showingPresentation && !(game.tutorial && game.tutorialLetSpawn)) return;
  spawnUi.SetActive(show);
}

void Ui::EnableBonusBtn(bool enable) {
  rewardBtn_alert.SetActive(enable);
  rewardBtn_textObj.SetActive(!enable);
  if (auto* button = rewardBtn.GetComponent<ui::Button>()) button->interactable = enable;
}

void Ui::UpdateBonusBtn(std::int32_t ttime) {
  SetText(FirstText(rewardBtn_textObj), Culture::FormatTimeSpan(ttime, "mm':'ss"));
}

void Ui::AnimRewardBtn() {
  rewardBtn.SetActive(true);
  // A punch keeps its own swing curve, so no ease is set on it.
  if (rewardBtn) GetEngine().Tweens().PunchScale(rewardBtn, {0.2f, 0.2f, 0.2f}, 0.66, 1, 1);
}

void Ui::AddNewOnBestiary(bool show) { allMobsBtnNewOne.SetActive(show); }

// ---- HUD groups and layouts --------------------------------------------------------------------

void Ui::ShowUi(bool show) {
  bossPresentation.SetActive(false);
  for (ObjectRef group : {top, bot, hpUi, spawnUi, buttonsUi, bestiaryBtn, fightBossBtnCont}) group.SetActive(show);
}

void Ui::ShowBossFightUi(bool show) {
  if (show) {
    buttonsUi.SetActive(false);
    bestiaryBtn.SetActive(false);
    spawnUi.SetActive(false);
    bossFight.SetActive(true);
    if (auto* panel = bossFight.GetComponent<BossFightUi>()) panel->Init();
    fightBossBtnCont.SetActive(false);
  } else {
    bossFight.SetActive(false);
    UpdateBossTimer(0);
  }
}

void Ui::ShowWinScreen() {
  ShowBossFightUi(false);
  hpUi.SetActive(false);
  fightBossBtnCont.SetActive(false);
}

void Ui::ActivateBoost(const std::string& what, float c_cooldown) {
  for (ObjectRef indicator : boosts) {
    auto* countdown = indicator.GetComponent<SimpleColldownBtn>();
    if (!countdown || countdown->id != what) continue;
    indicator.SetActive(true);
    countdown->Init(kBoostSeconds, c_cooldown);
  }
}

void Ui::CooldownEnded(bool savecooldowns) {
  Game& game = TheGame();
  game.savedBoost = "";
  for (ObjectRef indicator : boosts) {
    if (savecooldowns && indicator.ActiveSelf()) {
      if (auto* countdown = indicator.GetComponent<SimpleColldownBtn>()) {
        game.savedBoost = countdown->id;
        game.savedBoostTime = countdown->cTime;
      }
    }
    indicator.SetActive(false);
  }
  game.ActivateBoost(false, "");
}

void Ui::FightBossButtonTriggered() {
  Game& game = TheGame();
  if (game.showingPresentation && !game.tutorial) return;
  if (game.tutorial)
    for (int i = 0; i < 4; ++i) game.AddMonsterOnFreeSlot();
  CooldownEnded(true);
  ShowUi(false);
  bossPresentation.SetActive(true);
  if (auto* presentation = bossPresentation.GetComponent<BossPresentationUi>())
    presentation->Init(game.currectEnemyLevel);
  game.AddBoss();
}

// ---- windows -------------------------------------------------------------------------------------

void Ui::ShowScreen(const std::string& whatScreen) {
  Game& game = TheGame();
  if (whatScreen == "upgrades") {
    PlaySound("click");
    game.showingPresentation = true;
    upgrades.SetActive(true);
    // The window's prices and badge are filled here once the upgrades window has its content.
    if (game.tutorial && game.tutorialStep == "pressUpgrades") game.AddTutorial("doUpgrade");
  } else if (whatScreen == "mutations") {
    PlaySound("click");
    game.showingPresentation = true;
    mutations.SetActive(true);
    // The window's prices and badge are filled here once the upgrades window has its content.
  } else if (whatScreen == "chests") {
    PlaySound("click");
    game.showingPresentation = true;
    chests.SetActive(true);
    // The window's chests are filled here once the chests window has its content.
  }
}

void Ui::CloseWindow(const std::string& what) {
  Game& game = TheGame();
  if (what == "upgrades") {
    PlaySound("click");
    upgrades.SetActive(false);
    if (game.tutorial && game.tutorialStep == "closeUpgrade") game.AddTutorial("boss1");
    if (!game.tutorial) game.showingPresentation = false;
    return;
  }
  if (what != "boost" && what != "chests" && what != "mutations") return;
  PlaySound("click");
  game.showingPresentation = false;
  (what == "boost" ? boost : what == "chests" ? chests : mutations).SetActive(false);
}

void Ui::ShowVictory(std::int32_t no, const AddAfterAds& aads) {
  Game& game = TheGame();
  game.showingPresentation = true;
  victory.SetActive(true);
  if (auto* window = victory.GetComponent<VictoryUi>()) window->Init(no, aads);
  game.addAfterAds = aads;
}

void Ui::HideVictory() {
  Game& game = TheGame();
  victory.SetActive(false);
  game.doAfterAds = "victory";
  game.AdsCompleted();
}

void Ui::AddDrop(const std::string& what) {
  Game& game = TheGame();
  game.doAfterAds = what;
  // The amounts of "offline" and "bonus" come from their windows once the common window exists;
  // every other name (the boost kinds) pays no currency.
  game.addAfterAds = AddAfterAds{};
  game.AdsCompleted();
}

void Ui::ShowSettings(bool show) {
  Game& game = TheGame();
  PlaySound("click");
  if (show) game.showingPresentation = true;
  else if (!game.tutorial) game.showingPresentation = false;
  settingsMenu.SetActive(show);
  // The window's title text comes with the settings window's content.
}

void Ui::ShowConsentForm(bool show) {
  Game& game = TheGame();
  PlaySound("click");
  if (show || !game.tutorial) game.showingPresentation = show;
  consentForm.SetActive(show);
}

void Ui::ShowSelectAge(bool show) {
  PlaySound("click");
  selectAge.SetActive(show);
  // The age gate's texts come with the age gate window's content.
}

void Ui::HideLoading() { loadingMc.SetActive(false); }

void Ui::ShowAllAchivements() { TheGame().UnlockAchivement("showAll", 100); }

void Ui::ActivateLoginBtn(bool) {
  // Sign-in has no button: the games service signs in at start-up.
}

Game& Ui::TheGame() const { return *GameManager::inst->game; }

// In progress: being written now.
void Ui::OpenChestClicked(const std::string&) {}
void Ui::ShowOpenChest(std::int32_t, const AddAfterAds&) {}
void Ui::HideOpenChest() {}
void Ui::ShowCommonWindow(const std::string&, const std::vector<std::int64_t>&) {}
void Ui::UpgradesButtonClicked(const std::string&, const std::string&) {}
void Ui::WatchAds(const std::string&) {}

}  // namespace vx

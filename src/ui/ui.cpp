/*
 * Drives the HUD and opens and closes the game's windows, changing Game's state along the way.
 * Coin and crystal totals arrive through the Update methods, which set a target that the per-frame
 * Update counts towards. Windows share Game::showingPresentation, raised on opening and lowered on
 * closing outside the tutorial. Rewards take a path in two parts: a window leaves the amount in
 * addAfterAds, and closing it or watching an advert names the action in doAfterAds. AdsCompleted
 * takes no arguments, so both must be set before it is called.
 */
#include "ui/ui.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/extensions.h"
#include "core/game.h"
#include "core/saturating.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/age_gate.h"
#include "ui/boss_panels.h"
#include "ui/chests_ui.h"
#include "ui/common_ui_window.h"
#include "ui/cooldown_button.h"
#include "ui/progress_items.h"
#include "ui/settings_window.h"
#include "ui/text_slots.h"
#include "ui/upgrades_ui.h"
#include "ui/victory_ui.h"

namespace vx {

// Set by the first Ui to wake and cleared when that one is destroyed.
Ui* Ui::inst = nullptr;

namespace {

constexpr Color kWarningRed{1, 0.2f, 0.2f, 1};
constexpr float kBoostSeconds = 45;
constexpr double kBarSeconds = 0.1;

void PlaySound(const std::string& name) { GameManager::inst->PlaySound(name); }

// One counter frame: nowValue walks by step and lands exactly on toValue.
void StepCounter(std::int64_t& nowValue, std::int64_t toValue, std::int64_t step) {
  nowValue += step;
  // A remainder smaller than a step is taken at once. Counting from 0 to 100 by 3, the 33rd frame
  // reaches 99, leaves 1, and lands on 100 in that same frame.
  if (std::llabs(toValue - nowValue) < std::llabs(step)) nowValue = toValue;
}

// A new total either starts a count-up of about 30 frames (an increase) or shows at once.
// Returns true when the display must be written now.
bool RetargetCounter(std::int64_t total, std::int64_t& nowValue, std::int64_t& toValue, std::int64_t& step) {
  // Compared with the old target, not with the number on screen, so a rise during a count moves
  // the target and the count goes on from where it stands.
  if (total > toValue) {
    step = (total - toValue) / 30;
    // A rise below 30 divides to 0 and the count would never arrive; with a step of 1 a rise of 12
    // takes 12 frames.
    if (step == 0) step = 1;
    toValue = total;
    return false;
  }
  // An equal or lower total, such as after a purchase, cancels a running count and shows the exact
  // amount.
  step = 0;
  nowValue = toValue = total;
  return true;
}

// Sets a bar's horizontal scale to the fraction hp / maxHp, tweened over 0.1 s when animate.
void SetBar(Engine& engine, ObjectRef bar, float hp, float maxHp, bool animate) {
  if (!bar) return;
  float fraction = 0;
  // Guards the division; a maximum of zero or less shows an empty bar and a warning.
  if (maxHp > 0) {
    fraction = hp / maxHp;
  } else {
    engine.GetLog().Warning("Ui: bar '" + bar.Name() + "' given a maximum of " + std::to_string(maxHp) +
                            "; shown empty");
  }
  // A tween still running from an earlier change would go on writing its own scale over the new
  // one.
  engine.Tweens().KillTweensOf(bar);
  const Vec3 scale{fraction, 1, 0};
  if (animate) {
    engine.Tweens().Scale(bar, scale, kBarSeconds).SetEase(Ease::Linear);
  } else {
    bar.SetLocalScale(scale);
  }
}

// ---- upgrades and chests ----

constexpr std::int64_t kSpendingAchievementCoins = 20000000;
// Compared as a percentage: 49.5f * 0.01f rounds to just below 0.495f, and 49.5 % must count.
constexpr float kCrystalChancePercent = 49.5f;
constexpr float kSpawnSecondsAchievement = 5;

// Serves both the upgrades and the mutations window; an object without the list component is
// passed over.
void RefreshUpgrades(ObjectRef window) {
  if (auto* list = window.GetComponent<UpgradesUi>()) list->Init();
}

// Why the next level of upgrade cannot be bought now, or empty. The window offers only what can
// be paid, but a purchase must never drive a currency below zero or pass the cap.
std::string PurchaseRefusal(const Game& game, const SimpleUpgrade* upgrade, const std::string& currency,
                            std::int64_t price) {
  // Has to be the first test, as the next one reads through the pointer.
  if (!upgrade) return "no such upgrade";
  if (upgrade->level >= upgrade->maxLevel) return "it is at its highest level";
  if (currency == "coins" && game.coins < price) return "not enough coins";
  if (currency == "cry" && game.cry < price) return "not enough crystals";
  return "";
}

// The achievements a purchase of upgrade id can earn, judged on its new level.
void UnlockUpgradeAchievements(Game& game, const std::string& id, Log& log) {
  const Upgrades& upgrades = game.upgrades;
  if (id == "cryChance") {
    const float percent = upgrades.ReturnUpgradeFormulaById("cryChance", false);
    log.Info("cryChance=" + game.GetEngine().GetCulture().FormatGeneral(percent * 0.01f, 7));
    if (percent >= kCrystalChancePercent) game.UnlockAchivement("achievementUpgradeChanceToDropACrystalTo50", 100);
  } else if (id == "spawnSpeed") {
    // The value is a time in seconds, so lower is better and the test is <=, where the crystal
    // chance uses >=.
    if (upgrades.ReturnUpgradeFormulaById("spawnSpeed", false) <= kSpawnSecondsAchievement)
      game.UnlockAchivement("achievementUpgradeMutationsSpeedTo5Seconds", 100);
  } else if (id == "skill1") {
    game.UnlockAchivement("achievementUnlockSpecialStrike", 100);
  } else if (id == "skill2") {
    game.UnlockAchivement("achievementUnlockUltimateSmite", 100);
  }
}

// ---- the common windows ----

constexpr std::size_t kTakeControl = 7;   // the boost window's take button
constexpr std::size_t kPaidOnlyPart = 8;  // hidden for the free boost
constexpr std::size_t kFreeBoostHand = 5;
constexpr std::size_t kAutoIcon = 5;
// The boost kinds whose texts come from the text table, with their icons among the window's parts.
constexpr std::array<std::pair<std::string_view, std::size_t>, 5> kLocalisedBoosts{
    {{"spawn", 0}, {"speed", 1}, {"crit", 2}, {"damage", 3}, {"coins", 4}}};

// The gate for ShowCommonWindow: a name that is no boost kind opens nothing.
bool IsBoostOffer(const std::string& what) {
  if (what == "auto" || what == "freeBoost") return true;
  for (const auto& [kind, icon] : kLocalisedBoosts)
    if (what == kind) return true;
  return false;
}

// The common window on window, or null with a message: without it the offer could not be taken.
CommonUiWindow* CommonWindowOf(ObjectRef window, const char* name, Log& log) {
  auto* common = window.GetComponent<CommonUiWindow>();
  if (!common) log.Error(std::string("Ui: the ") + name + " window has no CommonUiWindow; the offer is not shown");
  return common;
}

// Element i of the builder's numbers; 0 with a message when the caller passed too few.
std::int64_t Arg(const std::vector<std::int64_t>& nums, std::size_t i, Log& log) {
  if (i < nums.size()) return nums[i];
  log.Warning("Ui::ShowCommonWindow: number " + std::to_string(i) + " is missing; 0 is offered");
  return 0;
}

// Element i of the numbers a window keeps for its take action; 0 with a message when missing.
std::int64_t WindowNum(ObjectRef window, std::size_t i, Log& log) {
  const auto* common = window.GetComponent<CommonUiWindow>();
  if (common && i < common->nums.size()) return common->nums[i];
  log.Warning("Ui::AddDrop: the window '" + window.Name() + "' keeps no number " + std::to_string(i) +
              "; 0 is paid");
  return 0;
}

std::string PlusNumber(std::int64_t n, const Culture& culture) { return "+" + Extensions::FormatNumber(n, culture); }

std::string GetText(const std::string& key) { return GameManager::inst->GetText(key); }

void ShowOfflineOffer(Ui& ui, Game& game, const std::vector<std::int64_t>& nums) {
  Log& log = game.GetEngine().GetLog();
  CommonUiWindow* common = CommonWindowOf(ui.offline, "offline", log);
  if (!common) return;
  const Culture& culture = game.GetEngine().GetCulture();
  // The caller passes two amounts: first the coins for simply taking the offer, then the coins for
  // watching an advert.
  const std::int64_t taken = Arg(nums, 0, log), watched = Arg(nums, 1, log);
  CommonWindowWriter window(*common, log);
  // Raised after the component check, so a window that cannot be filled does not leave the game in
  // a presentation.
  game.showingPresentation = true;
  ui.offline.SetActive(true);
  window.Txt(0, PlusNumber(taken, culture));
  window.Txt(1, PlusNumber(watched, culture));
  // The plain amount stays in the window for AddDrop, while the advert amount goes to addAfterAds
  // below. With {100, 300}, taking pays 100 and watching has 300 waiting.
  window.Num(0, taken);
  game.addAfterAds = AddAfterAds{.add_coins = watched};
  PlaySound("drop");
  window.Txt(2, GetText("ui_offline_title"));
  window.Txt(3, GetText("ui_offline_desc"));
  window.Txt(4, GetText("ui_ok"));
}

void ShowBonusOffer(Ui& ui, Game& game, const std::vector<std::int64_t>& nums) {
  Log& log = game.GetEngine().GetLog();
  CommonUiWindow* common = CommonWindowOf(ui.bonus, "bonus", log);
  if (!common) return;
  const Culture& culture = game.GetEngine().GetCulture();
  // The order of the numbers is coins taken, coins watched, keys taken, keys watched.
  const std::int64_t coinsTaken = Arg(nums, 0, log), coinsWatched = Arg(nums, 1, log);
  const std::int64_t keysTaken = Arg(nums, 2, log), keysWatched = Arg(nums, 3, log);
  CommonWindowWriter window(*common, log);
  game.showingPresentation = true;
  ui.bonus.SetActive(true);
  // The keys of the take action are not shown.
  window.Txt(0, PlusNumber(coinsTaken, culture));
  window.Txt(1, PlusNumber(coinsWatched, culture));
  window.Txt(3, PlusNumber(keysWatched, culture));
  // Slots 0 and 1 are the ones AddDrop("bonus") reads back as coins and keys, so their order must
  // match there.
  window.Num(0, coinsTaken);
  window.Num(1, keysTaken);
  game.addAfterAds = AddAfterAds{.add_coins = coinsWatched, .add_keys = keysWatched};
  PlaySound("drop");
  window.Txt(4, GetText("ui_present_title"));
  window.Txt(5, GetText("ui_present_desc"));
  window.Txt(6, GetText("ui_ok"));
}

// what is a boost kind or "freeBoost", the spawn boost left after the tutorial.
void ShowBoostOffer(Ui& ui, Game& game, const std::string& what) {
  Log& log = game.GetEngine().GetLog();
  const bool free = what == "freeBoost";
  // Clears pointers left by an earlier offer; the free boost then shows its own.
  for (ObjectRef hand : ui.tutorialHands) hand.SetActive(false);
  if (free) {
    if (kFreeBoostHand < ui.tutorialHands.size()) ui.tutorialHands[kFreeBoostHand].SetActive(true);
    else log.Warning("Ui: no tutorial hand " + std::to_string(kFreeBoostHand) + " for the free boost");
  }
  CommonUiWindow* common = CommonWindowOf(ui.boost, "boost", log);
  if (!common) return;
  CommonWindowWriter window(*common, log);
  const std::string kind = free ? "spawn" : what;
  game.showingPresentation = true;
  ui.boost.SetActive(true);
  // The window is reused for every kind, so all parts go off first. "speed" then shows parts 1, 7
  // and 8, "auto" shows 5, 7 and 8, and the free boost shows 0 and 7.
  window.HideAllParts();
  window.Part(kTakeControl, true);
  window.Part(kPaidOnlyPart, true);
  const std::string prefix = GetText("boost_noAd");
  window.Txt(3, GetText("boost_title"));
  window.Txt(4, GetText("boost_btn"));
  window.Txt(5, GetText("boost_btn"));
  if (kind == "auto") {
    // The auto boost has no texts in the table: these stay in English.
    window.Part(kAutoIcon, true);
    window.Txt(0, prefix + " Auto Merge Boost for 45 seconds");
    window.Txt(1, "Auto Merge");
    window.Txt(2, "100% chance of spawning double mutant and auto merging for 45 seconds");
  } else {
    for (const auto& [name, icon] : kLocalisedBoosts)
      if (kind == name) window.Part(icon, true);
    // The kind is part of the text keys, for example "boost_crit_info", so a kind in
    // kLocalisedBoosts needs its info, name and desc entries.
    window.Txt(0, prefix + " " + GetText("boost_" + kind + "_info"));
    window.Txt(1, GetText("boost_" + kind + "_name"));
    window.Txt(2, GetText("boost_" + kind + "_desc"));
  }
  // The free boost is stored as "spawn", the same key as the paid offer of that kind.
  window.Key(kind);
  if (free) window.Part(kPaidOnlyPart, false);
}

}  // namespace

void Ui::Awake() {
  if (!inst) {
    inst = this;
    _cam = GetEngine().MainCamera();
  } else if (inst != this) {
    // A second Ui removes itself and returns before KeepOnLoad, leaving the first in charge.
    GetScene().Destroy(GetGameObject());
    return;
  }
  GetScene().KeepOnLoad(GetGameObject());
}

void Ui::OnDestroy() {
  // The check matters for a duplicate: its destruction must not clear the pointer to the Ui still
  // in use.
  if (inst == this) inst = nullptr;
}

void Ui::Update() {
  const Culture& culture = GetEngine().GetCulture();
  // Runs while a count is under way; when both values agree the text is left alone, which spares
  // formatting it each frame.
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
  // A rise writes nothing here, since Update writes the text as it counts; other totals are
  // written now.
  if (RetargetCounter(coins, nowCoins, toCoins, addCoins))
    SetText(coinsTxt, Extensions::FormatNumber(coins, GetEngine().GetCulture()));
  // Coins refresh the upgrades list and crystals the mutations list, so that each window follows
  // the currency it depends on.
  RefreshUpgrades(upgrades);
}

void Ui::UpdateCry(std::int64_t cry) {
  if (RetargetCounter(cry, nowCry, toCry, addCry)) SetText(cryTxt, GetEngine().GetCulture().FormatInt(cry));
  RefreshUpgrades(mutations);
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
  if (auto* window = chests.GetComponent<ChestsUi>()) window->Init();
}

// ---- enemy panel, spawn bar, countdowns --------------------------------------------------------

void Ui::SetEnemyName(const std::string& charName) { SetText(enemyNameTxt, charName); }

void Ui::SetEnemyHp(float hp, float maxHp, bool animate) {
  SetBar(GetEngine(), enemyHpBar, hp, maxHp, animate);
  // The cast drops the fraction, so 12.9 is shown as 12 while the bar uses the exact value.
  SetText(enemyHpTxt, Extensions::FormatNumber(static_cast<std::int64_t>(hp), GetEngine().GetCulture()));
}

void Ui::SetSpawnTimer(float hp, float maxHp, bool animate) { SetBar(GetEngine(), spawnBar, hp, maxHp, animate); }

// time is in tenths of a second: 456 shows "0:45", 99 shows "9.9", and 37 shows "3.7" in red. From
// 100 up the whole seconds have at least two digits, so no padding is needed. Zero or less blanks
// the text.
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
  // Tested for equality so that the clock starts as the countdown meets 5.0 seconds and not again
  // on the ticks below it. It does not depend on the text widget being there.
  if (time == 50 && !TheGame().tutorial) PlaySound("clock");
}

void Ui::SetProgressDots(std::int32_t dots, std::int32_t currentDot, bool currentFinished) {
  const ObjectRef dotsObject = progressItems ? progressItems->GetGameObject() : ObjectRef{};
  // -1 stands for the boss layout: the timer takes the place of the dots, and the spawn bar and
  // the fight button go away.
  if (dots == -1) {
    dotsObject.SetActive(false);
    bossTimer.SetActive(true);
    spawnUi.SetActive(false);
    fightBossBtnCont.SetActive(false);
    // The tutorial's boss has no visible countdown, so the timer shown above is hidden again.
    if (TheGame().tutorial) bossTimer.SetActive(false);
    return;
  }
  bossTimer.SetActive(false);
  dotsObject.SetActive(true);
  // During a presentation the spawn bar is left as it is.
  if (!TheGame().showingPresentation) spawnUi.SetActive(true);
  if (progressItems) progressItems->Init(dots, currentDot, currentFinished);
}

void Ui::ShowFightBtn() {
  if (progressItems) progressItems->ShowFightBtn();
}

void Ui::ShowSpawnUI(bool show) {
  const Game& game = TheGame();
  // Hiding is carried out in any case. Showing is refused during a presentation, except in the
  // tutorial once its step has allowed spawning.
  if (show && game.showingPresentation && !(game.tutorial && game.tutorialLetSpawn)) return;
  spawnUi.SetActive(show);
}

void Ui::EnableBonusBtn(bool enable) {
  // The alert and the text replace each other: an enabled button shows the alert, a disabled one
  // the text.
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
  // Hidden whichever way the groups go, so a caller that wants the presentation must show it after
  // this call.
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
    // Leaving the fight does not bring back the buttons hidden on entering it; that is left to the
    // caller.
    bossFight.SetActive(false);
    // Zero blanks the countdown text.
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
  // Cleared first, so a call that does not save, or finds no active indicator, leaves no earlier
  // boost behind.
  game.savedBoost = "";
  for (ObjectRef indicator : boosts) {
    // The indicator has to be read before it is hidden below, since being active is what marks a
    // running boost. There is room for one saved boost, so with two active the later in the list
    // is kept.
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
  // In the tutorial a presentation is normally on when this button is offered, so the flag blocks
  // the press only outside it.
  if (game.showingPresentation && !game.tutorial) return;
  if (game.tutorial)
    for (int i = 0; i < 4; ++i) game.AddMonsterOnFreeSlot();
  // Stores the running boost's id and time in Game before ending it.
  CooldownEnded(true);
  // Must come before the next line, because ShowUi hides the boss presentation too.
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
    RefreshUpgrades(upgrades);
    // Comes after the window is shown, as the step's bubble sits inside it. The step name has to
    // match the one set by Game::AddTutorial.
    if (game.tutorial && game.tutorialStep == "pressUpgrades") game.AddTutorial("doUpgrade");
  } else if (whatScreen == "mutations") {
    PlaySound("click");
    game.showingPresentation = true;
    mutations.SetActive(true);
    RefreshUpgrades(mutations);
  } else if (whatScreen == "chests") {
    PlaySound("click");
    game.showingPresentation = true;
    chests.SetActive(true);
    UpdateChestsBtn();
  }
}

void Ui::CloseWindow(const std::string& what) {
  Game& game = TheGame();
  if (what == "upgrades") {
    PlaySound("click");
    upgrades.SetActive(false);
    if (game.tutorial && game.tutorialStep == "closeUpgrade") game.AddTutorial("boss1");
    // During the tutorial the flag stays up through the following steps, and EndTutorial lowers
    // it.
    if (!game.tutorial) game.showingPresentation = false;
    return;
  }
  // Unknown names leave before the click sound and before the flag is touched.
  if (what != "boost" && what != "chests" && what != "mutations") return;
  PlaySound("click");
  game.showingPresentation = false;
  if (what == "boost") HideBoostOffer();
  else (what == "chests" ? chests : mutations).SetActive(false);
}

void Ui::HideBoostOffer() {
  boost.SetActive(false);
  // The free boost offer points a tutorial hand at its button, so closing the offer removes it as
  // well.
  for (ObjectRef hand : tutorialHands) hand.SetActive(false);
}

void Ui::ShowVictory(std::int32_t no, const AddAfterAds& aads) {
  Game& game = TheGame();
  game.showingPresentation = true;
  victory.SetActive(true);
  if (auto* window = victory.GetComponent<VictoryUi>()) window->Init(no, aads);
  // The reward waits here until HideVictory, or an advert started by WatchAds, leads to its
  // payment.
  game.addAfterAds = aads;
}

void Ui::HideVictory() {
  Game& game = TheGame();
  victory.SetActive(false);
  // Names the action before the call; the amounts are those ShowVictory left in addAfterAds.
  game.doAfterAds = "victory";
  game.AdsCompleted();
}

void Ui::AddDrop(const std::string& what) {
  Game& game = TheGame();
  // The offline and bonus windows keep their take amounts; every other name (the boost kinds)
  // pays no currency: the reward is the boost itself.
  AddAfterAds reward;
  if (what == "offline") {
    reward.add_coins = WindowNum(offline, 0, GetEngine().GetLog());
  } else if (what == "bonus") {
    reward.add_coins = WindowNum(bonus, 0, GetEngine().GetLog());
    reward.add_keys = WindowNum(bonus, 1, GetEngine().GetLog());
  }
  game.doAfterAds = what;
  // Replaces the advert amount the window put here. After an offline offer of {100, 300}
  // addAfterAds held 300, and taking without an advert turns it into 100.
  game.addAfterAds = reward;
  game.AdsCompleted();
}

void Ui::ShowSettings(bool show) {
  Game& game = TheGame();
  PlaySound("click");
  // Remembered only on a real opening. A second call with the window already up would record the
  // true set by the settings themselves, and closing would then leave the game in a presentation.
  if (show && !settingsMenu.ActiveSelf()) presentationBeforeSettings_ = game.showingPresentation;
  // Closing restores the earlier value, so settings opened over another window do not end that
  // window's presentation. In the tutorial closing leaves the flag alone.
  if (show) game.showingPresentation = true;
  else if (!game.tutorial) game.showingPresentation = presentationBeforeSettings_;
  settingsMenu.SetActive(show);
  auto* window = settingsMenu.GetComponent<SettingMenuWindow>();
  if (show && window && window->title_txt) window->title_txt->text = GetText("ui_settings");
}

void Ui::ShowConsentForm(bool show) {
  Game& game = TheGame();
  PlaySound("click");
  // Opening raises the flag in any case; closing lowers it outside the tutorial only.
  if (show || !game.tutorial) game.showingPresentation = show;
  consentForm.SetActive(show);
}

void Ui::ShowSelectAge(bool show) {
  PlaySound("click");
  selectAge.SetActive(show);
  auto* gate = selectAge.GetComponent<AgeGateMenuExample>();
  if (!show || !gate) return;
  if (gate->title_txt) gate->title_txt->text = GetText("ui_age_title");
  if (gate->desc_txt) gate->desc_txt->text = GetText("ui_age_desc");
  if (gate->select_txt) gate->select_txt->text = GetText("ui_select");
}

void Ui::HideLoading() { loadingMc.SetActive(false); }

void Ui::ShowAllAchivements() { TheGame().UnlockAchivement("showAll", 100); }

void Ui::ActivateLoginBtn(bool) {
  // Sign-in has no button: the games service signs in at start-up.
}

Game& Ui::TheGame() const { return *GameManager::inst->game; }

void Ui::OpenChestClicked(const std::string& id) {
  chests.SetActive(false);
  TheGame().OpenChest(id);
}

void Ui::ShowOpenChest(std::int32_t no, const AddAfterAds& aads) {
  Game& game = TheGame();
  game.showingPresentation = true;
  openChest.SetActive(true);
  // no counts from 1 and the window's index from 0, so 1 becomes 0. ShowVictory passes its number
  // on unchanged.
  if (auto* window = openChest.GetComponent<OpenChestUi>()) window->Init(no - 1, aads);
  game.addAfterAds = aads;
}

void Ui::HideOpenChest() {
  Game& game = TheGame();
  openChest.SetActive(false);
  // As with HideVictory, the name must be set before AdsCompleted; the reward is the one
  // ShowOpenChest stored.
  game.doAfterAds = "chest";
  game.AdsCompleted();
}

void Ui::ShowCommonWindow(const std::string& what, const std::vector<std::int64_t>& nums) {
  if (what == "offline") ShowOfflineOffer(*this, TheGame(), nums);
  else if (what == "bonus") ShowBonusOffer(*this, TheGame(), nums);
  else if (IsBoostOffer(what)) ShowBoostOffer(*this, TheGame(), what);
}

void Ui::WatchAds(const std::string& _doAfterAds) {
  // Set before the advert starts. The reward itself is already in addAfterAds, put there by the
  // method that opened the window.
  TheGame().doAfterAds = _doAfterAds;
  AdsManager* ads = GameManager::inst->adsManager;
  if (!ads) {
    GetEngine().GetLog().Warning("Ui: no advert manager to show an advert for '" + _doAfterAds +
                                 "'; the window stays open");
    return;
  }
  ads->ShowRewardedAd();
}

void Ui::UpgradesButtonClicked(const std::string& id, const std::string& currency) {
  Game& game = TheGame();
  Log& log = GetEngine().GetLog();
  SimpleUpgrade* upgrade = game.upgrades.ReturnUpgradeById(id);
  const std::int64_t price = game.upgrades.ReturnCostOfNextUpgrade(id);
  // This test also covers an unknown id, so upgrade can be used without a null check below it.
  // Nothing has been charged yet when a refusal returns.
  if (const std::string refusal = PurchaseRefusal(game, upgrade, currency, price); !refusal.empty()) {
    log.Warning("UpgradesButtonClicked id=" + id + " " + currency + " refused: " + refusal);
    return;
  }
  log.Info("UpgradesButtonClicked id=" + id + " " + currency);
  if (currency == "coins") {
    game.coins -= price;
    // The lifetime total stops at its highest value instead of overflowing; the balance above
    // cannot go below zero, since the price was checked.
    game.spentCoins = SaturatingAdd(game.spentCoins, price);
    if (game.spentCoins >= kSpendingAchievementCoins) game.UnlockAchivement("achievementSpend20MilCoins", 100);
    log.Info("spentCoins=" + GetEngine().GetCulture().FormatInt(game.spentCoins));
  } else if (currency == "cry") {
    game.cry -= price;
  }
  PlaySound("buy1");
  // Raised before the calls that follow, because the update, the save, the analytics event and the
  // achievements all work from the new level.
  ++upgrade->level;
  game.ApplyUpdate(id);
  // Saved after both the payment and the new level, so a save does not hold one without the other.
  SaveSystem::SaveGame();
  GameManager::inst->LogAnalyticsEvent("upgradePurchase", id, upgrade->level);
  UnlockUpgradeAchievements(game, id, log);
  // Comes last because it also rebuilds the window's list, which then reads the new level. After a
  // payment the total is lower, so the counter shows it at once.
  if (currency == "coins") UpdateCoins(game.coins);
  else if (currency == "cry") UpdateCry(game.cry);
}

}  // namespace vx

// Ui: the one screen controller (Ui::inst). It holds a reference to every part of the HUD and to
// every window, all scene objects built by the HUD content and shown or hidden, never created at
// run time, and it is the only code that changes what the HUD shows: the counters, the enemy's
// name and health, the spawn bar, the boss countdown, the bonus button, the boost indicators, the
// HUD groups, and the windows opened and closed by name. It relies on Game (through
// GameManager::inst) for the flags it reads and sets and on GameManager for texts and sounds.
// References the scene did not provide are dead handles or null pointers, and every operation
// leaves them alone; it never owns game state beyond its counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Camera;
class Game;
class ProgressItems;

namespace ui {
class Text;
}

class Ui : public BehaviourOf<Ui> {
 public:
  static Ui* inst;

  // The main camera: a root object that a scene load destroys while the HUD survives.
  ComponentRef<Camera> _cam;
  ObjectRef settingsMenu;
  ObjectRef saveTransfer;
  ObjectRef top, bot, hpUi, fightBossBtnCont, spawnUi, buttonsUi;
  ObjectRef upgradesBtn, mutationsBtn, rewardBtn, chestsBtn, bestiaryBtn;
  ObjectRef allMobsBtnNewOne;
  ObjectRef rewardBtn_alert, rewardBtn_textObj;
  ObjectRef upgrades, mutations;
  ObjectRef mutantPresentation, newMutantPresentation;
  ObjectRef chests, openChest, victory;
  ObjectRef offline, bonus, boost;
  ui::Text* coinsTxt = nullptr;
  ui::Text* cryTxt = nullptr;
  ui::Text* keysTxt = nullptr;
  std::int64_t nowCoins = 0, toCoins = 0, addCoins = 0;
  std::int64_t nowCry = 0, toCry = 0, addCry = 0;
  ObjectRef bossPresentation, bossFight;
  ui::Text* enemyNameTxt = nullptr;
  ObjectRef enemyHpBar;
  ui::Text* enemyHpTxt = nullptr;
  ProgressItems* progressItems = nullptr;
  ObjectRef bossTimer;
  ObjectRef spawnBar;
  std::vector<ObjectRef> boosts;
  ObjectRef upgradesTutorial;
  std::vector<ObjectRef> tutorialHands;
  ObjectRef selectAge, consentForm;
  ObjectRef loadingMc;

  // The single-instance rule; the object survives scene loads.
  void Awake() override;
  void OnDestroy() override;
  // Counts the coin and crystal counters up.
  void Update() override;

  // ---- counters ----
  void UpdateCoins(std::int64_t coins);
  void UpdateCry(std::int64_t cry);
  void UpdateKeys(std::int64_t keys);
  void UpdateResources(std::int64_t coins, std::int64_t cry, std::int64_t keys);
  void UpdateChestsBtn();

  // ---- enemy panel, spawn bar, countdowns ----
  void SetEnemyName(const std::string& charName);
  void SetEnemyHp(float hp, float maxHp, bool animate);
  void SetSpawnTimer(float hp, float maxHp, bool animate);
  // time in tenths of a second.
  void UpdateBossTimer(std::int32_t time);
  // dots = -1: a boss is on (the countdown replaces the dots).
  void SetProgressDots(std::int32_t dots, std::int32_t currentDot, bool currentFinished);
  void ShowFightBtn();
  void ShowSpawnUI(bool show);
  void EnableBonusBtn(bool enable);
  // ttime in seconds.
  void UpdateBonusBtn(std::int32_t ttime);
  void AnimRewardBtn();
  void AddNewOnBestiary(bool show);

  // ---- HUD groups and layouts ----
  void ShowUi(bool show);
  void ShowBossFightUi(bool show);
  void ShowWinScreen();
  // Shows the indicator of boost what with c_cooldown of its 45 seconds left.
  void ActivateBoost(const std::string& what, float c_cooldown);
  void CooldownEnded(bool savecooldowns);
  void FightBossButtonTriggered();

  // ---- windows ----
  void ShowScreen(const std::string& whatScreen);
  void CloseWindow(const std::string& what);
  // Hides the boost offer and the tutorial hand the free boost's offer points with.
  void HideBoostOffer();
  void ShowVictory(std::int32_t no, const AddAfterAds& aads);
  void HideVictory();
  void OpenChestClicked(const std::string& id);
  // no is the chest tier, 1 to 3.
  void ShowOpenChest(std::int32_t no, const AddAfterAds& aads);
  void HideOpenChest();
  // The offline, bonus and boost windows; nums as their builders read them (may be empty for boosts).
  void ShowCommonWindow(const std::string& what, const std::vector<std::int64_t>& nums);
  // Buys the next level of upgrade id priced in currency ("coins" or "cry").
  void UpgradesButtonClicked(const std::string& id, const std::string& currency);
  void AddDrop(const std::string& what);
  void WatchAds(const std::string& _doAfterAds);
  // Closing gives showingPresentation back the value it had when the window opened (unless the
  // tutorial runs), so that play does not resume behind a presentation the settings opened over.
  void ShowSettings(bool show);
  void ShowConsentForm(bool show);
  void ShowSelectAge(bool show);
  void HideLoading();
  void ShowAllAchivements();
  void ActivateLoginBtn(bool act);

  // ---- bestiary and new-mutant panels (presentation.cpp) ----
  void ShowPresentationUi(bool ifIsEnemy, bool showLeft, bool showRight, const std::string& mName);
  void ShowNewMutantPresentationUi(const std::string& charname);
  // Hides both panels.
  void HidePresentationUi();

 private:
  Game& TheGame() const;
  bool presentationBeforeSettings_ = false;
};

}  // namespace vx

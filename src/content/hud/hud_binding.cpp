/*
 * Connects a built HUD tree to the game's behaviour in a single pass. Ui goes on the root first,
 * its references are then filled by object name, the windows get their components, the buttons get
 * their listeners, and the texts come last. Two tables of member pointers drive most of the
 * references, so the names in them must match the scene file. The listeners keep a reference to Ui
 * or look up GameManager::inst when clicked.
 */
#include "content/hud/hud_binding.h"

#include <functional>
#include <string>
#include <utility>

#include "content/hud/hud_chest_windows.h"
#include "content/hud/hud_common_windows.h"
#include "content/hud/hud_consent_windows.h"
#include "content/hud/hud_panels.h"
#include "content/hud/hud_presentation_windows.h"
#include "content/hud/hud_refs.h"
#include "content/hud/hud_settings_window.h"
#include "content/hud/hud_upgrade_windows.h"
#include "content/hud/hud_windows.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/tap_guard.h"
#include "ui/tutorial_window.h"
#include "ui/ui.h"

namespace vx {

namespace {

// The objects are numbered from zero: tutorialHand0 to tutorialHand5.
constexpr int kTutorialHands = 6;

// The scene objects Ui holds, each under the object name equal to the field's.
const std::pair<ObjectRef Ui::*, const char*> kObjectFields[] = {
    {&Ui::settingsMenu, "settingsMenu"},
    {&Ui::saveTransfer, "saveTransfer"},
    {&Ui::top, "top"},
    {&Ui::bot, "bot"},
    {&Ui::hpUi, "hpUi"},
    {&Ui::fightBossBtnCont, "fightBossBtnCont"},
    {&Ui::spawnUi, "spawnUi"},
    {&Ui::buttonsUi, "buttonsUi"},
    {&Ui::upgradesBtn, "upgradesBtn"},
    {&Ui::mutationsBtn, "mutationsBtn"},
    {&Ui::rewardBtn, "rewardBtn"},
    {&Ui::chestsBtn, "chestsBtn"},
    {&Ui::bestiaryBtn, "bestiaryBtn"},
    {&Ui::allMobsBtnNewOne, "allMobsBtnNewOne"},
    {&Ui::rewardBtn_alert, "rewardBtn_alert"},
    {&Ui::rewardBtn_textObj, "rewardBtn_textObj"},
    {&Ui::upgrades, "upgrades"},
    {&Ui::mutations, "mutations"},
    {&Ui::mutantPresentation, "mutantPresentation"},
    {&Ui::newMutantPresentation, "newMutantPresentation"},
    {&Ui::chests, "chests"},
    {&Ui::openChest, "openChest"},
    {&Ui::victory, "victory"},
    {&Ui::offline, "offline"},
    {&Ui::bonus, "bonus"},
    {&Ui::boost, "boost"},
    {&Ui::bossPresentation, "bossPresentation"},
    {&Ui::bossFight, "bossFight"},
    {&Ui::enemyHpBar, "enemyHpBar"},
    {&Ui::bossTimer, "bossTimer"},
    {&Ui::spawnBar, "spawnBar"},
    {&Ui::upgradesTutorial, "upgradesTutorial"},
    {&Ui::selectAge, "selectAge"},
    {&Ui::consentForm, "consentForm"},
    {&Ui::loadingMc, "loadingMc"},
};

// Unlike the table above, these rows need an object that carries a text widget, and Ui keeps a
// pointer to the widget itself.
const std::pair<ui::Text* Ui::*, const char*> kTextFields[] = {
    {&Ui::coinsTxt, "coinsTxt"},
    {&Ui::cryTxt, "cryTxt"},
    {&Ui::keysTxt, "keysTxt"},
    {&Ui::enemyNameTxt, "enemyNameTxt"},
    {&Ui::enemyHpTxt, "enemyHpTxt"},
};

// Fills Ui from the tree. The table loops must run before the AddComponent calls further down,
// which go through ui.buttonsUi and ui.upgradesTutorial and need those references set.
void SetScreenFields(Ui& ui, const HudRefs& refs, Engine& engine) {
  ui._cam = engine.MainCamera();
  for (const auto& [field, name] : kObjectFields) ui.*field = refs.Object(name);
  for (const auto& [field, name] : kTextFields) ui.*field = &refs.Text(name);
  // The countdowns write into the first text below their holders.
  refs.TextBelow("bossTimer");
  // The returned text is not kept; the lookup is made so that a holder without one is found while
  // binding, not when a countdown first writes.
  refs.TextBelow("rewardBtn_textObj");
  ui.progressItems = &AttachProgressDots(refs);
  ui.boosts = AttachBoostIndicators(refs);
  ui.tutorialHands.clear();
  for (int i = 0; i < kTutorialHands; ++i) ui.tutorialHands.push_back(refs.Object("tutorialHand" + std::to_string(i)));
  // The shield is a separate object of the tree, looked up by its own name, not a child found
  // through buttonsUi.
  ui.buttonsUi.AddComponent<TapGuard>().shield = refs.Object("mainButtonsGuard");
  // The tutorial's bubble inside the upgrades window: a text and no buttons.
  ui.upgradesTutorial.AddComponent<TutorialWindow>();
}

// Looks the button up at once, so a wrong name shows up during binding; the action itself runs
// only on a click.
void Wire(const HudRefs& refs, const std::string& button, std::function<void()> action) {
  refs.Button(button).AddClickListener(std::move(action));
}

// The listeners capture ui by reference, so Ui must live as long as the buttons can be clicked.
// Both belong to the same tree.
void WireButtons(Ui& ui, const HudRefs& refs) {
  Wire(refs, "upgradesBtn", [&ui] { ui.ShowScreen("upgrades"); });
  Wire(refs, "mutationsBtn", [&ui] { ui.ShowScreen("mutations"); });
  Wire(refs, "chestsBtn", [&ui] { ui.ShowScreen("chests"); });
  Wire(refs, "settingsBtn", [&ui] { ui.ShowSettings(true); });
  Wire(refs, "fightBossBtn", [&ui] { ui.FightBossButtonTriggered(); });
  // The bonus button is interactable only while the bonus is ready (Ui::EnableBonusBtn).
  Wire(refs, "rewardBtn", [] {
    // Checked at click time, not while binding, so the HUD can be bound before a game exists;
    // until then a click does nothing.
    if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->BonusDrop();
  });
  Wire(refs, "bestiaryBtn", [] {
    if (GameManager::inst && GameManager::inst->game) GameManager::inst->game->ShowMutantPresentation();
  });
  // Close buttons are found by convention: the window's name plus "Close", so a window named
  // "chests" needs a button "chestsClose".
  for (const HudWindow& window : HudWindows()) {
    if (!window.hasCloseButton) continue;
    ui::Button& close = refs.Button(std::string(window.name) + "Close");
    // The lookup above runs even for a window without a close action, so its button must still
    // exist. The action is copied into the listener, which therefore does not depend on the loop's
    // window entry.
    if (window.close) close.AddClickListener([&ui, action = window.close] { action(ui); });
  }
}

// Each text widget that names a key gets GameManager::inst's text for it; without a GameManager
// the file's texts stay and a warning says so.
void FillHudTexts(Engine& engine, const content::UiTree& tree) {
  if (!GameManager::inst) {
    engine.GetLog().Warning("HUD: no GameManager, the texts keep their file defaults");
    return;
  }
  // A keyed object without a text widget is skipped silently.
  for (const content::UiTree::TextKey& key : tree.TextKeys())
    if (auto* text = key.object.GetComponent<ui::Text>()) text->text = GameManager::inst->GetText(key.key);
}

}  // namespace

Ui& BindHud(Engine& engine, const content::UiTree& tree, const std::string& file) {
  const ObjectRef root = tree.Root();
  Ui& ui = root.AddComponent<Ui>();
  // Another Ui already holds the single instance, so the existing HUD is returned before any
  // lookup or wiring is done on this tree.
  if (Ui::inst != &ui) return *Ui::inst;
  try {
    const HudRefs refs(tree, file);
    SetScreenFields(ui, refs, engine);
    AttachBossPresentation(refs);
    AttachBossFight(refs);
    AttachVictory(refs, engine.Sprites(), ui);
    for (const UpgradeWindowRows& window : UpgradeWindows()) AttachUpgradesWindow(refs, window, engine);
    AttachChests(refs, ui);
    AttachOpenChest(refs, engine, ui);
    for (const CommonWindowParts& window : CommonWindows()) {
      AttachCommonWindow(refs, window);
      // Only windows that name an advert button get one attached; an empty name means the window
      // has none.
      if (!window.advert.empty()) AttachAdvertButton(refs, std::string(window.advert));
    }
    AttachAgeGate(refs);
    AttachConsentForm(refs);
    AttachSettingsWindow(refs, engine);
    AttachBackdrops(refs);
    AttachBestiary(refs);
    AttachNewMutantPresentation(refs);
    WireButtons(ui, refs);
  } catch (const ContentError&) {
    // Destroying the root takes the half-bound tree with it, so no partly wired HUD stays in the
    // scene. The bare throw then passes on the same error, with its file and object names intact.
    engine.GetScene().Destroy(root);
    throw;
  }
  // Reached only once every reference and listener is in place, so a failed binding never gets as
  // far as the texts.
  FillHudTexts(engine, tree);
  return ui;
}

}  // namespace vx

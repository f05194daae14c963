// The tutorial's steps on Game: starting a step (its bubble on the field, its hands and its effects
// on the HUD, spawning and merging), the clean-up between steps and the end of the tutorial. The
// bubble is TutorialWindow (tutorial_window.h); the field hand is tutorial_hand.cpp.
#include <string>

#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"
#include "ui/tutorial_window.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr float kBubbleRow = 4;
constexpr float kBubbleRowInTheBossFight = 3.5f;
constexpr float kBubbleColumn = 1.25f;
constexpr float kBubbleScale = 1.4f;

// The bubble of a step: its text key (none: an empty text), portrait and buttons.
struct Bubble {
  const char* key;
  int portrait;
  bool withButton, withBigButton;
};

// A hand missing from the HUD costs a warning and the step goes on without it.
void ShowHand(Ui& ui, std::size_t hand) {
  if (hand < ui.tutorialHands.size()) ui.tutorialHands[hand].SetActive(true);
  else ui.GetEngine().GetLog().Warning("tutorial: the HUD has no hand " + std::to_string(hand));
}

// The object must already be shown, since Init starts routines on it. A null key gives an empty
// story without a lookup in the text table.
void Fill(ObjectRef bubbleObject, const Bubble& bubble) {
  auto* window = bubbleObject.GetComponent<TutorialWindow>();
  if (!window) return;
  const std::string story = bubble.key ? GameManager::inst->GetText(bubble.key) : "";
  window->Init(story, bubble.withButton, bubble.portrait, bubble.withBigButton);
}

// Where the bubble stands: the tile-centre formula at a row (it may fall between rows) and a
// column between the second and the third, at depth 0.
Vec3 BubblePoint(const Game& game, float row) {
  const Vec2 p = game.ReturnPosition(row, kBubbleColumn);
  return {p.x, p.y, 0};
}

}  // namespace

// Starts one step: clears what the previous one left, clones a field bubble, then sets up whatever
// the named step needs. ContinueTutorial calls it for steps that follow a button press, and Ui
// calls it when the player opens or closes the upgrades window.
void Game::AddTutorial(const std::string& what) {
  GameManager& manager = *GameManager::inst;
  Ui& ui = *Ui::inst;
  manager.PlaySound("tutor");
  GetEngine().GetLog().Info("AddTutorial " + what);
  // "any" matches no follow-up in ContinueTutorial, so this does the clean-up and starts no
  // further step.
  ContinueTutorial("any");
  if (!tutorialObjs.empty()) {
    currentTutorialObj = GetScene().Instantiate(tutorialObjs[0], BubblePoint(*this, kBubbleRow), {}, GetGameObject());
    currentTutorialObj.SetLocalScale({kBubbleScale, kBubbleScale, 0});
    // The bubble hands this id back when its button is pressed, and ContinueTutorial picks the
    // next step by it.
    if (auto* window = currentTutorialObj.GetComponent<TutorialWindow>()) window->id = what;
  }
  manager.LogAnalyticsEvent("tutorial", what, -1);

  if (what == "start") {
    Fill(currentTutorialObj, {"tutorial_start", 0, true, true});
  } else if (what == "start2") {
    Fill(currentTutorialObj, {"tutorial_start2", 1, true, true});
  } else if (what == "start3") {
    // "start" and "start2" leave tutorialStep alone; it changes where the player has something to
    // do.
    tutorialStep = "merge";
    Fill(currentTutorialObj, {"tutorial_start3", 1, false, false});
    tutorialLetMerge = true;
    FindSlotsForHandAndAdd();
  } else if (what == "firstEnemy") {
    tutorialStep = "firstEnemy";
    // While this is set, Ui::ShowSpawnUI may show the spawn bar in the tutorial even though a
    // presentation is on.
    tutorialLetSpawn = true;
    ui.hpUi.SetActive(true);
    AddEnemy(true, false);
    Fill(currentTutorialObj, {"tutorial_firstEnemy", 0, true, true});
    for (int i = 0; i < 3; ++i) AddMonsterOnFreeSlot();
  } else if (what == "pressUpgrades") {
    // Ui::ShowScreen compares against this exact string before it starts "doUpgrade", so the two
    // must change together.
    tutorialStep = "pressUpgrades";
    EndPresentation();
    Fill(currentTutorialObj, {"tutorial_pressUpgrades", 1, false, false});
    for (ObjectRef shown : {ui.buttonsUi, ui.upgradesBtn}) shown.SetActive(true);
    // With the group shown, hiding its neighbours leaves the upgrades button as the one to press.
    // EndTutorial shows these four again.
    for (ObjectRef hidden : {ui.mutationsBtn, ui.rewardBtn, ui.chestsBtn, ui.bestiaryBtn}) hidden.SetActive(false);
    ShowHand(ui, 0);
  } else if (what == "doUpgrade") {
    tutorialStep = "doUpgrade";
    // This second clean-up removes the field bubble cloned above, because the step speaks through
    // the bubble inside the upgrades window. It must come before that bubble is shown, since the
    // clean-up hides it.
    ContinueTutorial("any");
    ui.upgradesTutorial.SetActive(true);
    Fill(ui.upgradesTutorial, {"tutorial_doUpgrade", 0, false, false});
    ShowHand(ui, 1);
  } else if (what == "closeUpgrade") {
    tutorialStep = "closeUpgrade";
    // Removes the field bubble again, so this step has a hand and no text.
    ContinueTutorial("any");
    ShowHand(ui, 2);
  } else if (what == "boss1") {
    tutorialStep = "boss1";
    Fill(currentTutorialObj, {"tutorial_boss1", 0, true, true});
  } else if (what == "boss2") {
    // The step name and the bubble's id differ here: the id stays "boss2" while tutorialStep says
    // "fightBoss".
    tutorialStep = "fightBoss";
    Fill(currentTutorialObj, {"tutorial_boss2", 1, false, false});
    ui.fightBossBtnCont.SetActive(true);
    ShowHand(ui, 3);
  } else if (what == "doboss1") {
    tutorialStep = "doboss";
    currentTutorialObj.SetLocalPosition(BubblePoint(*this, kBubbleRowInTheBossFight));
    Fill(currentTutorialObj, {"tutorial_doboss1", 1, false, false});
    ShowHand(ui, 4);
  } else if (what == "bossDead1") {
    tutorialStep = "bossDead";
    Fill(currentTutorialObj, {"tutorial_bossDead1", 0, true, true});
    for (int i = 0; i < 2; ++i) AddMonsterOnFreeSlot();
  } else if (what == "bossDead2") {
    manager.PlaySound("laugh");
    Fill(currentTutorialObj, {"tutorial_bossDead2", 2, true, true});
  } else {
    Fill(currentTutorialObj, {nullptr, 0, true, false});
  }
}

// The clean-up runs for any name, then some names lead on: "start" to "start2" to "start3",
// "boss1" to "boss2", "bossDead1" to "bossDead2" and then the end. The other steps wait for the
// game or the player to start the next one.
void Game::ContinueTutorial(const std::string& was) {
  GameManager::inst->PlaySound("click");
  GetScene().Destroy(currentTutorialObj);
  currentTutorialObj = {};
  Ui& ui = *Ui::inst;
  ui.upgradesTutorial.SetActive(false);
  for (ObjectRef hand : ui.tutorialHands) hand.SetActive(false);
  GetScene().Destroy(tutorialHandObj);
  // The empty handle also tells a delayed hand call that its hand has been replaced.
  tutorialHandObj = {};
  if (was == "start") AddTutorial("start2");
  else if (was == "start2") AddTutorial("start3");
  else if (was == "boss1") AddTutorial("boss2");
  else if (was == "bossDead1") AddTutorial("bossDead2");
  else if (was == "bossDead2") EndTutorial();
}

void Game::EndTutorial() {
  showingPresentation = false;
  // Cleared ahead of the save below, together with the sub-level, so both have their final values
  // when SaveGame runs.
  tutorial = false;
  Ui& ui = *Ui::inst;
  for (ObjectRef button : {ui.buttonsUi, ui.upgradesBtn, ui.mutationsBtn, ui.rewardBtn, ui.chestsBtn, ui.bestiaryBtn})
    button.SetActive(true);
  currectEnemySubLevel = 0;
  // Saving is switched on before the save that closes the tutorial.
  SaveSystem::doSaves = true;
  SaveSystem::SaveGame();
  dropItemTik = GetEngine().GetRandom().Range(8.0f, 15.0f);
  freeBoost = true;
}

}  // namespace vx

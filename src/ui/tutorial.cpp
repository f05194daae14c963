// The tutorial's entry points on Game: starting a step, the clean-up between steps and the end of
// the tutorial. The guided steps' bubbles, hands and field effects are not built yet, so a new
// player's tutorial ends at its first step: saving comes on, the game is saved, and play is
// revealed as after any start-up. A step started later (a save from a tutorial in progress) still
// moves tutorialStep along the chain and reports its analytics event, so the chain's callers stay
// consistent.
#include <map>

#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

// The value tutorialStep takes when a step starts; steps not listed leave it as it is.
const std::string* StepAfter(const std::string& what) {
  static const std::map<std::string, std::string> kSteps = {
      {"start3", "merge"},     {"firstEnemy", "firstEnemy"}, {"pressUpgrades", "pressUpgrades"},
      {"doUpgrade", "doUpgrade"}, {"closeUpgrade", "closeUpgrade"}, {"boss1", "boss1"},
      {"boss2", "fightBoss"},  {"doboss1", "doboss"},       {"bossDead1", "bossDead"}};
  const auto found = kSteps.find(what);
  return found == kSteps.end() ? nullptr : &found->second;
}

}  // namespace

void Game::AddTutorial(const std::string& step) {
  if (step == "start") {
    EndTutorial();
    ShowUiOnStartAfterDelay();
    return;
  }
  GameManager::inst->PlaySound("tutor");
  GetEngine().GetLog().Info("AddTutorial " + step);
  ContinueTutorial("any");
  GameManager::inst->LogAnalyticsEvent("tutorial", step, -1);
  if (const std::string* next = StepAfter(step)) tutorialStep = *next;
}

void Game::ContinueTutorial(const std::string& was) {
  GameManager::inst->PlaySound("click");
  GetScene().Destroy(currentTutorialObj);
  Ui& ui = *Ui::inst;
  ui.upgradesTutorial.SetActive(false);
  for (ObjectRef hand : ui.tutorialHands) hand.SetActive(false);
  GetScene().Destroy(tutorialHandObj);
  static const std::map<std::string, std::string> kNext = {
      {"start", "start2"}, {"start2", "start3"}, {"boss1", "boss2"}, {"bossDead1", "bossDead2"}};
  if (was == "bossDead2") {
    EndTutorial();
  } else if (const auto next = kNext.find(was); next != kNext.end()) {
    AddTutorial(next->second);
  }
}

void Game::EndTutorial() {
  showingPresentation = false;
  tutorial = false;
  Ui& ui = *Ui::inst;
  for (ObjectRef button : {ui.buttonsUi, ui.upgradesBtn, ui.mutationsBtn, ui.rewardBtn, ui.chestsBtn, ui.bestiaryBtn})
    button.SetActive(true);
  currectEnemySubLevel = 0;
  SaveSystem::doSaves = true;
  SaveSystem::SaveGame();
  dropItemTik = GetEngine().GetRandom().Range(8.0f, 15.0f);
  freeBoost = true;
}

}  // namespace vx

// The tutorial's entry points on Game: the clean-up between steps and the end of the tutorial.
// The guided steps themselves (speech bubbles, hands, the tutorial boss) are not built yet, so
// starting the tutorial ends it at once: saving comes on, the game is saved, and play is revealed
// as after any start-up, with the HUD and the first enemy.
#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

void Game::AddTutorial(const std::string& step) {
  if (step != "start") return;
  EndTutorial();
  ShowUiOnStartAfterDelay();
}

void Game::ContinueTutorial(const std::string& was) {
  GameManager::inst->PlaySound("click");
  GetScene().Destroy(currentTutorialObj);
  Ui& ui = *Ui::inst;
  ui.upgradesTutorial.SetActive(false);
  for (ObjectRef hand : ui.tutorialHands) hand.SetActive(false);
  GetScene().Destroy(tutorialHandObj);
  if (was == "bossDead2") EndTutorial();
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

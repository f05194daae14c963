/*
 * Fills the boss introduction panel from a level number and runs the fight panel's attack and
 * skill buttons. The introduction side sets texts, colours and arrow states; the fight side reads
 * the upgrades in Init and passes each press to Game::FireBoss. GameManager must exist before
 * either is used, and its game before the fight side is.
 */
#include "ui/boss_panels.h"

#include <cstddef>
#include <utility>

#include "combat/char_names.h"
#include "core/game.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/cooldown_button.h"
#include "ui/text_slots.h"

namespace vx {

namespace {

Game& TheGame() { return *GameManager::inst->game; }

void SetColor(ui::Text* text, Color color) {
  if (text) text->color = color;
}

}  // namespace

void BossPresentationUi::Init(int lvl) {
  const GameManager& manager = *GameManager::inst;
  boss.SetActive(true);
  SetText(boss.GetComponentInChildren<ui::Text>(true), manager.GetText("boss_default"));
  SetText(levelNameTxt, manager.GetText("levelName") + " #" + std::to_string(lvl));
  SetText(BossNameTxt, CharNames::ReturnBossNameWithoutLevel(lvl));
  SetText(title_txt, manager.GetText("ui_bestiary_title"));
}

void BossPresentationUi::SetupBtns(bool ifIsEnemy) {
  SetColor(ourTxt, ifIsEnemy ? disabledColor : activeColor);
  SetColor(enemyTxt, ifIsEnemy ? activeColor : disabledColor);
  // A scale of -1 along x mirrors the picture for an enemy.
  picture.SetLocalScale({ifIsEnemy ? -1.0f : 1.0f, 1, 0});
}

void BossPresentationUi::SetArrows(bool left, bool right) {
  for (const auto& [arrow, on] : {std::pair{leftBt, left}, std::pair{rightBt, right}}) {
    if (auto* button = arrow.GetComponent<ui::Button>()) button->interactable = on;
    SetColor(FirstText(arrow), on ? activeColor : disabledColor);
  }
}

void BossFightUi::Init() {
  for (ObjectRef button : skillBtns)
    if (auto* countdown = button.GetComponent<SimpleColldownBtn>()) countdown->Init(-1, -1);
  const Upgrades& upgrades = TheGame().upgrades;
  const char* skills[] = {"skill1", "skill2"};
  // Both limits matter: a panel with fewer than two buttons is accepted, and buttons past the
  // second keep their state, as no skill is listed for them.
  for (std::size_t i = 0; i < skillBtns.size() && i < 2; ++i) {
    const SimpleUpgrade* skill = upgrades.ReturnUpgradeById(skills[i]);
    skillBtns[i].SetActive(skill && skill->level > 0);
  }
}

void BossFightUi::SimpleFire() { TheGame().FireBoss("simple"); }

void BossFightUi::SkillFire(const std::string& skillId) {
  TheGame().FireBoss(skillId);
  // The button is found by its countdown's id, not by its place in skillBtns, unlike in Init,
  // where the order decides the skill.
  for (ObjectRef button : skillBtns)
    if (auto* countdown = button.GetComponent<SimpleColldownBtn>(); countdown && countdown->id == skillId)
      countdown->PressButton();
}

}  // namespace vx

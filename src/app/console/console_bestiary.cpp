// The console's view of the presentations: what the bestiary or the new-mutant panel shows now.
#include <string>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "core/char_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/boss_panels.h"
#include "ui/common_ui_window.h"
#include "ui/ui.h"

namespace vx::app {

namespace {

// An arrow without a Button component counts as not pressable.
bool Pressable(ObjectRef arrow) {
  const auto* button = arrow.GetComponent<ui::Button>();
  return button && button->AcceptsTouches();
}

std::string TextOf(const ui::Text* text) { return text ? text->text : ""; }

// The bestiary is tested first, so it wins if both panels are active.
const char* ShownPanel(const Ui& ui) {
  if (ui.mutantPresentation.ActiveInHierarchy()) return "bestiary";
  if (ui.newMutantPresentation.ActiveInHierarchy()) return "newMutant";
  return "none";
}

}  // namespace

// Kind, level, badge and frame are reported whatever is on screen. The name and silhouette appear
// only while a panel is shown, and the two arrows only for the bestiary.
Console::Json Console::Bestiary(const CommandLine& line) {
  line.ExpectArgs(0);
  const Game& game = GetGame();
  const Ui& ui = *Ui::inst;
  const std::string shown = ShownPanel(ui);
  const bool bestiary = shown == "bestiary";
  Json answer{{"shown", shown},
              {"kind", game.currentShowingenemies ? "enemies" : "mutants"},
              {"level", game.currentShowingPresentationIndex}};
  if (shown != "none") {
    // Either component may be missing, so both pointers are tested before use, and the name is
    // then an empty string. The new-mutant panel's name is the first of its window's texts.
    const auto* panel = ui.mutantPresentation.GetComponent<BossPresentationUi>();
    const auto* window = ui.newMutantPresentation.GetComponent<CommonUiWindow>();
    if (bestiary) answer["name"] = panel ? TextOf(panel->BossNameTxt) : "";
    else answer["name"] = window && !window->txts.empty() ? TextOf(window->txts[0]) : "";
    // Within this block shown now means the character's controller and hides the panel name of the
    // outer scope. Use the bestiary flag to tell the panels apart from here on.
    const auto* shown = game.presentationObj.GetComponent<CharController>();
    // The silhouette is recognised by the clip's tint being exactly black. A missing controller or
    // clip gives false.
    const bool black = shown && shown->animClip && shown->animClip->tint == Color::Black();
    answer["silhouette"] = black;
    if (bestiary && panel) {
      answer["left"] = Pressable(panel->leftBt);
      answer["right"] = Pressable(panel->rightBt);
    }
  }
  answer["badge"] = ui.allMobsBtnNewOne.ActiveSelf();
  answer["frame"] = Frame();
  return answer;
}

}  // namespace vx::app

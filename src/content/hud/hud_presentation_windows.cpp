/*
 * Fills the references of the two panels and routes their buttons to member functions of Game
 * through WireToGame. The game is looked up at the tap, not while attaching, so attaching needs no
 * running game. Both panels close through the same operation, Game::EndPresentation.
 */
#include "content/hud/hud_presentation_windows.h"

#include <functional>
#include <string>

#include "core/game.h"
#include "platform/widgets/button.h"
#include "services/game_manager.h"
#include "ui/boss_panels.h"
#include "ui/common_ui_window.h"

namespace vx {

namespace {

// A button that runs a presentation operation of the game the HUD belongs to.
void WireToGame(const HudRefs& refs, const std::string& button, void (Game::*operation)()) {
  // Captures only the member pointer, so no listener holds on to a Game that has since been
  // replaced. A tap while there is no manager or no game does nothing.
  refs.Button(button).AddClickListener([operation] {
    Game* game = GameManager::inst ? GameManager::inst->game : nullptr;
    if (game) std::invoke(operation, *game);
  });
}

}  // namespace

BossPresentationUi& AttachBestiary(const HudRefs& refs) {
  const std::string p = "mutantPresentation_";
  auto& panel = refs.Object("mutantPresentation").AddComponent<BossPresentationUi>();
  panel.title_txt = &refs.Text(p + "title_txt");
  panel.BossNameTxt = &refs.Text(p + "BossNameTxt");
  panel.ourTxt = &refs.Text(p + "ourTxt");
  panel.enemyTxt = &refs.Text(p + "enemyTxt");
  panel.picture = refs.Object(p + "picture");
  panel.leftBt = refs.Object(p + "leftBt");
  panel.rightBt = refs.Object(p + "rightBt");
  // Both results are dropped; the calls make an arrow without a glyph fail at start-up.
  refs.TextBelow(p + "leftBt");  // the arrows' glyphs dim with them
  refs.TextBelow(p + "rightBt");
  WireToGame(refs, p + "leftBt", &Game::ShowMutantPresentation_Prev);
  WireToGame(refs, p + "rightBt", &Game::ShowMutantPresentation_Next);
  WireToGame(refs, p + "ourBtn", &Game::ShowMutantPresentation_monster);
  WireToGame(refs, p + "enemyBtn", &Game::ShowMutantPresentation_enemy);
  WireToGame(refs, p + "close", &Game::EndPresentation);
  return panel;
}

CommonUiWindow& AttachNewMutantPresentation(const HudRefs& refs) {
  const std::string p = "newMutantPresentation_";
  auto& window = refs.Object("newMutantPresentation").AddComponent<CommonUiWindow>();
  // The order of this list sets the indices in txts; nums and strs are not touched here.
  for (const char* part : {"name", "title", "okTxt"}) window.txts.push_back(&refs.Text(p + part));
  WireToGame(refs, p + "ok", &Game::EndPresentation);
  return window;
}

}  // namespace vx

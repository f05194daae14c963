// The two presentation panels of the HUD. Unlike the windows they have no darkening backdrop: the
// creature stands on the stage in the world behind them, so they keep to the top and the bottom
// of the screen. The bestiary "mutantPresentation" gets a BossPresentationUi whose parts are
// named "mutantPresentation_<field>" (title_txt included; the picture marks the tab shown); its
// tabs "mutantPresentation_ourBtn" and "mutantPresentation_enemyBtn", its arrows and its close
// button "mutantPresentation_close" run Game's presentation operations. The new-mutant panel
// "newMutantPresentation" gets a CommonUiWindow with txts 0 to 2 (the name, the heading, the OK
// label); its OK button "newMutantPresentation_ok" closes it through Game::EndPresentation.
// Relies on HudRefs, so a missing part is a ContentError naming it; it never looks texts up.
#pragma once

#include "content/hud/hud_refs.h"

namespace vx {

class BossPresentationUi;
class CommonUiWindow;

BossPresentationUi& AttachBestiary(const HudRefs& refs);
CommonUiWindow& AttachNewMutantPresentation(const HudRefs& refs);

}  // namespace vx

// The panel behaviours of the HUD: attaches the progress dots (ProgressItems and one
// ProgressItemsElement per dot), the boss introduction (BossPresentationUi), the boss-fight panel
// (BossFightUi with its two skill cooldowns), the victory window (VictoryUi and its Celebration), the six boost
// indicators (SimpleColldownBtn) and the windows' backdrops (CommonBlackBg) to the objects of the
// built HUD tree, sets all their references and wires the buttons that belong to a panel. Relies
// on HudRefs, so a missing object is a ContentError naming it; it never looks texts up and never
// changes what is shown.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "content/hud/hud_refs.h"

namespace vx {

class BossFightUi;
class BossPresentationUi;
class ProgressItems;
class SpriteStore;
class Ui;
class VictoryUi;

// Dots in the scene: room for the largest number of sub-levels.
inline constexpr int kProgressDots = 15;
// Boost kinds in the order of the indicators "boost_<kind>" (top first).
inline constexpr std::array<std::string_view, 6> kBoostKinds = {"spawn", "damage", "speed", "coins", "auto", "crit"};

// On "progressItems": "progressDot0".."progressDot14" and "progressBoss", each with the looks
// "<dot>Now", "<dot>Future", "<dot>Was"; the fight-boss button "fightBossBtn".
ProgressItems& AttachProgressDots(const HudRefs& refs);
// On "bossPresentation": its parts are named "bossPresentation_<field>"; no title_txt.
BossPresentationUi& AttachBossPresentation(const HudRefs& refs);
// On "bossFight": "attackBtn" fires, "skill1Btn"/"skill2Btn" fire their skills; each skill's
// cooldown cover is "<skill>Cover".
BossFightUi& AttachBossFight(const HudRefs& refs);
// On "victory": the take button "rewardObj_button" closes it through ui.HideVictory; the image
// "victoryPortrait" shows the beaten boss; opening it punches "victoryTitle" and throws confetti
// (the sprite "victory_confetti") from "victoryConfetti".
VictoryUi& AttachVictory(const HudRefs& refs, const SpriteStore& sprites, Ui& ui);
// "boost_<kind>" for each kind, in order, each with the fill "<boost>Cooldown" and the text holder
// "<boost>Time".
std::vector<ObjectRef> AttachBoostIndicators(const HudRefs& refs);
// CommonBlackBg on every window's backdrop "<window>Bg".
void AttachBackdrops(const HudRefs& refs);

}  // namespace vx

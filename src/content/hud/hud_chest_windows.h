// The two chest windows of the HUD: attaches ChestsUi to "chests" (the three kinds' counts, open
// buttons and texts, and the chest badges on the HUD's chests button) and OpenChestUi to
// "openChest" (the tappable chest with its lid, body and open images, the glow inside, the reward
// panel and its take button), and gives the chest its opening animation: an Animator whose
// triggers "init", "click" and "open" show the three taps as three stages (a shake; a harder
// shake that cracks the lid with light leaking out; the burst open, with rays, the glow and the
// rewards flying out), one pip more lit under the chest at each. Buttons are wired to Ui's chest
// operations and to OnClickOpenChest. Relies on HudRefs (a missing part or sprite is a
// ContentError naming it) and on the engine's tweens; it never looks texts up.
#pragma once

#include "content/hud/hud_refs.h"

namespace vx {

class ChestsUi;
class Engine;
class OpenChestUi;
class Ui;

// Kind k (1 to 3): "chest<k>NumTxt" (a text below it shows the count), "chest<k>Btn" (a text below
// it shows the key price; opens "chest<k>"), "chest<k>_name_txt", "chest<k>_desc_txt"; the window's
// "chestsTitle" and "chestsDesc"; the badges "chestsAlert" and "chestsNumTxt" on the chests button.
ChestsUi& AttachChests(const HudRefs& refs, Ui& ui);
// Parts "openChest_<field>": btn (the chest, carrying the Animator), top, bot, opened, inside,
// rewardObj, rewardObj_coins, rewardObj_cry (a text below each), rewardObj_button (closes it
// through ui.HideOpenChest), take_txt; and for the animation leak, rays, hint (the tap hint, hidden
// once open), pip1 to pip3 (each lit by its first child) and burst (the pieces named
// "openChest_burstCoin…" and "openChest_burstCry…", two or more of each). Sprites "chest_top<k>",
// "chest_bot<k>", "chest_opened<k>" (the icons content draws them).
OpenChestUi& AttachOpenChest(const HudRefs& refs, Engine& engine, Ui& ui);

}  // namespace vx

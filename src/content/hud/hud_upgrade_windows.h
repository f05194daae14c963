// The two upgrade windows of the HUD: which upgrade each row sells and in which currency, and the
// attaching of UpgradesUi to the windows "upgrades" (coins) and "mutations" (crystals) with one
// UpgradesItemUi per row, each buy button wired to its row's OnClick. Relies on HudRefs, so a
// missing row part is a ContentError naming it; it never looks texts up and never changes what is
// shown (the rows refresh themselves when the window opens).
#pragma once

#include <string_view>
#include <vector>

#include "content/hud/hud_refs.h"

namespace vx {

class Engine;
class UpgradesUi;

struct UpgradeRow {
  std::string_view id;  // catalogue id
  bool locked;          // carries a lock cover
};

struct UpgradeWindowRows {
  std::string_view window;    // "upgrades" or "mutations"
  std::string_view currency;  // "coins" or "cry"
  std::vector<UpgradeRow> rows;  // display order
};

// Both windows, coin window first.
const std::vector<UpgradeWindowRows>& UpgradeWindows();

// On "<window>": the badge "<window>Alert" (on the HUD's main button), the close button
// "<window>Close", the scroll view "<window>Scroll", the title "<window>Title" (its text key is the
// title code). Row r is "row_<id>" with "row_<id>_tileTxt", "_descTxt", "_upgradeTxt", "_btn"
// (its first text below is the price, which gets the stroke of the short-of-money cue), "_glowObj"
// and, when locked, "_lockObj" (with a text below).
UpgradesUi& AttachUpgradesWindow(const HudRefs& refs, const UpgradeWindowRows& window, Engine& engine);

}  // namespace vx

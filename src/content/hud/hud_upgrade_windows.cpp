#include "content/hud/hud_upgrade_windows.h"

#include <string>

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_builder.h"
#include "ui/upgrades_ui.h"

namespace vx {

// Which window sells what. Every catalogue upgrade is in exactly one row, so all can be bought.
// Coins ("upgrades"): the field's upgrades, whose prices start in the thousands: spawnLevel first
// (the row the merge lock and the tutorial's first purchase belong to), then spawnSpeed,
// doubleSpawn, higherLevel, chestChance, keysChance, cryChance.
// Crystals ("mutations"): the fight's upgrades, priced in tens and hundreds like the crystals a
// kill pays: attackPower, attackSpeed, attackCritChance, attackCritDamage, skill1, skill2.
// Lock covers: a covered row opens once the row above reaches level 2, so every row has one except
// the crystal window's first (there the first-row rule is the spawn-level merge lock, which means
// nothing for attackPower) and skill2, whose row above (skill1) never gets past level 1.
const std::vector<UpgradeWindowRows>& UpgradeWindows() {
  static const std::vector<UpgradeWindowRows> windows = {
      {"upgrades",
       "coins",
       {{"spawnLevel", true},
        {"spawnSpeed", true},
        {"doubleSpawn", true},
        {"higherLevel", true},
        {"chestChance", true},
        {"keysChance", true},
        {"cryChance", true}}},
      {"mutations",
       "cry",
       {{"attackPower", false},
        {"attackSpeed", true},
        {"attackCritChance", true},
        {"attackCritDamage", true},
        {"skill1", true},
        {"skill2", false}}},
  };
  return windows;
}

namespace {

// A bar through the middle of the price, hidden until the row shows it.
ObjectRef AddShortCue(ObjectRef price, Engine& engine) {
  constexpr ui::Layout kStroke{{0.12f, 0.5f}, {0.88f, 0.5f}, {0.5f, 0.5f}, {0, 7}, {0, 0}};
  const ObjectRef cue = ui::Element(engine.GetScene(), "ShortOfMoneyCue", price, kStroke);
  ui::Picture(engine, cue, "", Color{1, 1, 1, 0.9f}).raycastTarget = false;
  cue.SetActive(false);
  return cue;
}

UpgradesItemUi& AttachRow(const HudRefs& refs, const UpgradeRow& row, std::string_view currency, Engine& engine) {
  const std::string p = "row_" + std::string(row.id);
  auto& item = refs.Object(p).AddComponent<UpgradesItemUi>();
  item.id = std::string(row.id);
  item.currency = std::string(currency);
  item.tileTxt = &refs.Text(p + "_tileTxt");
  item.descTxt = &refs.Text(p + "_descTxt");
  item.upgradeTxt = &refs.Text(p + "_upgradeTxt");
  item.btn = &refs.Button(p + "_btn");
  const ui::Text& price = refs.TextBelow(p + "_btn");
  item.shortCue = AddShortCue(price.GetGameObject(), engine);
  item.btn->AddClickListener([&item] { item.OnClick(); });
  item.glowObj = refs.Object(p + "_glowObj");
  if (row.locked) {
    item.lockObj = refs.Object(p + "_lockObj");
    refs.TextBelow(p + "_lockObj");  // why it is locked
  }
  return item;
}

}  // namespace

UpgradesUi& AttachUpgradesWindow(const HudRefs& refs, const UpgradeWindowRows& rows, Engine& engine) {
  const std::string name(rows.window);
  auto& window = refs.Object(name).AddComponent<UpgradesUi>();
  window.upgradesAlert = refs.Object(name + "Alert");
  window.closeBtn = refs.Object(name + "Close");
  window.scroll = &refs.Scroll(name + "Scroll");
  window.title_txt = &refs.Text(name + "Title");
  window.title_code = refs.TextKeyOf(name + "Title");
  for (const UpgradeRow& row : rows.rows) window.items.push_back(&AttachRow(refs, row, rows.currency, engine));
  return window;
}

}  // namespace vx

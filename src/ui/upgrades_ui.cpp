#include "ui/upgrades_ui.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extensions.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/text_slots.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr Color kShortOfMoney{1, 0, 0, 1};
constexpr float kBoughtPunch = 0.06f;
constexpr double kBoughtPunchSeconds = 0.3;
// The spawn level may stay this far below the highest mutant level merged so far.
constexpr int kMergeLockGap = 5;
// From this spawn level on, the merge lock applies.
constexpr int kMergeLockFromLevel = 4;
// A locked row opens once the row above reaches this level.
constexpr int kPreviousLevelToUnlock = 2;
// Floats in the texts: the general form with at most this many significant digits.
constexpr int kFloatDigits = 7;

std::string GetText(const std::string& key) { return GameManager::inst->GetText(key); }

std::string RowKey(const std::string& id, const char* part) { return "upgrade_" + id + part; }

ObjectRef ButtonObject(const UpgradesItemUi& row) { return row.btn ? row.btn->GetGameObject() : ObjectRef{}; }

// The text table's format strings take one value: every "{0}" becomes argument, "{{" and "}}"
// write one brace. Any other brace is kept as written, so a mistyped text still shows.
std::string FormatWithOne(std::string_view format, std::string_view argument) {
  std::string out;
  out.reserve(format.size() + argument.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i);
    if (rest.starts_with("{0}")) {
      out += argument;
      i += 2;
    } else if (rest.starts_with("{{") || rest.starts_with("}}")) {
      out += format[i];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string FloatText(float value, const Culture& culture) { return culture.FormatGeneral(value, kFloatDigits); }

// "cry" pays in crystals; every other currency counts as coins.
std::int64_t MoneyFor(const Game& game, const std::string& currency) {
  return currency == "cry" ? game.cry : game.coins;
}

std::int32_t LevelOf(const Game& game, const std::string& id) {
  const SimpleUpgrade* upgrade = game.upgrades.ReturnUpgradeById(id);
  return upgrade ? upgrade->level : 0;
}

void LockRow(const UpgradesItemUi& row) {
  row.lockObj.SetActive(true);
  ButtonObject(row).SetActive(false);
}

void SetLockText(const UpgradesItemUi& row, std::string why) { SetText(FirstText(row.lockObj), std::move(why)); }

// Level, title and the two effect texts of a row.
void ShowTexts(const UpgradesItemUi& row, const SimpleUpgrade& upgrade, const Game& game, const Culture& culture) {
  const std::string title = GetText(RowKey(row.id, "_title"));
  SetText(row.tileTxt,
          upgrade.level == 0 ? title : GetText("upgrade_lvl") + culture.FormatInt(upgrade.level) + " " + title);
  const float now = game.upgrades.ReturnUpgradeFormulaById(row.id, false);
  SetText(row.descTxt, FormatWithOne(GetText(RowKey(row.id, "_description")), FloatText(now, culture)));
  if (upgrade.level >= upgrade.maxLevel) {
    SetText(row.upgradeTxt, GetText("upgrade_maxUpgrade"));
    return;
  }
  const float next = game.upgrades.ReturnUpgradeFormulaById(row.id, true);
  std::string nextText = FormatWithOne(GetText(RowKey(row.id, "_descriptionUpgrade")), FloatText(next, culture));
  // A one-time upgrade has no "next level" to announce.
  if (upgrade.maxLevel != 1) nextText = GetText("upgrade_upgrade") + "\n" + nextText;
  SetText(row.upgradeTxt, std::move(nextText));
}

// The buy button: price and affordability, or hidden at the maximum level. Returns whether the
// player can pay for the next level now.
bool ShowBuyButton(const UpgradesItemUi& row, const SimpleUpgrade& upgrade, const Game& game, const Culture& culture) {
  ButtonObject(row).SetActive(upgrade.level < upgrade.maxLevel);
  if (upgrade.level >= upgrade.maxLevel) {
    if (row.btn) row.btn->interactable = false;
    return false;
  }
  const std::int64_t price = game.upgrades.ReturnCostOfNextUpgrade(row.id);
  const bool affordable = MoneyFor(game, row.currency) >= price;
  if (ui::Text* priceText = row.btn ? FirstText(row.btn->GetGameObject()) : nullptr) {
    priceText->text = Extensions::FormatNumber(price, culture);
    priceText->color = affordable ? Color::White() : kShortOfMoney;
  }
  row.shortCue.SetActive(!affordable && game.GetEngine().Comfort().colourCues);
  if (row.btn) row.btn->interactable = affordable;
  return affordable;
}

// The lock cover of row i: behind the previous row, behind the tutorial, or (the first row)
// behind the highest mutant level merged. Returns whether the row counts towards the badge.
bool ApplyLock(const UpgradesUi& window, std::size_t i, const SimpleUpgrade& upgrade, Game& game) {
  const UpgradesItemUi& row = *window.items[i];
  const bool buyable = row.btn && row.btn->interactable;
  if (i + 1 == window.items.size()) row.glowObj.SetActive(false);
  row.lockObj.SetActive(false);
  if (i > 0) {
    const UpgradesItemUi* previous = window.items[i - 1];
    const bool previousTooLow = !previous || LevelOf(game, previous->id) < kPreviousLevelToUnlock;
    if (previousTooLow) LockRow(row);
    SetLockText(row, GetText("upgrade_upgradePrevious"));
    if (game.tutorial) {
      LockRow(row);
      SetLockText(row, GetText("upgrade_afterTutorial"));
    }
    return !previousTooLow && buyable;
  }
  if (game.newOne_currectSpawnLevel - kMergeLockGap < upgrade.level && upgrade.level >= kMergeLockFromLevel) {
    const std::string mergeTo = game.GetEngine().GetCulture().FormatInt(upgrade.level + kMergeLockGap);
    LockRow(row);
    SetLockText(row, FormatWithOne(GetText("upgrade_mergeToUnlock"), mergeTo));
    return false;
  }
  if (game.tutorial && game.tutorialStep == "firstEnemy") game.AddTutorial("pressUpgrades");
  return buyable;
}

// One row of an open window; returns whether it makes the badge show.
bool RefreshRow(const UpgradesUi& window, std::size_t i, Game& game, const Culture& culture) {
  const UpgradesItemUi& row = *window.items[i];
  const SimpleUpgrade* upgrade = game.upgrades.ReturnUpgradeById(row.id);
  if (!upgrade) return false;  // reported once, when the badge caches are filled
  ShowTexts(row, *upgrade, game, culture);
  const bool affordable = ShowBuyButton(row, *upgrade, game, culture);
  const bool hasLock = bool(row.lockObj);
  // The first row counts whenever it is affordable, even under its merge lock.
  bool alert = affordable && (!hasLock || i == 0);
  if (hasLock) {
    alert = ApplyLock(window, i, *upgrade, game) || alert;
  } else if (i % 2 == 1) {
    row.glowObj.SetActive(false);  // only every other row keeps its highlight
  }
  return alert;
}

void FillCaches(UpgradesUi& window) {
  const Game& game = *GameManager::inst->game;
  Log& log = window.GetEngine().GetLog();
  const std::string where = "UpgradesUi '" + window.GetGameObject().Name() + "': ";
  for (const UpgradesItemUi* row : window.items) {
    if (!row) {
      // A placeholder keeps the caches in row order; it names no upgrade, so it never counts.
      log.Warning(where + "an empty row is skipped");
      window.itemsIdsArr.emplace_back();
      window.itemsLocksArr.push_back(false);
      window.itemsCurrArr.emplace_back();
      continue;
    }
    if (!game.upgrades.ReturnUpgradeById(row->id))
      log.Warning(where + "the row '" + row->id + "' names no upgrade; it is never refreshed");
    window.itemsIdsArr.push_back(row->id);
    window.itemsLocksArr.push_back(bool(row->lockObj));
    window.itemsCurrArr.push_back(row->currency);
  }
}

}  // namespace

void UpgradesItemUi::OnClick() {
  if (!Ui::inst || !GameManager::inst || !GameManager::inst->game) return;
  const std::int32_t before = LevelOf(*GameManager::inst->game, id);
  Ui::inst->UpgradesButtonClicked(id, currency);
  if (LevelOf(*GameManager::inst->game, id) <= before) return;
  // A short punch tells the player which row the purchase raised; a second purchase restarts it
  // from the row's own size.
  TweenSystem& tweens = GetEngine().Tweens();
  tweens.KillTweensOf(GetGameObject(), true);
  tweens.PunchScale(GetGameObject(), {kBoughtPunch, kBoughtPunch, 0}, kBoughtPunchSeconds, 6, 1);
}

void UpgradesUi::Init() {
  if (!GetGameObject().ActiveInHierarchy()) {
    CheckWeHaveUpdate();
    return;
  }
  Game& game = *GameManager::inst->game;
  const Culture& culture = GetEngine().GetCulture();
  if (closeBtn) {
    const std::string& step = game.tutorialStep;
    const bool mustBuyFirst = game.tutorial && (step == "pressUpgrades" || step == "doUpgrade");
    closeBtn.SetActive(!mustBuyFirst);
  }
  if (scroll) scroll->vertical = !game.tutorial;
  if (title_txt) title_txt->text = GetText(title_code);
  bool alert = false;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && RefreshRow(*this, i, game, culture)) alert = true;
  upgradesAlert.SetActive(alert);
}

void UpgradesUi::CheckWeHaveUpdate() {
  if (itemsIdsArr.empty()) FillCaches(*this);
  Game& game = *GameManager::inst->game;
  bool weHave = false;
  for (std::size_t i = 0; i < itemsIdsArr.size() && !weHave; ++i) {
    const SimpleUpgrade* upgrade = game.upgrades.ReturnUpgradeById(itemsIdsArr[i]);
    if (!upgrade || upgrade->level >= upgrade->maxLevel) continue;
    if (MoneyFor(game, itemsCurrArr[i]) < game.upgrades.ReturnCostOfNextUpgrade(itemsIdsArr[i])) continue;
    if (!itemsLocksArr[i] || i == 0) weHave = true;
    else if (!game.tutorial && LevelOf(game, itemsIdsArr[i - 1]) > 1) weHave = true;
  }
  upgradesAlert.SetActive(weHave);
  if (weHave && game.tutorial && game.tutorialStep == "firstEnemy") game.AddTutorial("pressUpgrades");
}

}  // namespace vx

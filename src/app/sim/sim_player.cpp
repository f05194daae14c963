/*
 * Picks the player's next move from the game's state and carries it out as a console line. Act is
 * the entry: it first notes whether a boss fight began or ended, then tries windows, the fight, or
 * the ordinary steps in a fixed order until one reports that it acted. Each step looks at the
 * state, builds a command and passes it to Run, which also keeps the count of failures. Memory
 * between looks is small: the last boss state, the time of the last loss, and what the purse held
 * at the last look at the upgrades.
 */
#include "app/sim/sim_player.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "app/console/hud_view.h"
#include "core/char_controller.h"
#include "economy/drop_item.h"
#include "platform/widgets/button.h"
#include "ui/ui.h"
#include "ui/upgrades_ui.h"

namespace vx::app::sim {

namespace {

std::string SlotText(Vec2Int slot) { return std::to_string(slot.x) + " " + std::to_string(slot.y); }

bool Shown(ObjectRef window) { return window.ActiveInHierarchy(); }

// A mutant that a finger can move or wake: on the field, not being carried.
const CharController* MutantOn(Game& game, Vec2Int slot) {
  // A slot's stat is the mutant's level when it is 1 or more; 0 is a free slot and -1 can hold a
  // dropped item, so both give null. The mutant being dragged is left out even though its slot
  // still names it.
  const gameFieldItem& item = game.Slot(slot);
  if (item.stat < 1 || (game.dragging && item.obj == game.currentDraggingMc)) return nullptr;
  return item.obj.GetComponent<CharController>();
}

// Only stat 0 counts as free: a slot taken by an item is as full as one with a mutant.
bool HasFreeSlot(const Game& game) {
  for (const auto& row : game.gameField)
    for (const gameFieldItem& slot : row)
      if (slot.stat == 0) return true;
  return false;
}

struct Offer {
  std::string id, currency;
  std::int64_t price;
};

// What the two upgrade windows offer now: the rows whose buy button can be pressed. The player
// opens each window to look and closes it again, as the console's buy does.
std::vector<Offer> LookAtUpgrades(Game& game) {
  Ui& ui = *Ui::inst;
  std::vector<Offer> offers;
  for (const char* window : {"upgrades", "mutations"}) {
    ObjectRef object = std::string(window) == "upgrades" ? ui.upgrades : ui.mutations;
    const auto* list = object.GetComponent<UpgradesUi>();
    if (!list) continue;
    // The rows are read while their window is open, and the window is closed again before the next
    // one is opened.
    ui.ShowScreen(window);
    for (const UpgradesItemUi* row : list->items)
      if (row && row->btn && row->btn->AcceptsTouches())
        offers.push_back({row->id, row->currency, game.upgrades.ReturnCostOfNextUpgrade(row->id)});
    ui.CloseWindow(window);
  }
  return offers;
}

}  // namespace

// The order is the player's priority. The || chain stops at the first step that returns true, and
// a step whose command failed returns false, so the next one still gets its turn in the same look.
// PressFight comes last, so a fight is asked for only when nothing else was done.
void SimPlayer::Act(double now) {
  now_ = now;
  WatchBoss();
  if (AnswerWindow()) return;
  if (TheGame().isBoss) {
    FightBoss();
    return;
  }
  if (TakeItem() || Merge() || OpenChest() || TakeBonus() || Buy()) return;
  PressFight();
}

// A fight can only shorten the wait: with a usual 0.25 s, 5 taps a second give 0.2 s, while 2 taps
// a second would give 0.5 s and leave it at 0.25 s.
double SimPlayer::NextLookSeconds(double usual) {
  return TheGame().isBoss ? std::min(usual, 1 / strategy_.taps) : usual;
}

// A command that answers nothing counts as a success; only an answer with an "error" key is a
// failure. Failures are tallied and not thrown, so one refused command does not end the run.
bool SimPlayer::Run(const std::string& line) {
  const std::optional<nlohmann::ordered_json> answer = console_.Execute(line);
  if (!answer || !answer->contains("error")) return true;
  ++tally_.failedCommands;
  tally_.lastFailure = line + " -> " + answer->dump();
  return false;
}

// A missing button, or one that takes no touches now, gives false without running a command, so it
// does not count as failed.
bool SimPlayer::PressIfShown(const std::string& name) {
  const ui::Button* button = FindButton(*Ui::inst, name);
  return button && button->AcceptsTouches() && Run("press " + name);
}

// Works on the change since the previous look, so it must run before Act does anything that could
// start or end a fight. The level is noted when the fight is first seen: begun at level 4, a fight
// that ends with level 5 is a win, and one that ends still at 4 is a loss that starts PressFight's
// wait.
void SimPlayer::WatchBoss() {
  const Game& game = TheGame();
  if (game.isBoss && !inBoss_) bossLevel_ = game.currectEnemyLevel;
  if (!game.isBoss && inBoss_) {
    if (game.currectEnemyLevel > bossLevel_) {
      ++tally_.bossWins;
    } else {
      ++tally_.bossLosses;
      lastLoss_ = now_;
    }
  }
  inBoss_ = game.isBoss;
}

bool SimPlayer::AnswerWindow() {
  const Ui& ui = *Ui::inst;
  // The windows that wait for the player, each with the button that leads on. While one is in
  // front the player touches nothing else, also while its button is not shown yet.
  const std::pair<ObjectRef, const char*> windows[] = {{ui.victory, "rewardObj_button"},
                                                       {ui.openChest, "openChest_rewardObj_button"},
                                                       {ui.newMutantPresentation, "newMutantPresentation_ok"},
                                                       {ui.boost, "boostTake"}};
  for (const auto& [window, button] : windows) {
    if (!Shown(window)) continue;
    PressIfShown(button);
    return true;
  }
  if (Shown(ui.consentForm)) {
    Run("consent yes");
    return true;
  }
  for (const auto& [window, name] : {std::pair{ui.offline, "offline"}, std::pair{ui.bonus, "bonus"}}) {
    if (!Shown(window)) continue;
    // The advert counts only when both the command and the press on the advert button succeed. If
    // either fails, the plain reward is tried instead.
    if (strategy_.adverts && Run("advert complete") && PressIfShown(std::string(name) + "Advert")) ++tally_.adverts;
    else PressIfShown(std::string(name) + "Take");
    return true;
  }
  return false;
}

bool SimPlayer::FightBoss() {
  Game& game = TheGame();
  // Stunned mutants first: a tap wakes one, and only awake mutants join the attack.
  for (int r = 0; r < game.fieldNoLenY; ++r)
    for (int c = 0; c < game.fieldNoLenX; ++c)
      if (const CharController* mutant = MutantOn(game, {r, c}); mutant && mutant->isStun)
        return Run("tap " + SlotText({r, c}));
  return PressIfShown("skill1Btn") || PressIfShown("skill2Btn") || PressIfShown("attackBtn");
}

// Takes the first item found row by row. A failed take returns false and looks no further, which
// leaves the turn to Merge.
bool SimPlayer::TakeItem() {
  Game& game = TheGame();
  for (int r = 0; r < game.fieldNoLenY; ++r)
    for (int c = 0; c < game.fieldNoLenX; ++c) {
      const gameFieldItem& slot = game.Slot({r, c});
      if (slot.stat == -1 && slot.obj.GetComponent<DropItem>()) {
        const bool taken = Run("take " + SlotText({r, c}));
        tally_.itemsTaken += taken;
        return taken;
      }
    }
  return false;
}

bool SimPlayer::Merge() {
  if (strategy_.merge == MergeMode::None) return false;
  Game& game = TheGame();
  // In Full mode merging waits until no slot is free.
  if (strategy_.merge == MergeMode::Full && HasFreeSlot(game)) return false;
  // The lowest level with two mutants: its first two slots, row by row.
  std::map<int, Vec2Int> firstOfLevel;
  std::optional<std::pair<Vec2Int, Vec2Int>> best;
  int bestLevel = std::numeric_limits<int>::max();
  for (int r = 0; r < game.fieldNoLenY; ++r)
    for (int c = 0; c < game.fieldNoLenX; ++c) {
      const CharController* mutant = MutantOn(game, {r, c});
      if (!mutant || mutant->isStun) continue;
      const int level = game.Slot({r, c}).stat;
      // try_emplace keeps the first slot seen of each level, so a later mutant of that level is
      // paired with it. With levels 3, 2, 3, 2 in one row, the third slot makes a pair of level 3,
      // then the fourth replaces it with the pair of level 2, and the fourth slot is dragged onto
      // the second. A third mutant of the same level changes nothing, as the comparison is strict.
      const auto [first, isNew] = firstOfLevel.try_emplace(level, Vec2Int{r, c});
      if (!isNew && level < bestLevel) {
        bestLevel = level;
        best = std::pair{Vec2Int{r, c}, first->second};
      }
    }
  if (!best) return false;
  const bool merged = Run("drag " + SlotText(best->first) + " " + SlotText(best->second));
  tally_.merges += merged;
  return merged;
}

bool SimPlayer::OpenChest() {
  const Game& game = TheGame();
  const std::array<std::pair<std::int32_t, std::int32_t>, 3> chests{{{game.chest3Number, game.chest3Cost},
                                                                     {game.chest2Number, game.chest2Cost},
                                                                     {game.chest1Number, game.chest1Cost}}};
  // From the highest tier down: index 0 is chest3, hence 3 - i in the command. A tier with nothing
  // stored, or one that needs more keys than the player has, falls through to the next.
  for (std::size_t i = 0; i < chests.size(); ++i) {
    const auto [stored, cost] = chests[i];
    if (stored < 1 || game.keys < cost) continue;
    const bool opened = Run("open-chest chest" + std::to_string(3 - i));
    tally_.chestsOpened += opened;
    return opened;
  }
  return false;
}

bool SimPlayer::TakeBonus() {
  if (TheGame().bonusTimer > 0 || !PressIfShown("rewardBtn")) return false;
  ++tally_.bonuses;
  return true;
}

// Opens the upgrade windows only when that may pay off, drops the offers the strategy skips, and
// buys one of the rest: the cheapest, or the first on the priority list that is on offer. Cheapest
// compares bare prices, whatever currency they are in.
bool SimPlayer::Buy() {
  if (strategy_.buy == BuyMode::None) return false;
  Game& game = TheGame();
  // A look that found nothing is repeated only once there is more to spend, and not at once.
  const Purse purse{game.coins, game.cry};
  // After a fruitless look with 500 coins, the next needs both a second gone by and more than 500
  // coins, or more crystals than then. A look that found something to buy sets no such wait.
  if (nothingToBuy_ &&
      (now_ - lastLook_ < kLookSeconds || (purse.coins <= lookedWith_.coins && purse.cry <= lookedWith_.cry)))
    return false;
  lastLook_ = now_;
  lookedWith_ = purse;
  std::vector<Offer> offers = LookAtUpgrades(game);
  std::erase_if(offers, [&](const Offer& offer) {
    return std::find(strategy_.skip.begin(), strategy_.skip.end(), offer.id) != strategy_.skip.end();
  });
  // Points into offers, which must not change from here until the command has been built.
  const Offer* chosen = nullptr;
  if (strategy_.buy == BuyMode::Cheapest) {
    for (const Offer& offer : offers)
      if (!chosen || offer.price < chosen->price) chosen = &offer;
  } else {
    for (const std::string& id : strategy_.priority) {
      const auto found = std::find_if(offers.begin(), offers.end(), [&](const Offer& o) { return o.id == id; });
      if (found != offers.end()) {
        chosen = &*found;
        break;
      }
    }
  }
  nothingToBuy_ = !chosen;
  if (!chosen) return false;
  const bool bought = Run("buy " + chosen->id);
  tally_.purchases += bought;
  return bought;
}

bool SimPlayer::PressFight() {
  // lastLoss_ starts far in the past, so the first fight is not held back.
  if (now_ - lastLoss_ < strategy_.fightWaitSeconds) return false;
  return PressIfShown("fightBossBtn");
}

}  // namespace vx::app::sim

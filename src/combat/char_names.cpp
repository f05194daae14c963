#include "combat/char_names.h"

#include <vector>

#include "core/game.h"
#include "platform/engine.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// Without a manager there is no text table: every key stands for itself.
std::string Text(const std::string& key) { return GameManager::inst ? GameManager::inst->GetText(key) : key; }

// The text split at every comma; an empty text is one empty entry.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char ch : text) {
    if (ch == ',') parts.emplace_back();
    else parts.back() += ch;
  }
  return parts;
}

const Game* TheGame() { return GameManager::inst ? GameManager::inst->game : nullptr; }

// The text of key, or the text of fallbackKey when the table has none (GetText gave the key back).
std::string TextOr(const std::string& key, const std::string& fallbackKey) {
  const std::string text = Text(key);
  return text == key ? Text(fallbackKey) : text;
}

}  // namespace

std::string CharNames::ReturnName(int lvl, int sublevel) {
  std::string name;
  if (sublevel == -1) {
    const std::vector<std::string> names = SplitAtCommas(Text("minionMoreNames"));
    const Game* game = TheGame();
    const int pick = game ? game->GetEngine().GetRandom().Range(0, int(names.size())) : 0;
    name = names[pick];
  } else {
    const std::vector<std::string> names = SplitAtCommas(Text("minionNames"));
    name = sublevel >= 1 && sublevel - 1 < int(names.size()) ? names[sublevel - 1] : Text("minionNames_default");
  }
  return Text("shortLevelName") + "#" + std::to_string(lvl) + " " + name;
}

std::string CharNames::ReturnBossNameWithoutLevel(int lvl) {
  const Game* game = TheGame();
  const bool known = game && lvl >= 1 && lvl - 1 < int(game->enemies.size());
  return TextOr("boss_" + (known ? game->enemies[lvl - 1].name : std::string("default")), "boss_default");
}

std::string CharNames::ReturnBossName(int lvl) {
  return "#" + std::to_string(lvl) + " " + ReturnBossNameWithoutLevel(lvl);
}

std::string CharNames::ReturnMonsterName(int lvl) {
  return "#" + std::to_string(lvl) + " " + TextOr("mutant_" + std::to_string(lvl), "mutant_default");
}

}  // namespace vx

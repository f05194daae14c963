/*
 * Turns a line of key=value words into a Strategy and writes a Strategy back as such a line.
 * ParseStrategy starts from the defaults and hands each word to Apply, which changes one setting,
 * with small helpers checking numbers, yes/no answers and upgrade ids. Any word that does not fit
 * throws StrategyError, so a caller gets a complete Strategy or none. A new key needs a branch in
 * Apply, a mention in its unknown-key message and a part in Text, or the written line loses it.
 */
#include "app/sim/strategy.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "core/upgrades.h"

namespace vx::app::sim {

namespace {

// Empty parts are kept: "a++b" gives "a", "" and "b". The loop runs while start is at most the
// size, so a separator at the end still yields a last empty part, and an empty text yields one.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// A number of minutes or seconds: finite, not negative.
double Amount(std::string_view word, std::string_view value) {
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be consumed, so "5s" is refused. The isfinite test is needed because
  // from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || number < 0)
    throw StrategyError("'" + std::string(word) + "': expected a number of 0 or more, not '" + std::string(value) +
                        "'");
  return number;
}

bool YesNo(std::string_view word, std::string_view value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  throw StrategyError("'" + std::string(word) + "': expected yes or no");
}

// Each id is looked up in a fresh Upgrades catalogue, so a misspelt one stops the parsing instead
// of being silently ignored during a run. Order and duplicates are kept as written.
std::vector<std::string> UpgradeList(std::string_view word, std::string_view value) {
  const Upgrades catalogue;
  std::vector<std::string> ids = Split(value, '+');
  for (const std::string& id : ids)
    if (!catalogue.ReturnUpgradeById(id))
      throw StrategyError("'" + std::string(word) + "': no upgrade has the id '" + id +
                          "' (a list is upgrade ids joined by '+')");
  return ids;
}

// Splits at the first '=', so a value may hold further ones. Words are applied in turn, and a key
// given twice takes its last value.
void Apply(Strategy& strategy, std::string_view word) {
  const std::size_t equals = word.find('=');
  if (equals == std::string_view::npos || equals == 0)
    throw StrategyError("'" + std::string(word) + "': expected key=value");
  const std::string_view key = word.substr(0, equals), value = word.substr(equals + 1);
  if (key == "name") {
    // The name becomes a CSV field and part of the runs' file names, which a comma, a quote or a
    // slash would upset. Blanks can't occur, as ParseStrategy has already split on them.
    if (value.empty() || value.find_first_of(",\"/") != std::string_view::npos)
      throw StrategyError("'" + std::string(word) + "': a name is not empty and has no comma, quote or slash");
    strategy.name = std::string(value);
  } else if (key == "merge") {
    if (value == "greedy") strategy.merge = MergeMode::Greedy;
    else if (value == "full") strategy.merge = MergeMode::Full;
    else if (value == "none") strategy.merge = MergeMode::None;
    else throw StrategyError("'" + std::string(word) + "': merge is greedy, full or none");
  } else if (key == "buy") {
    // Drops the list of an earlier buy= word. Otherwise "buy=attackPower buy=cheapest" would leave
    // the id behind, and Text would write "buy=cheapest+attackPower".
    strategy.priority.clear();
    if (value == "cheapest") strategy.buy = BuyMode::Cheapest;
    else if (value == "none") strategy.buy = BuyMode::None;
    else {
      strategy.buy = BuyMode::Priority;
      strategy.priority = UpgradeList(word, value);
    }
  } else if (key == "skip") {
    strategy.skip = UpgradeList(word, value);
  } else if (key == "fight") {
    // What follows the five characters of "wait:" is the number, so "wait:90" gives 90 seconds.
    // "wait:0" is the same as asap, and Text writes it that way.
    if (value == "asap") strategy.fightWaitSeconds = 0;
    else if (value.starts_with("wait:")) strategy.fightWaitSeconds = Amount(word, value.substr(5));
    else throw StrategyError("'" + std::string(word) + "': fight is asap or wait:SECONDS");
  } else if (key == "taps") {
    strategy.taps = Amount(word, value);
    if (strategy.taps < 0.5 || strategy.taps > 30)
      throw StrategyError("'" + std::string(word) + "': taps is 0.5 to 30");
  } else if (key == "adverts") {
    strategy.adverts = YesNo(word, value);
  } else if (key == "play") {
    strategy.playMinutes = Amount(word, value);
  } else if (key == "away") {
    strategy.awayMinutes = Amount(word, value);
  } else if (key == "return") {
    if (value == "focus") strategy.returns = ReturnMode::Focus;
    else if (value == "restart") strategy.returns = ReturnMode::Restart;
    else if (value == "alternate") strategy.returns = ReturnMode::Alternate;
    else throw StrategyError("'" + std::string(word) + "': return is focus, restart or alternate");
  } else {
    throw StrategyError("'" + std::string(word) +
                        "': unknown key (name, merge, buy, skip, fight, taps, adverts, play, away, return)");
  }
}

// Stream formatting drops needless zeros: 5 gives "5" and 0.5 gives "0.5", where std::to_string
// would give "5.000000".
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// Splits on any whitespace, however much of it; a text without words gives the default strategy.
Strategy ParseStrategy(std::string_view text) {
  Strategy strategy;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) Apply(strategy, word);
  return strategy;
}

std::string Strategy::Text() const {
  // Empty in priority mode, so that the loop below puts the first id right after "buy=" and a '+'
  // before each later one.
  std::string buyText = buy == BuyMode::Cheapest ? "cheapest" : buy == BuyMode::None ? "none" : "";
  for (const std::string& id : priority) buyText += (buyText.empty() ? "" : "+") + id;
  std::string skipText;
  // The key is written with the first id only, so a strategy that skips nothing has no skip= word
  // at all.
  for (const std::string& id : skip) skipText += (skipText.empty() ? " skip=" : "+") + id;
  const char* returnText = returns == ReturnMode::Focus     ? "focus"
                           : returns == ReturnMode::Restart ? "restart"
                                                            : "alternate";
  // The other keys are written even at their defaults. A default strategy reads "name=default
  // merge=greedy buy=cheapest fight=asap taps=5 adverts=yes play=0 away=0 return=alternate".
  return "name=" + name + " merge=" +
         (merge == MergeMode::Greedy ? "greedy"
          : merge == MergeMode::Full ? "full"
                                     : "none") +
         " buy=" + buyText + skipText +
         " fight=" + (fightWaitSeconds > 0 ? "wait:" + Number(fightWaitSeconds) : "asap") + " taps=" + Number(taps) +
         " adverts=" + (adverts ? "yes" : "no") + " play=" + Number(playMinutes) + " away=" + Number(awayMinutes) +
         " return=" + returnText;
}

}  // namespace vx::app::sim

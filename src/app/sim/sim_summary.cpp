/*
 * Condenses the rows and reports of many runs into Markdown tables and a figure. Both outputs
 * first group the rows by strategy and seed, then reduce the runs of a strategy to medians, so
 * that one unusual run does not dominate. The tables on levels come from the samples alone, while
 * the table of actions and speed adds up the run reports, matched by strategy and seed. The
 * reports travel as JSON text, written and parsed here by a pair of functions that must agree on
 * every key.
 */
#include "app/sim/sim_summary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "core/upgrades.h"

namespace vx::app::sim {

namespace {

using Json = nlohmann::json;

// The runs of one strategy, in seed order.
struct StrategyRuns {
  std::string name;
  std::vector<std::pair<std::uint64_t, std::vector<Sample>>> runs;
};

// Strategies, and the seeds within each, keep the order in which their first row appears, and
// samples keep row order; nothing is sorted. A run is created only when there is a sample to put
// in it, so no run is empty, which the tables rely on when they call run.back().
std::vector<StrategyRuns> GroupRuns(const std::vector<Row>& rows) {
  std::vector<StrategyRuns> strategies;
  for (const Row& row : rows) {
    auto strategy =
        std::find_if(strategies.begin(), strategies.end(), [&](const auto& s) { return s.name == row.strategy; });
    // insert may move the vector's storage, so the iterator is taken from its return value.
    if (strategy == strategies.end()) strategy = strategies.insert(strategies.end(), StrategyRuns{row.strategy, {}});
    auto run =
        std::find_if(strategy->runs.begin(), strategy->runs.end(), [&](const auto& r) { return r.first == row.seed; });
    if (run == strategy->runs.end()) run = strategy->runs.insert(strategy->runs.end(), {row.seed, {}});
    run->second.push_back(row.sample);
  }
  return strategies;
}

// Takes a copy because it sorts. The values 3, 1, 2 give 2; with an even count the middle two are
// averaged, so 4, 1, 3, 2 give 2.5. No values give 0, so callers for whom 0 would mislead test for
// empty first.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Switches units at 90 minutes: 89 gives "89 min" and 90 gives "1.5 h".
std::string Duration(double minutes) {
  char text[32];
  if (minutes < 90) std::snprintf(text, sizeof text, "%.0f min", minutes);
  else std::snprintf(text, sizeof text, "%.1f h", minutes / 60);
  return text;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The median time to a level and in how many runs it was reached: "1.2 h (3/4)".
std::string LevelCell(const StrategyRuns& strategy, int level) {
  // Runs that never got to the level are left out of the median, which therefore speaks only for
  // those that did. The bracket, added when some are missing, shows how many that is.
  std::vector<double> reached;
  for (const auto& [seed, run] : strategy.runs)
    if (const auto minutes = MinutesToLevel(run, level)) reached.push_back(*minutes);
  if (reached.empty()) return "-";
  std::string cell = Duration(Median(reached));
  if (reached.size() < strategy.runs.size())
    cell += " (" + std::to_string(reached.size()) + "/" + std::to_string(strategy.runs.size()) + ")";
  return cell;
}

// Levels above those a new catalogue starts with: an upgrade that starts at 1 and stands at 4 adds
// 3. The starting catalogue is built once and kept.
std::int32_t UpgradesBought(const Sample& sample) {
  static const Upgrades start;
  std::int32_t bought = 0;
  for (std::size_t i = 0; i < kUpgradeCount && i < start.allUpgrades.size(); ++i)
    bought += sample.upgrades[i] - start.allUpgrades[i].level;
  return bought;
}

// Per strategy, the median over its runs of a value at each sample index.
std::vector<PlotPoint> MedianLine(const StrategyRuns& strategy, const std::function<double(const Sample&)>& value) {
  std::vector<PlotPoint> line;
  // Goes on until the break below. Runs are matched by sample index and not by time, so the x
  // value is itself a median of the times at that index.
  for (std::size_t i = 0;; ++i) {
    std::vector<double> xs, ys;
    for (const auto& [seed, run] : strategy.runs)
      if (i < run.size()) {
        xs.push_back(run[i].playedMinutes / 60);
        ys.push_back(value(run[i]));
      }
    // A median over fewer than half the runs would follow the longest runs alone.
    if (xs.empty() || xs.size() * 2 < strategy.runs.size()) break;
    line.push_back({Median(xs), Median(ys)});
  }
  return line;
}

// Null when no report matches; the caller then leaves that run out of its totals.
const RunReport* FindReport(const std::vector<RunReport>& reports, const std::string& strategy, std::uint64_t seed) {
  for (const RunReport& report : reports)
    if (report.strategy == strategy && report.seed == seed) return &report;
  return nullptr;
}

void WriteLevelTable(std::ostream& out, const std::vector<StrategyRuns>& strategies, int topLevel) {
  std::vector<int> levels;
  // Shows the milestones reached and at most one just beyond: a top level of 9 gives 2, 3, 5 and
  // 10, while 8 stops at 5.
  for (int level : {2, 3, 5, 10, 15, 20, 25, 30, 40, 50})
    if (level <= topLevel + 1) levels.push_back(level);
  out << "| strategy | runs |";
  for (int level : levels) out << " level " << level << " |";
  out << " level at end | best mutant at end |\n|---|---|";
  for (std::size_t i = 0; i < levels.size(); ++i) out << "---|";
  out << "---|---|\n";
  for (const StrategyRuns& strategy : strategies) {
    std::vector<double> levelsAtEnd, mutantsAtEnd;
    for (const auto& [seed, run] : strategy.runs) {
      // The last sample stands for the end of the run, so samples must be in time order.
      levelsAtEnd.push_back(run.back().level);
      mutantsAtEnd.push_back(run.back().bestMutant);
    }
    out << "| " << strategy.name << " | " << strategy.runs.size() << " |";
    for (int level : levels) out << " " << LevelCell(strategy, level) << " |";
    out << " " << Fixed(Median(levelsAtEnd), 1) << " | " << Fixed(Median(mutantsAtEnd), 1) << " |\n";
  }
}

// Where progress stalls: the median minutes of play spent at each level.
void WriteStayTable(std::ostream& out, const std::vector<StrategyRuns>& strategies, int topLevel) {
  out << "\nMinutes of play spent at each enemy level (median over the runs that got past it):\n\n| strategy |";
  for (int level = 1; level <= topLevel; ++level) out << " " << level << " |";
  out << "\n|---|";
  for (int level = 1; level <= topLevel; ++level) out << "---|";
  out << "\n";
  for (const StrategyRuns& strategy : strategies) {
    out << "| " << strategy.name << " |";
    for (int level = 1; level <= topLevel; ++level) {
      // A run still at this level when it ended is left out, since its stay was cut short. The
      // test also keeps the index valid: MinutesPerLevel returns one entry for each level up to
      // the run's last.
      std::vector<double> stays;
      for (const auto& [seed, run] : strategy.runs)
        if (run.back().level > level) stays.push_back(MinutesPerLevel(run)[std::size_t(level - 1)]);
      out << " " << (stays.empty() ? "-" : Fixed(Median(stays), 0)) << " |";
    }
    out << "\n";
  }
}

void WritePlayTable(std::ostream& out, const std::vector<StrategyRuns>& strategies,
                    const std::vector<RunReport>& reports) {
  out << "\nWhat the players did (totals over the runs) and how fast the runs went:\n\n"
         "| strategy | hours played | merges | purchases | bosses won | bosses lost | chests | items | adverts | "
         "failed commands | game warnings | game errors | x real time |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Goes by the runs that have rows, so a report without any row adds nothing to the totals.
  for (const StrategyRuns& strategy : strategies) {
    PlayerTally total;
    double played = 0, wall = 0;
    std::int64_t warnings = 0, errors = 0;
    for (const auto& [seed, run] : strategy.runs) {
      const RunReport* report = FindReport(reports, strategy.name, seed);
      if (!report) continue;
      const PlayerTally& t = report->result.tally;
      total.merges += t.merges, total.purchases += t.purchases, total.bossWins += t.bossWins;
      total.bossLosses += t.bossLosses, total.chestsOpened += t.chestsOpened, total.itemsTaken += t.itemsTaken;
      total.adverts += t.adverts, total.failedCommands += t.failedCommands;
      played += report->result.playedSeconds, wall += report->result.wallSeconds;
      warnings += report->result.logWarnings, errors += report->result.logErrors;
    }
    // The last column is play time over wall time: 3600 s played in 12 s gives 300. Without wall
    // time, as when no report was found, it shows a dash.
    out << "| " << strategy.name << " | " << Fixed(played / 3600, 1) << " | " << total.merges << " | "
        << total.purchases << " | " << total.bossWins << " | " << total.bossLosses << " | " << total.chestsOpened
        << " | " << total.itemsTaken << " | " << total.adverts << " | " << total.failedCommands << " | " << warnings
        << " | " << errors << " | " << (wall > 0 ? Fixed(played / wall, 0) : "-") << " |\n";
  }
}

}  // namespace

// Leaves the samples out; they travel in the CSV table. A key changed here must change in
// ParseRunReport too, which requires each of them.
std::string RunReportJson(const RunReport& report) {
  const RunResult& r = report.result;
  const PlayerTally& t = r.tally;
  // Nested braces whose inner lists are all pairs starting with a string make a JSON object and
  // not an array.
  const Json json{{"strategy", report.strategy},
                  {"seed", report.seed},
                  {"simulatedSeconds", r.simulatedSeconds},
                  {"playedSeconds", r.playedSeconds},
                  {"wallSeconds", r.wallSeconds},
                  {"frames", r.frames},
                  {"restarts", r.restarts},
                  {"focusReturns", r.focusReturns},
                  {"logWarnings", r.logWarnings},
                  {"logErrors", r.logErrors},
                  {"lastLogError", r.lastLogError},
                  {"tally",
                   {{"merges", t.merges},
                    {"purchases", t.purchases},
                    {"bossWins", t.bossWins},
                    {"bossLosses", t.bossLosses},
                    {"chestsOpened", t.chestsOpened},
                    {"itemsTaken", t.itemsTaken},
                    {"bonuses", t.bonuses},
                    {"adverts", t.adverts},
                    {"failedCommands", t.failedCommands},
                    {"lastFailure", t.lastFailure}}}};
  return json.dump(2);
}

// Malformed text, a missing key and a value of the wrong type all throw a subclass of
// Json::exception, so the one handler turns each into nullopt with a message. Keys that are not
// asked for are ignored. The samples of the returned result stay empty.
std::optional<RunReport> ParseRunReport(const std::string& text, std::string* error) {
  try {
    const Json json = Json::parse(text);
    RunReport report;
    RunResult& r = report.result;
    PlayerTally& t = r.tally;
    report.strategy = json.at("strategy").get<std::string>();
    report.seed = json.at("seed").get<std::uint64_t>();
    r.simulatedSeconds = json.at("simulatedSeconds").get<double>();
    r.playedSeconds = json.at("playedSeconds").get<double>();
    r.wallSeconds = json.at("wallSeconds").get<double>();
    r.frames = json.at("frames").get<std::int64_t>();
    r.restarts = json.at("restarts").get<std::int64_t>();
    r.focusReturns = json.at("focusReturns").get<std::int64_t>();
    r.logWarnings = json.at("logWarnings").get<std::int64_t>();
    r.logErrors = json.at("logErrors").get<std::int64_t>();
    r.lastLogError = json.at("lastLogError").get<std::string>();
    const Json& tally = json.at("tally");
    t.merges = tally.at("merges").get<std::int64_t>();
    t.purchases = tally.at("purchases").get<std::int64_t>();
    t.bossWins = tally.at("bossWins").get<std::int64_t>();
    t.bossLosses = tally.at("bossLosses").get<std::int64_t>();
    t.chestsOpened = tally.at("chestsOpened").get<std::int64_t>();
    t.itemsTaken = tally.at("itemsTaken").get<std::int64_t>();
    t.bonuses = tally.at("bonuses").get<std::int64_t>();
    t.adverts = tally.at("adverts").get<std::int64_t>();
    t.failedCommands = tally.at("failedCommands").get<std::int64_t>();
    t.lastFailure = tally.at("lastFailure").get<std::string>();
    return report;
  } catch (const Json::exception& e) {
    *error = std::string("not a run report: ") + e.what();
    return std::nullopt;
  }
}

// The time of the first sample at or above the level, so it is as coarse as the sampling. Asked
// for level 5 with samples at level 4 after 10 minutes and level 6 after 11, it gives 11.
std::optional<double> MinutesToLevel(const std::vector<Sample>& run, int level) {
  for (const Sample& sample : run)
    if (sample.level >= level) return sample.playedMinutes;
  return std::nullopt;
}

// Entry 0 is level 1, and there is one entry for each level up to that of the last sample. The
// time between two samples goes wholly to the level of the earlier one: levels 1, 1, 2, 3 at
// minutes 0, 1, 2, 3 give 2, 1, 0. An empty run gives an empty list.
std::vector<double> MinutesPerLevel(const std::vector<Sample>& run) {
  std::vector<double> minutes;
  if (run.empty()) return minutes;
  minutes.assign(std::size_t(std::max(run.back().level, 1)), 0);
  for (std::size_t i = 1; i < run.size(); ++i) {
    // Levels below 1 count as 1, which keeps the unsigned subtraction from wrapping round.
    const std::size_t level = std::size_t(std::max(run[i - 1].level, 1)) - 1;
    // A level above the run's last one has no entry, so its time is left out.
    if (level < minutes.size()) minutes[level] += run[i].playedMinutes - run[i - 1].playedMinutes;
  }
  return minutes;
}

void WriteSummary(std::ostream& out, const std::vector<Row>& rows, const std::vector<RunReport>& reports) {
  const std::vector<StrategyRuns> strategies = GroupRuns(rows);
  // Starts at 1 so that the tables keep a valid range when there are no rows. It is taken over all
  // strategies, which gives their rows the same columns.
  int topLevel = 1;
  for (const Row& row : rows) topLevel = std::max(topLevel, row.sample.level);
  out << "Hours of play to reach an enemy level (median over the runs; in brackets how many reached it):\n\n";
  WriteLevelTable(out, strategies, topLevel);
  WriteStayTable(out, strategies, topLevel);
  WritePlayTable(out, strategies, reports);
}

// Builds one panel per measure, each with a line for every run and a median line for every
// strategy. A measure is just a title, a scale and a function from a sample to a number, so
// another panel needs only another entry in the list.
Figure ProgressFigure(const std::vector<Row>& rows, const std::string& title) {
  struct Measure {
    const char* title;
    bool logY;
    std::function<double(const Sample&)> value;
  };
  const std::vector<Measure> measures{
      {"Enemy level", false, [](const Sample& s) { return double(s.level); }},
      {"Best mutant level", false, [](const Sample& s) { return double(s.bestMutant); }},
      {"Coins (log scale)", true, [](const Sample& s) { return double(s.coins); }},
      {"Crystals (log scale)", true, [](const Sample& s) { return double(s.crystals); }},
      {"Keys", false, [](const Sample& s) { return double(s.keys); }},
      {"Upgrade levels bought", false, [](const Sample& s) { return double(UpgradesBought(s)); }}};
  const std::vector<StrategyRuns> strategies = GroupRuns(rows);
  Figure figure{title, "hours of play", {}, {}, 3};
  // The strategy's index picks the colour here and for its lines below, which is what ties the
  // legend to the panels.
  for (std::size_t i = 0; i < strategies.size(); ++i) figure.legend.push_back({strategies[i].name, PlotColor(i)});
  for (const Measure& measure : measures) {
    Panel panel{measure.title, measure.logY, {}};
    // The single runs first, so that the medians are drawn over them.
    for (std::size_t i = 0; i < strategies.size(); ++i)
      for (const auto& [seed, run] : strategies[i].runs) {
        Series series{Faded(PlotColor(i)), 1, {}};
        for (const Sample& sample : run) series.points.push_back({sample.playedMinutes / 60, measure.value(sample)});
        panel.series.push_back(std::move(series));
      }
    for (std::size_t i = 0; i < strategies.size(); ++i)
      panel.series.push_back({PlotColor(i), 2.5f, MedianLine(strategies[i], measure.value)});
    figure.panels.push_back(std::move(panel));
  }
  return figure;
}

}  // namespace vx::app::sim

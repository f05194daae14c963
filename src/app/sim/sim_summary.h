// What the runs of a simulation say, strategy by strategy: when each level was reached, how long
// play stayed at each level (where progress stalls), where the runs ended, what the players did
// and how fast it ran; as Markdown tables, and the figure of the runs over time. Also the report
// a run's process hands to the gathering one (its tally and timings, as JSON). Only reads the rows.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/plot.h"
#include "app/sim/sim_csv.h"
#include "app/sim/sim_run.h"

namespace vx::app::sim {

// A run's result without its samples (those are in its table), as its process writes it.
struct RunReport {
  std::string strategy;
  std::uint64_t seed = 0;
  RunResult result;
};

std::string RunReportJson(const RunReport& report);
// nullopt with *error when the text is not such a report.
std::optional<RunReport> ParseRunReport(const std::string& text, std::string* error);

// The minutes of play at which the run's level first reached level; nullopt when it never did.
std::optional<double> MinutesToLevel(const std::vector<Sample>& run, int level);
// Minutes of play spent at each level, index 0 being level 1: from the first sample at the level
// to the first at a higher one (the last level counts to the end of the run).
std::vector<double> MinutesPerLevel(const std::vector<Sample>& run);

// Writes the tables of the strategies in order of first appearance.
void WriteSummary(std::ostream& out, const std::vector<Row>& rows, const std::vector<RunReport>& reports);

// Enemy level, best mutant, coins, crystals, keys and upgrade levels bought over hours of play:
// each run a thin line, the median of a strategy's runs a thick one.
Figure ProgressFigure(const std::vector<Row>& rows, const std::string& title);

}  // namespace vx::app::sim

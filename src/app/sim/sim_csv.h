// The simulator's table: one row per sample of a run (strategy, seed, the time, the state of play,
// the upgrade levels, the footprint and the frame time), written as CSV with a header, and read
// back by the process that gathers the runs. Owns the column order and nothing else.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/sim_run.h"

namespace vx::app::sim {

struct Row {
  std::string strategy;
  std::uint64_t seed = 0;
  Sample sample;
};

void WriteCsvHeader(std::ostream& out);
void WriteCsvRows(std::ostream& out, const std::string& strategy, std::uint64_t seed,
                  const std::vector<Sample>& samples);
// The rows of a table written by WriteCsvHeader and WriteCsvRows; nullopt with *error naming the
// line when the header or a row does not read.
std::optional<std::vector<Row>> ReadCsv(std::istream& in, std::string* error);

}  // namespace vx::app::sim

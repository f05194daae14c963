/*
 * Turns samples into comma-separated lines and back through a single list of columns, each holding
 * its name, a writer and a reader. The header, the rows and the parser all walk that list in the
 * same order, so a column added there appears in all three. Strategy and seed stand outside the
 * list, as the first two fields of a line. Reading stops at the first line that does not fit and
 * returns no rows at all.
 */
#include "app/sim/sim_csv.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <sstream>

namespace vx::app::sim {

namespace {

// One column: its header and how a sample's value is written and read.
struct Column {
  std::string name;
  std::function<std::string(const Sample&)> write;
  std::function<bool(Sample&, std::string_view)> read;
};

// Succeeds only when the whole field is one number: "12" reads, while "12x", " 12" and an empty
// field fail. from_chars also fails on a value too large for T, so a field is never silently cut
// to fit.
template <typename T>
bool ReadNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Keeps three decimals, so a value read back is the rounded one: 1.23456 is written as 1.235.
// Integer columns come back exactly.
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

template <typename T>
Column IntColumn(std::string name, T Sample::*member) {
  return {std::move(name), [member](const Sample& s) { return std::to_string(s.*member); },
          [member](Sample& s, std::string_view text) { return ReadNumber(text, s.*member); }};
}

template <typename T>
Column FootprintColumn(std::string name, T Footprint::*member) {
  return {std::move(name), [member](const Sample& s) { return std::to_string(s.footprint.*member); },
          [member](Sample& s, std::string_view text) { return ReadNumber(text, s.footprint.*member); }};
}

Column DecimalColumn(std::string name, double Sample::*member) {
  return {std::move(name), [member](const Sample& s) { return Decimal(s.*member); },
          [member](Sample& s, std::string_view text) { return ReadNumber(text, s.*member); }};
}

// Built once, at the first call, and shared from then on. The order here is the file format:
// changing it or a name makes ReadCsv refuse tables written before, because their header no longer
// matches.
const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = [] {
    std::vector<Column> all{DecimalColumn("minutes", &Sample::minutes),
                            DecimalColumn("played_minutes", &Sample::playedMinutes),
                            IntColumn("level", &Sample::level),
                            IntColumn("sublevel", &Sample::subLevel),
                            IntColumn("best_mutant", &Sample::bestMutant),
                            IntColumn("coins", &Sample::coins),
                            IntColumn("crystals", &Sample::crystals),
                            IntColumn("keys", &Sample::keys),
                            IntColumn("chests", &Sample::chests)};
    const auto ids = UpgradeIds();
    // Each lambda captures i by value, since it runs long after this loop has ended.
    for (std::size_t i = 0; i < kUpgradeCount; ++i)
      all.push_back({"upgrade_" + ids[i], [i](const Sample& s) { return std::to_string(s.upgrades[i]); },
                     [i](Sample& s, std::string_view text) { return ReadNumber(text, s.upgrades[i]); }});
    for (Column column :
         {FootprintColumn("resident_bytes", &Footprint::residentBytes),
          FootprintColumn("heap_bytes", &Footprint::heapBytes),
          FootprintColumn("live_objects", &Footprint::liveObjects), FootprintColumn("pools", &Footprint::pools),
          FootprintColumn("pool_clones", &Footprint::poolClones), FootprintColumn("pool_in_use", &Footprint::poolInUse),
          FootprintColumn("largest_pool", &Footprint::largestPool),
          FootprintColumn("pooled_objects", &Footprint::pooledObjects), FootprintColumn("tweens", &Footprint::tweens),
          FootprintColumn("routines", &Footprint::routines)})
      all.push_back(std::move(column));
    all.push_back(DecimalColumn("frame_us", &Sample::frameMicros));
    return all;
  }();
  return columns;
}

// The views point into the caller's line and are valid only while that line is unchanged. The loop
// also runs when start equals the size, so that a trailing comma yields a last empty field: "a,"
// gives "a" and "", and an empty line gives one empty field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(',', start), line.size());
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

std::string Header() {
  std::string header = "strategy,seed";
  for (const Column& column : Columns()) header += "," + column.name;
  return header;
}

}  // namespace

void WriteCsvHeader(std::ostream& out) { out << Header() << "\n"; }

// The strategy goes out unquoted, so it must hold no comma or line break if ReadCsv is to read the
// row back.
void WriteCsvRows(std::ostream& out, const std::string& strategy, std::uint64_t seed,
                  const std::vector<Sample>& samples) {
  for (const Sample& sample : samples) {
    out << strategy << "," << seed;
    for (const Column& column : Columns()) out << "," << column.write(sample);
    out << "\n";
  }
}

std::optional<std::vector<Row>> ReadCsv(std::istream& in, std::string* error) {
  std::string line;
  if (!std::getline(in, line) || line != Header()) {
    *error = "line 1: not the simulator's header";
    return std::nullopt;
  }
  std::vector<Row> rows;
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = Fields(line);
    Row row;
    // Two fields more than the columns, for strategy and seed. The size test comes first because
    // the later tests index into fields.
    bool ok = fields.size() == Columns().size() + 2 && !fields[0].empty() && ReadNumber(fields[1], row.seed);
    for (std::size_t i = 0; ok && i < Columns().size(); ++i) ok = Columns()[i].read(row.sample, fields[i + 2]);
    if (!ok) {
      *error = "line " + std::to_string(number) + ": not a row of the simulator's table";
      return std::nullopt;
    }
    // Copied out of the view before the next getline overwrites the line it points into.
    row.strategy = std::string(fields[0]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vx::app::sim

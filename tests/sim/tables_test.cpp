// The simulator's tables: the CSV read back as written (and refused when it is not the
// simulator's), a run's report through its JSON, and what the summary says of runs whose levels
// are known: when each level was reached and how long play stayed at each.
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/sim_csv.h"
#include "app/sim/sim_summary.h"

namespace vx::app::sim {
namespace {

// One sample a minute with the levels given.
std::vector<Sample> RunOfLevels(const std::vector<int>& levels) {
  std::vector<Sample> run;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Sample s;
    s.minutes = s.playedMinutes = double(i);
    s.level = levels[i];
    s.bestMutant = levels[i] + 2;
    s.coins = 1000 + std::int64_t(i) * 7;
    s.upgrades[7] = int(i);
    s.footprint.heapBytes = 123456789 + std::int64_t(i);
    s.frameMicros = 31.25;
    run.push_back(s);
  }
  return run;
}

TEST(TablesTest, TheCsvReadsBackAsWritten) {
  const std::vector<Sample> run = RunOfLevels({1, 1, 2, 3});
  std::stringstream table;
  WriteCsvHeader(table);
  WriteCsvRows(table, "attack", 7, run);
  std::string error;
  const auto rows = ReadCsv(table, &error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), run.size());
  for (std::size_t i = 0; i < run.size(); ++i) {
    const Row& row = (*rows)[i];
    EXPECT_EQ(row.strategy, "attack");
    EXPECT_EQ(row.seed, 7u);
    EXPECT_EQ(row.sample.level, run[i].level);
    EXPECT_EQ(row.sample.coins, run[i].coins);
    EXPECT_EQ(row.sample.upgrades, run[i].upgrades);
    EXPECT_EQ(row.sample.footprint.heapBytes, run[i].footprint.heapBytes);
    EXPECT_DOUBLE_EQ(row.sample.frameMicros, run[i].frameMicros);
  }
}

TEST(TablesTest, AnotherTableIsRefusedNamingTheLine) {
  std::stringstream good;
  WriteCsvHeader(good);
  WriteCsvRows(good, "attack", 1, RunOfLevels({1}));
  const std::string header = good.str().substr(0, good.str().find('\n') + 1);
  const std::string row = good.str().substr(header.size());
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {{"", "line 1"},
                        {"a,b,c\n", "line 1"},
                        {header + row + "attack,1,2\n", "line 3"},
                        {header + "attack,x" + row.substr(row.find(',', 7)), "line 2"},
                        {header + "," + row.substr(row.find(',')), "line 2"}};
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(ReadCsv(in, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(TablesTest, ARunReportSurvivesItsJson) {
  RunReport report{"full", 3, {}};
  report.result.playedSeconds = 7200;
  report.result.wallSeconds = 20;
  report.result.tally.merges = 900;
  report.result.tally.lastFailure = "buy skill1 -> {\"error\":\"too dear\"}";
  report.result.lastLogError = "an \"error\"";
  std::string error;
  const auto back = ParseRunReport(RunReportJson(report), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->strategy, "full");
  EXPECT_EQ(back->seed, 3u);
  EXPECT_EQ(back->result.playedSeconds, 7200);
  EXPECT_EQ(back->result.tally.merges, 900);
  EXPECT_EQ(back->result.tally.lastFailure, report.result.tally.lastFailure);
  EXPECT_EQ(back->result.lastLogError, report.result.lastLogError);
  EXPECT_FALSE(ParseRunReport("{\"strategy\": \"full\"}", &error));
  EXPECT_NE(error.find("not a run report"), std::string::npos);
}

TEST(TablesTest, TheSummaryTellsWhenLevelsCameAndWhereProgressStalled) {
  const std::vector<Sample> run = RunOfLevels({1, 1, 2, 2, 2, 2, 3, 3});
  EXPECT_EQ(MinutesToLevel(run, 1), 0);
  EXPECT_EQ(MinutesToLevel(run, 2), 2);
  EXPECT_EQ(MinutesToLevel(run, 3), 6);
  EXPECT_EQ(MinutesToLevel(run, 4), std::nullopt);
  EXPECT_EQ(MinutesPerLevel(run), (std::vector<double>{2, 4, 1}));

  // Two runs of one strategy: medians, and the share of runs that reached a level.
  std::vector<Row> rows;
  for (const Sample& s : run) rows.push_back({"slow", 1, s});
  for (const Sample& s : RunOfLevels({1, 1, 1, 1, 2, 2, 3, 4, 5})) rows.push_back({"slow", 2, s});
  std::ostringstream out;
  WriteSummary(out, rows, {});
  const std::string text = out.str();
  EXPECT_NE(text.find("| slow | 2 | 3 min | 6 min | 8 min (1/2) | 4.0 | 6.0 |"), std::string::npos) << text;
  // Levels 1 and 2 took 2 and 4, and 4 and 2 minutes; only the second run got past levels 3 and 4.
  EXPECT_NE(text.find("| slow | 3 | 3 | 1 | 1 | - |"), std::string::npos) << text;
}

}  // namespace
}  // namespace vx::app::sim

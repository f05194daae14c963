// vexlorn-sim: the balance simulator. Plays the game headless with drawing off, one process per
// strategy and seed, for a number of hours of play, and writes what happened: a CSV of the state
// of play every simulated minute, Markdown tables (time to each level, where progress stalls,
// what the players did, speed) and a PNG plot. With --soak it plays long runs that leave and come
// back, and judges whether memory, scene objects and pools stay flat after warm-up in each run's
// process (exit code 1 when they do not).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/session/game_boot.h"
#include "app/sim/plot.h"
#include "app/sim/process_pool.h"
#include "app/sim/sim_csv.h"
#include "app/sim/sim_run.h"
#include "app/sim/sim_summary.h"
#include "app/sim/soak.h"
#include "content/game_content.h"

namespace fs = std::filesystem;
using namespace vx::app::sim;

namespace {

struct Settings {
  double hours = 2;
  int seeds = 4;
  std::uint64_t firstSeed = 1;
  std::vector<std::string> strategies;
  int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  std::string out = "sim-out";
  double sampleSeconds = 60;
  bool soak = false;
  SoakBounds bounds;
  int width = 1500, height = 900;
  std::string font = VX_FONT_PATH;
  std::string assets;
};

struct Job {
  Strategy strategy;
  std::uint64_t seed;
};

std::string RunName(const Job& job) { return job.strategy.name + "-seed" + std::to_string(job.seed); }

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  return bool(file);
}

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// In a job's process: one run, its table and its report in the runs folder.
int RunJob(const Job& job, const Settings& settings, const std::shared_ptr<const vx::GameContent>& content) {
  const RunOptions options{job.strategy, job.seed, settings.hours, settings.sampleSeconds, 0.25, content};
  const RunResult result = RunSimulation(options);
  const fs::path runs = fs::path(settings.out) / "runs";
  std::ofstream table(runs / (RunName(job) + ".csv"));
  WriteCsvHeader(table);
  WriteCsvRows(table, job.strategy.name, job.seed, result.samples);
  if (!table || !WriteText(runs / (RunName(job) + ".json"), RunReportJson({job.strategy.name, job.seed, result}))) {
    std::cerr << "vexlorn-sim: cannot write the results of " << RunName(job) << " in " << runs << "\n";
    return 1;
  }
  std::cerr << "vexlorn-sim: " << RunName(job) << " done: level " << result.samples.back().level << " after "
            << result.playedSeconds / 3600 << " h of play, " << int(result.playedSeconds / result.wallSeconds)
            << " x real time\n";
  return 0;
}

// The tables and reports the jobs left, in job order; false when one is missing or unreadable.
bool Gather(const std::vector<Job>& jobs, const Settings& settings, std::vector<Row>& rows,
            std::vector<RunReport>& reports) {
  const fs::path runs = fs::path(settings.out) / "runs";
  for (const Job& job : jobs) {
    std::ifstream table(runs / (RunName(job) + ".csv"));
    std::string error;
    const auto read = table ? ReadCsv(table, &error) : std::nullopt;
    const auto text = ReadText(runs / (RunName(job) + ".json"));
    const auto report = text ? ParseRunReport(*text, &error) : std::nullopt;
    if (!read || !report) {
      std::cerr << "vexlorn-sim: the results of " << RunName(job) << " cannot be read" << (error.empty() ? "" : ": ")
                << error << "\n";
      return false;
    }
    rows.insert(rows.end(), read->begin(), read->end());
    reports.push_back(*report);
  }
  return true;
}

bool WritePlot(const Figure& figure, const Settings& settings, const fs::path& path) {
  std::string error;
  if (WriteFigurePng(figure, settings.width, settings.height, settings.font, path.string(), &error)) return true;
  std::cerr << "vexlorn-sim: no plot: " << error << "\n";
  return false;
}

std::vector<Sample> SamplesOf(const std::vector<Row>& rows, const Job& job) {
  std::vector<Sample> samples;
  for (const Row& row : rows)
    if (row.strategy == job.strategy.name && row.seed == job.seed) samples.push_back(row.sample);
  return samples;
}

// Runs every job in a process of its own and reads back what they left, and writes the table of
// them all; false (said on stderr) when a run failed or its results cannot be read.
bool RunAll(const Settings& settings, const std::vector<Job>& jobs,
            const std::shared_ptr<const vx::GameContent>& content, std::vector<Row>& rows,
            std::vector<RunReport>& reports) {
  const auto outcomes = RunInProcesses(int(jobs.size()), settings.jobs,
                                       [&](int i) { return RunJob(jobs[std::size_t(i)], settings, content); });
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if (outcomes[i].exitCode != 0) {
      std::cerr << "vexlorn-sim: the run " << RunName(jobs[i]) << " failed: " << outcomes[i].what << "\n";
      return false;
    }
  if (!Gather(jobs, settings, rows, reports)) return false;
  std::ofstream table(fs::path(settings.out) / "runs.csv");
  WriteCsvHeader(table);
  for (const Job& job : jobs) WriteCsvRows(table, job.strategy.name, job.seed, SamplesOf(rows, job));
  if (table) return true;
  std::cerr << "vexlorn-sim: cannot write " << (fs::path(settings.out) / "runs.csv").string() << "\n";
  return false;
}

int Simulate(const Settings& settings, const std::vector<Job>& jobs,
             const std::shared_ptr<const vx::GameContent>& content) {
  std::vector<Row> rows;
  std::vector<RunReport> reports;
  if (!RunAll(settings, jobs, content, rows, reports)) return 2;
  const fs::path out(settings.out);
  std::ostringstream summary;
  summary << "Strategies:\n\n";
  for (const std::string& text : settings.strategies) summary << "- `" << ParseStrategy(text).Text() << "`\n";
  summary << "\n";
  WriteSummary(summary, rows, reports);
  std::cout << summary.str();
  const bool written = WriteText(out / "summary.md", summary.str());
  const bool plotted = WritePlot(ProgressFigure(rows, "Vexlorn balance: " + std::to_string(jobs.size()) + " runs"),
                                 settings, out / "progress.png");
  std::cout << "\nwritten: " << (out / "runs.csv").string() << ", " << (out / "summary.md").string()
            << (plotted ? ", " + (out / "progress.png").string() : "") << "\n";
  return written && plotted ? 0 : 2;
}

// Each run is judged on the footprint of its own process.
int Soak(const Settings& settings, const std::vector<Job>& jobs,
         const std::shared_ptr<const vx::GameContent>& content) {
  std::vector<Row> rows;
  std::vector<RunReport> reports;
  if (!RunAll(settings, jobs, content, rows, reports)) return 2;
  const fs::path out(settings.out);
  std::ostringstream report;
  bool flat = true, plotted = true;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const std::vector<Sample> samples = SamplesOf(rows, jobs[i]);
    const SoakVerdict verdict = JudgeSoak(samples, settings.bounds);
    flat = flat && verdict.flat;
    report << "## Soak `" << jobs[i].strategy.Text() << "`, seed " << jobs[i].seed << ", warm-up "
           << settings.bounds.warmupMinutes << " min\n\n";
    WriteSoakReport(report, verdict, reports[i].result);
    report << "\n";
    plotted = WritePlot(SoakFigure(samples, settings.bounds.warmupMinutes, "Vexlorn soak: " + jobs[i].strategy.Text()),
                        settings, out / ("soak-" + jobs[i].strategy.name + ".png")) &&
              plotted;
  }
  std::cout << report.str();
  if (!WriteText(out / "soak.md", report.str()) || !plotted) return 2;
  return flat ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  CLI::App cli{"Vexlorn balance simulator: scripted players, headless and far faster than real time"};
  cli.add_option("--hours", settings.hours, "hours of play per run (time away comes on top)")
      ->check(CLI::Range(0.01, 1000.0));
  cli.add_option("--seeds", settings.seeds, "runs per strategy, with seeds from --first-seed on")
      ->check(CLI::Range(1, 10000));
  cli.add_option("--first-seed", settings.firstSeed, "the first run's seed");
  cli.add_option(
      "--strategy", settings.strategies,
      "a strategy (repeat to compare): words key=value among name=TEXT merge=greedy|full|none "
      "buy=cheapest|none|ID+ID... skip=ID+ID... fight=asap|wait:SECONDS taps=PER_SECOND adverts=yes|no play=MINUTES "
      "away=MINUTES return=focus|restart|alternate");
  cli.add_option("--jobs", settings.jobs, "runs at a time, one process each")->check(CLI::Range(1, 1024));
  cli.add_option("--out", settings.out, "folder for the tables and the plot");
  cli.add_option("--sample-seconds", settings.sampleSeconds, "seconds of play between two samples")
      ->check(CLI::Range(1.0, 3600.0));
  cli.add_flag("--soak", settings.soak,
               "long runs judged for growth, one per strategy (default: 24 h, two ways of leaving and coming back)");
  cli.add_option("--warmup", settings.bounds.warmupMinutes, "soak: minutes of play before the judging starts")
      ->check(CLI::Range(0.0, 1e6));
  cli.add_option("--width", settings.width, "plot width in pixels")->check(CLI::Range(400, 4000));
  cli.add_option("--height", settings.height, "plot height in pixels")->check(CLI::Range(300, 4000));
  cli.add_option("--font", settings.font, "TrueType font of the plot's texts");
  cli.add_option("--assets", settings.assets, "the game's assets folder (default: the source tree's)")
      ->check(CLI::ExistingDirectory);
  CLI11_PARSE(cli, argc, argv);
  if (settings.soak) {
    if (cli.count("--hours") == 0) settings.hours = 24;
    // One game played all day, back from the background every hour, and one closed and opened
    // again at every other return: leaks in play show in the first, leaks of a closing game in the
    // second.
    if (settings.strategies.empty())
      settings.strategies = {"name=one-session merge=full play=60 away=15 return=focus",
                             "name=restarts merge=full play=60 away=15 return=alternate"};
  }
  if (settings.strategies.empty()) settings.strategies = {"name=default"};

  std::vector<Job> jobs;
  try {
    for (const std::string& text : settings.strategies) {
      const Strategy strategy = ParseStrategy(text);
      for (const Job& job : jobs)
        if (job.strategy.name == strategy.name)
          throw StrategyError("two strategies are named '" + strategy.name + "': give each its own name=");
      for (int i = 0; i < (settings.soak ? 1 : settings.seeds); ++i)
        jobs.push_back({strategy, settings.firstSeed + std::uint64_t(i)});
    }
  } catch (const StrategyError& e) {
    std::cerr << "vexlorn-sim: bad --strategy: " << e.what() << "\n";
    return 2;
  }
  std::error_code error;
  fs::create_directories(fs::path(settings.out) / "runs", error);
  if (error) {
    std::cerr << "vexlorn-sim: cannot make " << settings.out << ": " << error.message() << "\n";
    return 2;
  }
  try {
    // Drawn once, before the runs' processes start, which share it.
    const std::string assets = settings.assets.empty() ? std::string(VX_ASSETS_DIR) : settings.assets;
    const auto content = vx::PrepareGameContent(assets, vx::app::UserArtCacheDir());
    return settings.soak ? Soak(settings, jobs, content) : Simulate(settings, jobs, content);
  } catch (const std::exception& e) {
    std::cerr << "vexlorn-sim: " << e.what() << "\n";
    return 2;
  }
}

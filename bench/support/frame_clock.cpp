/*
 * Reads the benchmark's settings from the command line, then times a caller's draw function over
 * recorded frames and prints one line of results. The ranges checked while parsing are what the
 * timing relies on: at least one timed frame, and a warm-up that may be zero. Wall time is taken
 * per frame, CPU time once around the whole timed run.
 */
#include "frame_clock.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include <sys/resource.h>

namespace vx::bench {

FrameBenchOptions ParseFrameBenchOptions(int argc, char** argv, const std::string& description) {
  FrameBenchOptions options;
  CLI::App app{description};
  app.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(64, 4096));
  app.add_option("--height", options.height, "window height in pixels")->check(CLI::Range(64, 4096));
  app.add_option("--frames", options.frames, "frames timed")->check(CLI::Range(1, 100000));
  app.add_option("--warmup", options.warmup, "frames drawn before timing")->check(CLI::Range(0, 100000));
  app.add_option("--recorded", options.recorded, "distinct game frames drawn in turn")->check(CLI::Range(1, 1000));
  app.add_option("--screenshot", options.screenshot, "PNG of the first recorded frame");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives as a ParseError; app.exit prints the fitting text and
    // returns the exit code, zero for help.
    std::exit(app.exit(error));
  }
  return options;
}

namespace {

// The CPU time of every thread of the process so far (the GL's own threads included), in ms.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

// The recorded list must not be empty, because the index wraps by its size. A frame's time covers
// just what draw waits for, so a callback that should include the GPU's work has to finish it
// before returning.
void TimeFrames(const std::string& name, const std::string& renderer, const FrameBenchOptions& options,
                const std::vector<RenderList>& recorded, const std::function<void(const RenderList&)>& draw) {
  using Clock = std::chrono::steady_clock;
  std::size_t next = 0;
  const auto drawNext = [&] {
    draw(recorded[next]);
    next = (next + 1) % recorded.size();
  };
  // Warm-up moves the same index on: after 10 warm-up frames over 4 recorded ones, timing starts
  // at recorded frame 2.
  for (int i = 0; i < options.warmup; ++i) drawNext();
  std::vector<double> ms(std::size_t(options.frames));
  const double cpuBefore = ProcessCpuMs();
  for (double& frame : ms) {
    const Clock::time_point start = Clock::now();
    drawNext();
    frame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  // This sums all threads, so it can exceed the wall time per frame.
  const double cpu = (ProcessCpuMs() - cpuBefore) / double(ms.size());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
  std::sort(ms.begin(), ms.end());
  // Sorted times are picked by index: of 600 frames, the median is entry 300 and p95 entry 570.
  const double median = ms[ms.size() / 2];
  const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  std::printf("%s: %d x %d, %s, %d frames: %.3f ms/frame (median %.3f, p95 %.3f), CPU %.3f ms/frame\n", name.c_str(),
              options.width, options.height, renderer.c_str(), options.frames, mean, median, p95, cpu);
  std::fflush(stdout);
}

}  // namespace vx::bench

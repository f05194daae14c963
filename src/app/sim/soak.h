// The soak's judgement: whether resident memory, the heap in use, live scene objects, the pools,
// tweens and routines stay flat after warm-up in the samples of a long run. For each measure the
// highest value of the first third after warm-up is compared with the highest of the last third
// (peaks, because the field and its effects come and go), and the least-squares slope over all of
// it is given per hour. Also the report and the figure of a soak. Only reads the samples.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/plot.h"
#include "app/sim/sim_run.h"

namespace vx::app::sim {

// How much each measure may grow from the first third after warm-up to the last third.
struct SoakBounds {
  double warmupMinutes = 60;
  std::int64_t residentBytes = 16 << 20;
  std::int64_t heapBytes = 4 << 20;
  std::int64_t liveObjects = 150;
  std::int64_t pools = 0;
  std::int64_t poolClones = 60;
  std::int64_t tweens = 150;
  std::int64_t routines = 20;
};

struct SoakMeasure {
  std::string name;
  double early = 0, late = 0;  // peaks of the first and the last third after warm-up
  double slopePerHour = 0;
  double bound = 0;  // how much late may exceed early
  bool flat = true;
};

struct SoakVerdict {
  std::vector<SoakMeasure> measures;
  // Median frame time of the first and the last third after warm-up (reported, never judged:
  // timings depend on the machine).
  double earlyFrameMicros = 0, lateFrameMicros = 0;
  double minutes = 0;  // of play sampled after warm-up
  bool flat = true;    // every measure; false too when there are too few samples after warm-up
  std::string why;     // what is not flat, or why nothing could be judged
};

SoakVerdict JudgeSoak(const std::vector<Sample>& samples, const SoakBounds& bounds);

// The verdict as a Markdown table with a line of figures on the run.
void WriteSoakReport(std::ostream& out, const SoakVerdict& verdict, const RunResult& run);

// Resident memory, heap, live objects, pool clones, tweens and routines, and frame time over
// hours of play, with the end of warm-up marked.
Figure SoakFigure(const std::vector<Sample>& samples, double warmupMinutes, const std::string& title);

}  // namespace vx::app::sim

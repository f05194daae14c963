// The soak's judgement: whether resident memory, the heap in use, the scene objects outside the
// pools, the clones handed out, the largest pool, tweens and routines stay flat after warm-up in
// the samples of a long run. For each measure the highest value of the first third after warm-up
// is compared with the highest of the last third (peaks, because the field and its effects come
// and go), and the least-squares slope over all of it is given per hour. The number of pools and
// of their clones are reported, not judged: a pool is made for each template the first time it is
// spawned (each mutant level has its own, and there are 30) and keeps as many clones as it ever
// had out at once, so they grow with progress up to a ceiling; a pool that leaks shows in the
// clones handed out and in the largest pool. Also the report and the figure of a soak. Only
// reads the samples.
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
  std::int64_t heapBytes = 8 << 20;
  std::int64_t objectsOutsidePools = 50;
  std::int64_t poolInUse = 100;
  std::int64_t largestPool = 40;
  std::int64_t tweens = 150;
  std::int64_t routines = 30;
};

struct SoakMeasure {
  std::string name;
  double early = 0, late = 0;  // peaks of the first and the last third after warm-up
  double slopePerHour = 0;
  double bound = 0;    // how much late may exceed early
  bool judged = true;  // false: reported only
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

// Resident memory, heap, scene objects, pool clones, tweens and routines, and frame time over
// hours of play, with the end of warm-up marked.
Figure SoakFigure(const std::vector<Sample>& samples, double warmupMinutes, const std::string& title);

}  // namespace vx::app::sim

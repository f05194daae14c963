/*
 * Judges whether a long run's footprint stops growing after warm-up, and turns the judgement into
 * a Markdown table and a figure. JudgeSoak drops the warm-up samples, runs the rest through one
 * shared table of measures and collects the results in a SoakVerdict. WriteSoakReport formats that
 * verdict next to the run's totals, so JudgeSoak has to come first. SoakFigure works from the raw
 * samples, warm-up included, and keeps its own list of what to draw. A measure added to the shared
 * table therefore reaches the report by itself, but not the figure.
 */
#include "app/sim/soak.h"

#include <algorithm>
#include <cstdio>

namespace vx::app::sim {

namespace {

struct Watched {
  const char* name;
  std::int64_t SoakBounds::*bound;  // null: reported, not judged
  std::function<double(const Footprint&)> value;
};

// Built once, on the first call. The order here is the order of the report's rows and of the
// reasons in the verdict. A null bound makes a measure reported only.
const std::vector<Watched>& WatchedMeasures() {
  static const std::vector<Watched> watched{
      {"resident memory (bytes)", &SoakBounds::residentBytes,
       [](const Footprint& f) { return double(f.residentBytes); }},
      {"heap in use (bytes)", &SoakBounds::heapBytes, [](const Footprint& f) { return double(f.heapBytes); }},
      {"scene objects outside the pools", &SoakBounds::objectsOutsidePools,
       [](const Footprint& f) { return double(f.liveObjects - f.pooledObjects); }},
      {"pool clones handed out", &SoakBounds::poolInUse, [](const Footprint& f) { return double(f.poolInUse); }},
      {"clones of the largest pool", &SoakBounds::largestPool,
       [](const Footprint& f) { return double(f.largestPool); }},
      {"tweens and delayed calls", &SoakBounds::tweens, [](const Footprint& f) { return double(f.tweens); }},
      {"routines", &SoakBounds::routines, [](const Footprint& f) { return double(f.routines); }},
      {"pools", nullptr, [](const Footprint& f) { return double(f.pools); }},
      {"pool clones", nullptr, [](const Footprint& f) { return double(f.poolClones); }}};
  return watched;
}

// The least-squares slope of value over hours of play.
double SlopePerHour(const std::vector<const Sample*>& samples, const std::function<double(const Sample&)>& value) {
  // Running sums are enough for the fit, so one pass does. For values 10, 20, 30 at hours 0, 1, 2:
  // n=3, sx=3, sy=60, sxx=5, sxy=80, which gives (240 - 180) / (15 - 9) = 10 per hour.
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Sample* s : samples) {
    const double x = s->playedMinutes / 60, y = value(*s);
    n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  const double denominator = n * sxx - sx * sx;
  // The denominator is 0 when there are no samples or they all have the same time; no slope exists
  // then, and 0 is given instead of a division by zero.
  return denominator > 0 ? (n * sxy - sx * sy) / denominator : 0;
}

// The search starts from 0, so an empty list gives 0 and the result is never negative.
double Peak(const std::vector<const Sample*>& samples, const std::function<double(const Sample&)>& value) {
  double peak = 0;
  for (const Sample* s : samples) peak = std::max(peak, value(*s));
  return peak;
}

// Samples without a positive frame time are left out, so they don't pull the median down; 0 means
// that none had one.
double MedianFrame(std::vector<const Sample*> samples) {
  std::vector<double> frames;
  for (const Sample* s : samples)
    if (s->frameMicros > 0) frames.push_back(s->frameMicros);
  if (frames.empty()) return 0;
  // Only the middle element has to be in its sorted place, so a full sort is not needed. With an
  // even count this is the upper of the two middle values: 10, 20, 30, 40 gives 30.
  std::nth_element(frames.begin(), frames.begin() + std::ptrdiff_t(frames.size() / 2), frames.end());
  return frames[frames.size() / 2];
}

std::string Figure3(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// Binary megabytes: 8 << 20 bytes reads "8.0 MiB". Negative growth keeps its sign.
std::string Megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1 << 20));
  return text;
}

// The unit is chosen by the measure's name, so renaming an entry of WatchedMeasures can switch its
// row between MiB and plain numbers.
bool IsBytes(const SoakMeasure& m) { return m.name.find("bytes") != std::string::npos; }

}  // namespace

// Expects the samples in order of time, since the thirds are cut by position. The pointers
// gathered here point into samples and are not kept beyond the call.
SoakVerdict JudgeSoak(const std::vector<Sample>& samples, const SoakBounds& bounds) {
  SoakVerdict verdict;
  std::vector<const Sample*> after;
  for (const Sample& s : samples)
    if (s.playedMinutes >= bounds.warmupMinutes) after.push_back(&s);
  // Three samples in each third at least, or the peaks say nothing.
  if (after.size() < 9) {
    // With this early return the measures stay empty and the frame times 0, so the report shows a
    // table without measure rows, and the reason below it.
    verdict.flat = false;
    verdict.why = "too few samples after warm-up (" + std::to_string(after.size()) + ", 9 needed)";
    return verdict;
  }
  verdict.minutes = after.back()->playedMinutes - after.front()->playedMinutes;
  // Rounded down: 11 samples give thirds of 3, so early is samples 0 to 2, late is 8 to 10, and
  // the five between count only for the slope. With 9 or more samples the two never overlap.
  const std::size_t third = after.size() / 3;
  const std::vector<const Sample*> early(after.begin(), after.begin() + std::ptrdiff_t(third));
  const std::vector<const Sample*> late(after.end() - std::ptrdiff_t(third), after.end());
  for (const Watched& watched : WatchedMeasures()) {
    const auto value = [&](const Sample& s) { return watched.value(s.footprint); };
    // Filled by position, so the values must follow the order of SoakMeasure's fields. The last
    // one, flat, is settled just below.
    SoakMeasure measure{watched.name,
                        Peak(early, value),
                        Peak(late, value),
                        SlopePerHour(after, value),
                        watched.bound ? double(bounds.*watched.bound) : 0,
                        watched.bound != nullptr,
                        true};
    // Growth equal to the bound still passes, and so does shrinking. With a bound of 150, peaks of
    // 200 and then 350 are flat, 200 and then 351 are not.
    measure.flat = !measure.judged || measure.late - measure.early <= measure.bound;
    if (!measure.flat) {
      verdict.flat = false;
      // The loop goes on after a failure, so why lists every measure that grew too much, joined by
      // "; ". Byte measures appear here as whole bytes, not as MiB as in the table.
      verdict.why += (verdict.why.empty() ? "" : "; ") + measure.name + " grew by " +
                     Figure3(measure.late - measure.early) + " (bound " + Figure3(measure.bound) + ")";
    }
    verdict.measures.push_back(std::move(measure));
  }
  verdict.earlyFrameMicros = MedianFrame(early);
  verdict.lateFrameMicros = MedianFrame(late);
  return verdict;
}

void WriteSoakReport(std::ostream& out, const SoakVerdict& verdict, const RunResult& run) {
  char line[256];
  std::snprintf(line, sizeof line,
                "%.1f h of play (%.1f h with time away) in %.0f s: %.0f x real time; %lld restarts, %lld returns "
                "from the background; %lld merges, %lld purchases, %lld bosses won, %lld lost, %lld chests\n\n",
                run.playedSeconds / 3600, run.simulatedSeconds / 3600, run.wallSeconds,
                run.wallSeconds > 0 ? run.playedSeconds / run.wallSeconds : 0, (long long)run.restarts,
                (long long)run.focusReturns, (long long)run.tally.merges, (long long)run.tally.purchases,
                (long long)run.tally.bossWins, (long long)run.tally.bossLosses, (long long)run.tally.chestsOpened);
  out << line;
  out << "| measure | peak, first third after warm-up | peak, last third | growth | bound | slope per hour | flat |\n"
         "|---|---|---|---|---|---|---|\n";
  for (const SoakMeasure& m : verdict.measures) {
    // One formatter for the whole row, so peaks, growth, bound and slope share a unit.
    const auto shown = [&](double v) { return IsBytes(m) ? Megabytes(v) : Figure3(v); };
    out << "| " << m.name << " | " << shown(m.early) << " | " << shown(m.late) << " | " << shown(m.late - m.early)
        << " | " << (m.judged ? shown(m.bound) : "(not judged)") << " | " << shown(m.slopePerHour) << " | "
        << (!m.judged ? ""
            : m.flat  ? "yes"
                      : "NO")
        << " |\n";
  }
  // Written apart from the loop because frame times are medians held in the verdict itself, not a
  // SoakMeasure; growth, bound and slope stay blank.
  std::snprintf(line, sizeof line, "| frame time (median, µs) | %.1f | %.1f | | | | (not judged) |\n",
                verdict.earlyFrameMicros, verdict.lateFrameMicros);
  out << line << "\n" << (verdict.flat ? "Flat after warm-up." : "NOT flat: " + verdict.why) << "\n";
}

Figure SoakFigure(const std::vector<Sample>& samples, double warmupMinutes, const std::string& title) {
  using Value = std::function<double(const Sample&)>;
  struct Measure {
    const char* title;
    std::vector<Value> lines;  // drawn in the plot colours 0, 1, 2
  };
  // Makes a reader for one footprint field, divided by unit. The member pointer and unit are
  // captured by copy because the returned function outlives this call.
  const auto footprint = [](std::int64_t Footprint::*member, double unit = 1) -> Value {
    return [member, unit](const Sample& s) { return double(s.footprint.*member) / unit; };
  };
  const std::vector<Measure> measures{
      {"Resident memory (MiB)", {footprint(&Footprint::residentBytes, 1 << 20)}},
      {"Heap in use (MiB)", {footprint(&Footprint::heapBytes, 1 << 20)}},
      {"Scene objects: all (blue), outside the pools (orange)",
       {footprint(&Footprint::liveObjects),
        [](const Sample& s) { return double(s.footprint.liveObjects - s.footprint.pooledObjects); }}},
      {"Pool clones: all (blue), handed out (orange), largest pool (green)",
       {footprint(&Footprint::poolClones), footprint(&Footprint::poolInUse), footprint(&Footprint::largestPool)}},
      {"Tweens and delayed calls (blue), routines (orange)",
       {footprint(&Footprint::tweens), footprint(&Footprint::routines)}},
      {"Frame time (microseconds, the player's included)", {[](const Sample& s) { return s.frameMicros; }}}};
  // Colour 3 is kept for the warm-up marker, since no panel has more than three lines and these
  // take colours 0 to 2.
  Figure figure{title, "hours of play", {{"end of warm-up", PlotColor(3)}}, {}, 3};
  for (const Measure& measure : measures) {
    Panel panel{measure.title, false, {}};
    // The highest value over all lines of the panel, which sets the height of the warm-up marker
    // added after them.
    double top = 0;
    for (std::size_t i = 0; i < measure.lines.size(); ++i) {
      Series series{PlotColor(i), 1.5f, {}};
      for (const Sample& s : samples) {
        series.points.push_back({s.playedMinutes / 60, measure.lines[i](s)});
        top = std::max(top, series.points.back().y);
      }
      panel.series.push_back(std::move(series));
    }
    // Two points at the same hour make a vertical line from 0 to the panel's peak: a warm-up of 60
    // minutes stands at x = 1.
    panel.series.push_back({PlotColor(3), 1, {{warmupMinutes / 60, 0}, {warmupMinutes / 60, top}}});
    figure.panels.push_back(std::move(panel));
  }
  return figure;
}

}  // namespace vx::app::sim

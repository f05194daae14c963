#include "app/sim/soak.h"

#include <algorithm>
#include <cstdio>

namespace vx::app::sim {

namespace {

struct Watched {
  const char* name;
  std::int64_t SoakBounds::*bound;
  std::int64_t Footprint::*value;
};

constexpr Watched kWatched[] = {{"resident memory (bytes)", &SoakBounds::residentBytes, &Footprint::residentBytes},
                                {"heap in use (bytes)", &SoakBounds::heapBytes, &Footprint::heapBytes},
                                {"live scene objects", &SoakBounds::liveObjects, &Footprint::liveObjects},
                                {"pools", &SoakBounds::pools, &Footprint::pools},
                                {"pool clones", &SoakBounds::poolClones, &Footprint::poolClones},
                                {"tweens and delayed calls", &SoakBounds::tweens, &Footprint::tweens},
                                {"routines", &SoakBounds::routines, &Footprint::routines}};

// The least-squares slope of value over hours of play.
double SlopePerHour(const std::vector<const Sample*>& samples, const std::function<double(const Sample&)>& value) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Sample* s : samples) {
    const double x = s->playedMinutes / 60, y = value(*s);
    n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  const double denominator = n * sxx - sx * sx;
  return denominator > 0 ? (n * sxy - sx * sy) / denominator : 0;
}

double Peak(const std::vector<const Sample*>& samples, const std::function<double(const Sample&)>& value) {
  double peak = 0;
  for (const Sample* s : samples) peak = std::max(peak, value(*s));
  return peak;
}

double MedianFrame(std::vector<const Sample*> samples) {
  std::vector<double> frames;
  for (const Sample* s : samples)
    if (s->frameMicros > 0) frames.push_back(s->frameMicros);
  if (frames.empty()) return 0;
  std::nth_element(frames.begin(), frames.begin() + std::ptrdiff_t(frames.size() / 2), frames.end());
  return frames[frames.size() / 2];
}

std::string Figure3(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string Megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1 << 20));
  return text;
}

bool IsBytes(const SoakMeasure& m) { return m.name.find("bytes") != std::string::npos; }

}  // namespace

SoakVerdict JudgeSoak(const std::vector<Sample>& samples, const SoakBounds& bounds) {
  SoakVerdict verdict;
  std::vector<const Sample*> after;
  for (const Sample& s : samples)
    if (s.playedMinutes >= bounds.warmupMinutes) after.push_back(&s);
  // Three samples in each third at least, or the peaks say nothing.
  if (after.size() < 9) {
    verdict.flat = false;
    verdict.why = "too few samples after warm-up (" + std::to_string(after.size()) + ", 9 needed)";
    return verdict;
  }
  verdict.minutes = after.back()->playedMinutes - after.front()->playedMinutes;
  const std::size_t third = after.size() / 3;
  const std::vector<const Sample*> early(after.begin(), after.begin() + std::ptrdiff_t(third));
  const std::vector<const Sample*> late(after.end() - std::ptrdiff_t(third), after.end());
  for (const Watched& watched : kWatched) {
    const auto value = [&](const Sample& s) { return double(s.footprint.*watched.value); };
    SoakMeasure measure{
        watched.name, Peak(early, value), Peak(late, value), SlopePerHour(after, value), double(bounds.*watched.bound),
        true};
    measure.flat = measure.late - measure.early <= measure.bound;
    if (!measure.flat) {
      verdict.flat = false;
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
    const auto shown = [&](double v) { return IsBytes(m) ? Megabytes(v) : Figure3(v); };
    out << "| " << m.name << " | " << shown(m.early) << " | " << shown(m.late) << " | " << shown(m.late - m.early)
        << " | " << shown(m.bound) << " | " << shown(m.slopePerHour) << " | " << (m.flat ? "yes" : "NO") << " |\n";
  }
  std::snprintf(line, sizeof line, "| frame time (median, µs) | %.1f | %.1f | | | | (not judged) |\n",
                verdict.earlyFrameMicros, verdict.lateFrameMicros);
  out << line << "\n" << (verdict.flat ? "Flat after warm-up." : "NOT flat: " + verdict.why) << "\n";
}

Figure SoakFigure(const std::vector<Sample>& samples, double warmupMinutes, const std::string& title) {
  struct Measure {
    const char* title;
    std::function<double(const Sample&)> value;
  };
  const std::vector<Measure> measures{
      {"Resident memory (MiB)", [](const Sample& s) { return double(s.footprint.residentBytes) / (1 << 20); }},
      {"Heap in use (MiB)", [](const Sample& s) { return double(s.footprint.heapBytes) / (1 << 20); }},
      {"Live scene objects", [](const Sample& s) { return double(s.footprint.liveObjects); }},
      {"Pool clones (all) and handed out", [](const Sample& s) { return double(s.footprint.poolClones); }},
      {"Tweens and delayed calls, routines", [](const Sample& s) { return double(s.footprint.tweens); }},
      {"Frame time (µs, the player's included)", [](const Sample& s) { return s.frameMicros; }}};
  // Second lines on two panels: what of the pool is handed out, and the routines.
  const std::vector<std::pair<std::size_t, std::function<double(const Sample&)>>> seconds{
      {3, [](const Sample& s) { return double(s.footprint.poolInUse); }},
      {4, [](const Sample& s) { return double(s.footprint.routines); }}};
  Figure figure{title,
                "hours of play",
                {{"measure", PlotColor(0)}, {"second measure", PlotColor(1)}, {"end of warm-up", PlotColor(3)}},
                {},
                3};
  for (std::size_t i = 0; i < measures.size(); ++i) {
    Panel panel{measures[i].title, false, {}};
    Series series{PlotColor(0), 1.5f, {}};
    double top = 0;
    for (const Sample& s : samples) {
      series.points.push_back({s.playedMinutes / 60, measures[i].value(s)});
      top = std::max(top, measures[i].value(s));
    }
    panel.series.push_back(std::move(series));
    for (const auto& [panelIndex, value] : seconds) {
      if (panelIndex != i) continue;
      Series second{PlotColor(1), 1.5f, {}};
      for (const Sample& s : samples) second.points.push_back({s.playedMinutes / 60, value(s)});
      panel.series.push_back(std::move(second));
    }
    panel.series.push_back({PlotColor(3), 1, {{warmupMinutes / 60, 0}, {warmupMinutes / 60, top}}});
    figure.panels.push_back(std::move(panel));
  }
  return figure;
}

}  // namespace vx::app::sim

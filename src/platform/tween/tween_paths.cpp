/*
 * Computes the motion of punches, shakes, jumps and turns. The two Append functions add a table of
 * offsets with end times to the caller's vector, which SampleSegments then reads at a given time
 * and TurnSegments can rotate in place. Both tables take their length from SegmentCount and their
 * timing from SegmentEnd, and both finish at offset zero. JumpPoint and ShortestTurn need no
 * table.
 */
#include "platform/tween/tween_paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween/ease.h"

namespace vx {

namespace {

// End of segment i of n: linearly growing durations when decaying, equal ones otherwise. The last
// end is the duration itself, so the path finishes exactly on time.
double SegmentEnd(int i, int n, double duration, bool growing) {
  if (i == n - 1) return duration;
  // Segment i lasts in proportion to i + 1. With n = 4 and duration 1 the ends are 0.1, 0.3, 0.6
  // and 1.
  if (growing) return duration * (i + 1) * (i + 2) / (static_cast<double>(n) * (n + 1));
  return duration * (i + 1) / n;
}

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

int SegmentCount(int vibrato, double duration) {
  const double raw = std::floor(static_cast<double>(vibrato) * duration + 1e-4);
  if (!(raw >= 2)) return 2;  // also catches NaN
  // The cap is tested on the double, since casting a value too large for int is undefined.
  return raw >= kMaxSegments ? kMaxSegments : static_cast<int>(raw);
}

void AppendPunchSegments(std::vector<PathSegment>& out, Vec3 punch, double duration, int vibrato,
                         float elasticity) {
  const float e = std::clamp(elasticity, 0.0f, 1.0f);
  const int n = SegmentCount(vibrato, duration);
  for (int i = 0; i < n; ++i) {
    Vec3 offset;
    if (i == 0) {
      offset = punch;
    } else if (i < n - 1) {
      const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n);
      // With n = 4 and e = 0.5 the offsets are 1, -0.375, 0.5 and 0 times punch.
      offset = punch * (i % 2 == 1 ? -e * decay : decay);
    }
    out.push_back({offset, SegmentEnd(i, n, duration, true)});
  }
}

void AppendShakeSegments(std::vector<PathSegment>& out, const ShakeShape& shape, Random& random) {
  const int n = SegmentCount(shape.vibrato, shape.duration);
  const double r = std::clamp(static_cast<double>(shape.randomness), 0.0, 180.0);
  const bool tilt = shape.axes.has_value() || !shape.planar;
  double m0 = shape.strength;
  Vec3 weights;  // per-axis bias of a vector strength, S / |S|
  if (shape.axes) {
    m0 = shape.axes->Length();
    if (m0 > 0) weights = *shape.axes * static_cast<float>(1.0 / m0);
  }

  double angle = Uniform(random, 0, 360);
  for (int i = 0; i + 1 < n; ++i) {
    // Half a turn back plus up to r degrees either way; r = 0 swings along one line.
    if (i > 0) angle = angle - 180 + Uniform(random, -r, r);
    double x = std::cos(angle * kRadiansPerDegree), y = std::sin(angle * kRadiansPerDegree), z = 0;
    if (tilt) {
      const double th = Uniform(random, -r, r) * kRadiansPerDegree;
      // z must be taken from x before x is shortened; together they keep the vector's length.
      z = -x * std::sin(th);
      x = x * std::cos(th);
    }
    // With n = 5, strength 10 and fadeOut the steps measure 10, 8, 6 and 4, then the final segment
    // returns to 0.
    const double magnitude = shape.fadeOut ? m0 * (1.0 - static_cast<double>(i) / n) : m0;
    if (shape.axes) {
      x *= weights.x;
      y *= weights.y;
      z *= weights.z;
    }
    // The axis weights change the length, so it is scaled back to magnitude. A zero vector stays
    // zero instead of dividing by 0.
    const double length = std::sqrt(x * x + y * y + z * z);
    const double k = length > 0 ? magnitude / length : 0;
    out.push_back({Vec3(static_cast<float>(x * k), static_cast<float>(y * k), static_cast<float>(z * k)),
                   SegmentEnd(i, n, shape.duration, shape.fadeOut)});
  }
  out.push_back({Vec3{}, shape.duration});
}

Vec3 SampleSegments(const PathSegment* segments, std::size_t count, double t, bool outQuad,
                    std::uint32_t& cursor) {
  if (count == 0) return {};
  std::size_t i = cursor < count ? cursor : 0;
  if (i > 0 && t < segments[i - 1].end) i = 0;  // t went back: search again from the start
  while (i + 1 < count && t >= segments[i].end) ++i;
  cursor = static_cast<std::uint32_t>(i);
  const Vec3 previous = i > 0 ? segments[i - 1].offset : Vec3{};
  const double start = i > 0 ? segments[i - 1].end : 0;
  const double span = segments[i].end - start;
  // A segment of no length counts as finished. Past the last end u exceeds 1, and the easing below
  // holds the final offset.
  const float u = span > 0 ? static_cast<float>((t - start) / span) : 1.0f;
  const float w = outQuad ? Evaluate(Ease::OutQuad, u) : Clamp01(u);
  return previous + (segments[i].offset - previous) * w;
}

void TurnSegments(PathSegment* segments, std::size_t count, float degrees) {
  const double radians = degrees * kRadiansPerDegree;
  const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  for (std::size_t i = 0; i < count; ++i) {
    Vec3& o = segments[i].offset;
    // The new vector is built from the old x and y before the assignment overwrites them.
    o = Vec3(c * o.x - s * o.y, s * o.x + c * o.y, o.z);
  }
}

Vec3 JumpPoint(Vec3 from, Vec3 to, float power, int jumps, float p) {
  const int n = std::max(1, jumps);
  const float k = static_cast<float>(n) * p;
  const float phi = p >= 1 ? 0.0f : k - std::floor(k);
  // Peaks at 1 halfway through a hop: 2 jumps at p = 0.25 give phi = 0.5 and a full power of
  // height.
  const float hop = 4 * phi * (1 - phi);
  return {from.x + (to.x - from.x) * p, from.y + power * hop + (to.y - from.y) * Evaluate(Ease::OutQuad, p),
          from.z + (to.z - from.z) * p};
}

Turn ShortestTurn(float currentDegrees, float targetDegrees) {
  float from = std::fmod(currentDegrees, 360.0f);
  // fmod keeps the sign of its input, so -90 becomes 270 here.
  if (from < 0) from += 360.0f;
  if (from >= 360.0f) from = 0;  // -1e-8 + 360 rounds up to 360
  float delta = std::fmod(targetDegrees, 360.0f) - from;
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return {from, delta};
}

double Uniform(Random& random, double lo, double hi) {
  // Equal bounds still consume one draw, which keeps the generator's sequence in step.
  return lo + (hi - lo) * (random.NextU32() / 4294967295.0);
}

}  // namespace vx

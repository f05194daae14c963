// Motion paths of the composite tweens: the jump arc, the punch and shake segment tables, and the
// shortest turn of a rotation. Pure functions of their inputs (the shake draws from the generator
// it is handed, in a fixed order); they never touch the scene or the tween list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"

namespace vx {

// One piece of a punch or shake: the path reaches offset (relative to the captured start) at
// time end, in seconds since the tween started. Segment i starts where segment i-1 ended.
struct PathSegment {
  Vec3 offset;
  double end = 0;
};

// Segments of a punch or shake: max(2, floor(vibrato * duration + 1e-4)), capped at kMaxSegments.
// The small bias keeps products such as 25 * 1.16 from truncating one short.
int SegmentCount(int vibrato, double duration);
inline constexpr int kMaxSegments = 1000;  // more direction changes than frames are invisible

// Decaying, alternating swings: punch, then -e(1 - 1/N) punch, (1 - 2/N) punch, ..., then back
// to 0. Segment durations grow linearly and sum to duration. duration must be > 0.
void AppendPunchSegments(std::vector<PathSegment>& out, Vec3 punch, double duration, int vibrato,
                         float elasticity);

struct ShakeShape {
  double duration = 0;           // seconds, > 0
  float strength = 0;            // scalar strength; ignored when axes is set
  std::optional<Vec3> axes;      // per-axis strength
  bool planar = false;           // scalar camera shake: no tilt out of the view plane
  int vibrato = 10;              // direction changes per second
  float randomness = 90;         // degrees of turn away from the exact opposite, clamped to [0, 180]
  bool fadeOut = true;           // linear decay of the magnitude, later steps slower
};

// Random near-opposite steps ending at 0. Draws U(0, 360) first, then per step its turn (from the
// second step on) followed by its tilt (unless planar).
void AppendShakeSegments(std::vector<PathSegment>& out, const ShakeShape& shape, Random& random);

// Offset at time t (seconds) along count segments; inside a segment the motion is OutQuad when
// outQuad is set (punch), linear otherwise (shake). cursor is where the search for t's segment
// starts and is left at that segment, so a caller whose t only grows walks each segment once.
Vec3 SampleSegments(const PathSegment* segments, std::size_t count, double t, bool outQuad,
                    std::uint32_t& cursor);

// Turns every offset by degrees about the view (z) axis.
void TurnSegments(PathSegment* segments, std::size_t count, float degrees);

// Point of a jump at eased progress p in [0, 1]: x and z linear in p, jumps parabolic hops of
// height power, and the end height difference added along OutQuad(p).
Vec3 JumpPoint(Vec3 from, Vec3 to, float power, int jumps, float p);

// Rotation from current towards target (degrees) the short way: from is current in [0, 360),
// delta in [-180, 180]; the turn may end at target +- 360, which is the same orientation.
struct Turn {
  float from = 0;
  float delta = 0;
};
Turn ShortestTurn(float currentDegrees, float targetDegrees);

// lo + (hi - lo) * (NextU32 / (2^32 - 1)): the same numbers on every standard library.
double Uniform(Random& random, double lo, double hi);

}  // namespace vx

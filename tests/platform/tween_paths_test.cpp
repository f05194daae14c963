/*
 * Checks the path arithmetic beneath the tweens by calling its free functions directly, with no
 * scene and no clock. The punch and shake builders append segments to a vector, each holding the
 * offset it reaches and the time at which it ends, and SampleSegments turns a time into an offset
 * between them. Jump arcs and turns are plain functions of their arguments. Values that must be
 * hit without rounding, such as the final end time of a punch, use EXPECT_EQ, the others a
 * tolerance.
 */
#include "platform/tween/tween_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vx {
namespace {

TEST(TweenPaths, SegmentCountRoundsProductsThatFallJustShort) {
  struct Case {
    int vibrato;
    double duration;
    int expected;
  };
  // 25 x 1.16 comes out just under 29 in double arithmetic, so cutting off the fraction would give
  // 28. Two is the lower limit: 3 x 0.12 = 0.36, a zero vibrato and a negative one all give 2.
  const Case cases[] = {{10, 1, 10}, {3, 0.12, 2}, {20, 0.4, 8}, {20, 0.5, 10}, {30, 0.7, 21},
                        {30, 1.7, 51}, {50, 1.5, 75}, {1, 0.66, 2}, {25, 1.16, 29}, {0, 5, 2},
                        {-4, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vibrato << " x " << c.duration);
    EXPECT_EQ(SegmentCount(c.vibrato, c.duration), c.expected);
  }
  // The product is about 1e15, far beyond a 32-bit int, so the result has to be the cap.
  EXPECT_EQ(SegmentCount(1 << 30, 1e6), kMaxSegments);
}

TEST(TweenPaths, PunchSwingsDecayAndAlternate) {
  std::vector<PathSegment> segments;
  AppendPunchSegments(segments, {1, 2, 0}, 1.0, 10, 1);
  // Swing i has the factor 1 - i/10 with alternating sign, so swing 3 is -0.7; the tenth returns
  // to the start.
  const float factors[] = {1, -.9f, .8f, -.7f, .6f, -.5f, .4f, -.3f, .2f, 0};
  ASSERT_EQ(segments.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(segments[i].offset.x, factors[i], 1e-6);
    EXPECT_NEAR(segments[i].offset.y, 2 * factors[i], 1e-6);
    EXPECT_NEAR(segments[i].end, (i + 1) * (i + 2) / 110.0, 1e-12);  // durations (i+1)/55
  }
  // Exact, because a rounded running sum must not let the path end before or after its duration.
  EXPECT_EQ(segments.back().end, 1.0);
}

TEST(TweenPaths, PunchWithoutElasticityNeverCrossesTheStart) {
  std::vector<PathSegment> segments;
  AppendPunchSegments(segments, {1, 0, 0}, 0.6, 10, -3);  // clamped to 0
  // 10 x 0.6 gives six segments. Odd ones return to zero instead of swinging to the far side; even
  // ones fade, so segment 2 reaches 1 - 2/6 = 4/6.
  const float factors[] = {1, 0, 4 / 6.0f, 0, 2 / 6.0f, 0};
  ASSERT_EQ(segments.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(segments[i].offset.x, factors[i], 1e-6) << i;
}

TEST(TweenPaths, SamplingEasesInsideEachPunchSwing) {
  std::vector<PathSegment> segments;
  AppendPunchSegments(segments, {0.2f, 0.2f, 0.2f}, 0.66, 1, 1);
  ASSERT_EQ(segments.size(), 2u);
  // The two segments end at 0.22 and 0.66, and each eases with OutQuad from the previous offset to
  // its own. 0.33 is a quarter into the second: 0.2 * 0.75 * 0.75 = 0.1125.
  const double times[] = {0.11, 0.22, 0.33, 0.44, 0.55, 0.66};
  const float offsets[] = {0.15f, 0.20f, 0.1125f, 0.05f, 0.0125f, 0};
  std::uint32_t cursor = 0;
  for (int i = 0; i < 6; ++i) {
    const Vec3 o = SampleSegments(segments.data(), segments.size(), times[i], true, cursor);
    EXPECT_NEAR(o.x, offsets[i], 1e-6) << times[i];
    EXPECT_NEAR(o.z, offsets[i], 1e-6) << times[i];
  }
}

TEST(TweenPaths, KeptCursorSamplesLikeAFreshSearch) {
  std::vector<PathSegment> segments;
  AppendPunchSegments(segments, {1, -1, 0.5f}, 2, 10, 0.7f);
  std::uint32_t kept = 0;
  auto fresh = [&](double t) {
    std::uint32_t cursor = 0;
    return SampleSegments(segments.data(), segments.size(), t, true, cursor);
  };
  // Runs beyond the 2 s duration on purpose: late times must stay on the last segment and not move
  // the cursor past the array.
  for (double t = 0; t < 2.2; t += 0.013)
    EXPECT_EQ(SampleSegments(segments.data(), segments.size(), t, true, kept), fresh(t)) << t;
  EXPECT_EQ(kept, segments.size() - 1);
  // Going back in time still finds the right segment.
  EXPECT_EQ(SampleSegments(segments.data(), segments.size(), 0.05, true, kept), fresh(0.05));
  EXPECT_EQ(kept, 2u);  // segment 2 runs from 0.029 s to 0.057 s
}

TEST(TweenPaths, PlanarShakeStepsShrinkAndStayInThePlane) {
  SeededRandom random(11);
  std::vector<PathSegment> segments;
  ShakeShape shape;
  shape.duration = 1;
  shape.strength = 0.25f;
  shape.planar = true;
  AppendShakeSegments(segments, shape, random);
  const double ends[] = {.0182, .0545, .1091, .1818, .2727, .3818, .5091, .6545, .8182, 1.0};
  ASSERT_EQ(segments.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(segments[i].end, ends[i], 1e-4);
    // The fade takes a tenth per step, so step 4 has length 0.25 * 0.6 = 0.15.
    EXPECT_NEAR(segments[i].offset.Length(), i < 9 ? 0.25 * (1 - i / 10.0) : 0, 1e-6);
    EXPECT_EQ(segments[i].offset.z, 0);
  }
}

TEST(TweenPaths, TiltedShakeKeepsMagnitudesButLeavesThePlane) {
  SeededRandom random(5);
  std::vector<PathSegment> segments;
  ShakeShape shape;
  shape.duration = 1;
  shape.strength = 1;
  // Without fading the segments are equally long, which puts the ends at tenths.
  shape.fadeOut = false;
  AppendShakeSegments(segments, shape, random);
  ASSERT_EQ(segments.size(), 10u);
  bool leftPlane = false;
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(segments[i].offset.Length(), 1, 1e-6) << i;
    EXPECT_NEAR(segments[i].end, (i + 1) / 10.0, 1e-12) << i;
    leftPlane |= std::fabs(segments[i].offset.z) > 1e-3f;
  }
  EXPECT_TRUE(leftPlane);
  EXPECT_EQ(segments.back().offset, Vec3{});
}

TEST(TweenPaths, VectorShakeIsBiasedPerAxisAndRenormalised) {
  SeededRandom random(3);
  std::vector<PathSegment> segments;
  ShakeShape shape;
  shape.duration = 0.12;
  shape.axes = Vec3(0.3f, 0.1f, 0);
  shape.vibrato = 3;
  AppendShakeSegments(segments, shape, random);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_NEAR(segments[0].end, 0.04, 1e-12);
  EXPECT_EQ(segments[1].end, 0.12);
  // The length is sqrt(0.3 * 0.3 + 0.1 * 0.1); the bias may change the direction but not this
  // magnitude.
  EXPECT_NEAR(segments[0].offset.Length(), 0.316228, 1e-5);
  EXPECT_EQ(segments[0].offset.z, 0);
  EXPECT_EQ(segments[1].offset, Vec3{});
}

TEST(TweenPaths, ShakeWithoutRandomnessGoesBackAndForthOnOneLine) {
  SeededRandom random(9);
  std::vector<PathSegment> segments;
  ShakeShape shape;
  shape.duration = 1;
  shape.strength = 1;
  shape.planar = true;
  shape.randomness = 0;
  shape.fadeOut = false;
  AppendShakeSegments(segments, shape, random);
  // Odd steps must mirror this offset and even ones repeat it. The loop stops before the last
  // segment, which returns to zero.
  const Vec3 first = segments[0].offset;
  for (int i = 1; i < 9; ++i) {
    const Vec3 o = segments[i].offset;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(o.x, sign * first.x, 1e-5) << i;
    EXPECT_NEAR(o.y, sign * first.y, 1e-5) << i;
  }
}

TEST(TweenPaths, ShakeDirectionsFollowTheSeed) {
  auto build = [](std::uint64_t seed) {
    SeededRandom random(seed);
    std::vector<PathSegment> segments;
    ShakeShape shape;
    shape.duration = 0.5;
    shape.strength = 1;
    AppendShakeSegments(segments, shape, random);
    return segments[0].offset;
  };
  EXPECT_EQ(build(42), build(42));
  EXPECT_NE(build(42), build(43));
}

TEST(TweenPaths, JumpWorkedExample) {
  // OutCubic at u = .25 gives p = 0.578125.
  const Vec3 p = JumpPoint({0, 0, 0}, {2, 1, 0}, 1, 2, 0.578125f);
  EXPECT_NEAR(p.x, 1.15625, 1e-5);
  // The end height eased with OutQuad gives 0.822021. The second hop is 0.15625 along its arc and
  // adds 4 * 0.15625 * 0.84375 = 0.527344.
  EXPECT_NEAR(p.y, 1.349365234375, 1e-5);
  EXPECT_EQ(p.z, 0);
}

TEST(TweenPaths, JumpApexFollowsTheEndHeight) {
  struct Case {
    float endY, p, apex;
  };
  // The height is endY * (1 - (1 - p)^2) + 4p(1 - p). For endY = 1 that is 6p - 5p^2, which peaks
  // at p = 0.6 with 1.8.
  const Case cases[] = {{0, 0.5f, 1.0f}, {1, 0.6f, 1.8f}, {-1, 1 / 3.0f, 1 / 3.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(JumpPoint({0, 0, 0}, {1, c.endY, 0}, 1, 1, c.p).y, c.apex, 1e-5) << c.endY;
    // No point of the arc is higher than the apex.
    for (float p = 0; p <= 1; p += 0.01f) EXPECT_LE(JumpPoint({0, 0, 0}, {1, c.endY, 0}, 1, 1, p).y, c.apex + 1e-5);
  }
  EXPECT_EQ(JumpPoint({0, 0, 0}, {4, 2, 1}, 3, 0, 1), Vec3(4, 2, 1));  // jumps <= 0 counts as one
}

TEST(TweenPaths, ShortestTurn) {
  struct Case {
    float from, to, start, delta;
  };
  // The start is first brought into one turn, so 725 becomes 5. An exact half turn keeps its sign:
  // 0 to 180 is +180, 180 to 0 is -180.
  const Case cases[] = {{350, 90, 350, 100}, {0, 170, 0, 170}, {10, -90, 10, -100}, {0, 190, 0, -170},
                        {0, 180, 0, 180},    {180, 0, 180, -180}, {-30, 30, 330, 60}, {725, 0, 5, -5}};
  for (const Case& c : cases) {
    const Turn turn = ShortestTurn(c.from, c.to);
    EXPECT_FLOAT_EQ(turn.from, c.start) << c.from << " -> " << c.to;
    EXPECT_FLOAT_EQ(turn.delta, c.delta) << c.from << " -> " << c.to;
  }
}

TEST(TweenPaths, TurnSegmentsRotatesAboutTheViewAxis) {
  PathSegment s{{1, 0, 0.5f}, 1};
  TurnSegments(&s, 1, 90);
  EXPECT_NEAR(s.offset.x, 0, 1e-6);
  EXPECT_NEAR(s.offset.y, 1, 1e-6);
  EXPECT_EQ(s.offset.z, 0.5f);
}

}  // namespace
}  // namespace vx

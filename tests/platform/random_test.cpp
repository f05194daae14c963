/*
 * Checks how raw 32-bit draws become floats and bounded integers, then how the seeded and scripted
 * generators behave on top of that. A fake generator supplies chosen bits to the shared
 * conversions so their results can be stated exactly, while the seeded one is tested for coverage
 * and repeatability.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace vx {
namespace {

// Returns the given raw bits in order, so the conversions of the base class can be checked exactly.
class FixedBitsRandom : public Random {
 public:
  explicit FixedBitsRandom(std::deque<std::uint32_t> bits) : bits_(std::move(bits)) {}
  std::uint32_t NextU32() override {
    // The queue must not be empty here, since front on an empty deque is undefined. Tests
    // therefore have to supply a value for each draw, rejected ones included.
    const std::uint32_t next = bits_.front();
    bits_.pop_front();
    return next;
  }
  std::size_t Left() const { return bits_.size(); }

 private:
  std::deque<std::uint32_t> bits_;
};

TEST(RandomConventions, FloatEndsAreBothReachable) {
  FixedBitsRandom random({0, UINT32_MAX, 0, UINT32_MAX, UINT32_MAX / 2});
  EXPECT_EQ(random.Value(), 0.0f);
  EXPECT_EQ(random.Value(), 1.0f);
  EXPECT_EQ(random.Range(2.0f, 4.0f), 2.0f);
  EXPECT_EQ(random.Range(2.0f, 4.0f), 4.0f);
  EXPECT_FLOAT_EQ(random.Value(), 0.5f);
}

TEST(RandomConventions, IntRangeExcludesUpperBoundAndRejectsBiasedDraws) {
  // span 6: 2^32 mod 6 = 4, so the draws 0..3 are rejected and 4 maps to 4 % 6.
  FixedBitsRandom random({0, 3, 4, UINT32_MAX});
  EXPECT_EQ(random.Range(10, 16), 14);
  EXPECT_EQ(random.Range(10, 16), 13);  // (2^32 - 1) % 6 = 3
  EXPECT_EQ(random.Left(), 0u);

  // With no bits queued, these calls work just because an empty or reversed range returns its
  // lower bound without drawing.
  FixedBitsRandom none({});
  EXPECT_EQ(none.Range(5, 5), 5);
  EXPECT_EQ(none.Range(5, 2), 5);
}

TEST(SeededRandom, IntRangeCoversEveryValueBelowTheBound) {
  SeededRandom random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 100; ++i) {
    // This span is 2^32 - 1, which fits 32 unsigned bits but would overflow an int if computed as
    // max - min in signed arithmetic.
    const int v = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(SeededRandom, SameSeedSameSequence) {
  SeededRandom a(42), b(42), other(43);
  std::vector<std::uint32_t> first;
  bool differs = false;
  for (int i = 0; i < 16; ++i) {
    first.push_back(a.NextU32());
    EXPECT_EQ(first.back(), b.NextU32());
    differs = differs || first.back() != other.NextU32();
  }
  EXPECT_TRUE(differs);
  // Reseeding must restart the sequence from its first value, however many draws came before.
  a.Seed(42);
  for (std::uint32_t expected : first) EXPECT_EQ(a.NextU32(), expected);
}

TEST(ScriptedRandom, ReturnsScriptInOrderThenFallsBack) {
  ScriptedRandom random(5);
  random.PushValue(0.25f);
  random.PushValue(1.0f);
  random.PushValue(1.5f);  // out of [0, 1]: clamped
  random.PushInt(4);
  random.PushInt(-9);
  random.PushInt(7);
  EXPECT_EQ(random.Remaining(), 6);

  // Integer and float draws interleave without taking each other's entries.
  EXPECT_EQ(random.Range(0, 10), 4);
  EXPECT_EQ(random.Value(), 0.25f);
  // The scripted value is a fraction of the range, not the result itself: 1.0 gives the upper end,
  // 20.
  EXPECT_EQ(random.Range(10.0f, 20.0f), 20.0f);
  EXPECT_EQ(random.Range(0, 3), 0);  // -9 clamped into [0, 2]
  EXPECT_EQ(random.Value(), 1.0f);
  EXPECT_EQ(random.Range(0, 3), 2);  // 7 clamped into [0, 2]
  EXPECT_EQ(random.Remaining(), 0);

  // A fresh generator with the same seed matches from its first draw, so the scripted calls above
  // must not have used up values of the fallback.
  SeededRandom reference(5);
  EXPECT_EQ(random.Value(), reference.Value());
  EXPECT_EQ(random.Range(0, 1000), reference.Range(0, 1000));
  EXPECT_EQ(random.Range(-1.0f, 1.0f), reference.Range(-1.0f, 1.0f));
}

TEST(ScriptedRandom, WorksThroughTheInterface) {
  ScriptedRandom scripted;
  scripted.PushValue(0.5f);
  scripted.PushInt(3);
  Random& random = scripted;
  EXPECT_EQ(random.Value(), 0.5f);
  EXPECT_EQ(random.Range(0, 10), 3);
}

}  // namespace
}  // namespace vx

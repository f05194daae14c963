/*
 * Checks that arbitrary finger numbers, even negative ones, map to small ids counted from one, and
 * that a lifted finger's id is handed out again.
 */
#include "backends/shared/finger_ids.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(FingerIds, SmallestFreeIdFromOneAndFreedOnRelease) {
  FingerIds ids;
  EXPECT_EQ(ids.IdFor(9000), 1);
  EXPECT_EQ(ids.IdFor(12), 2);
  EXPECT_EQ(ids.IdFor(9000), 1) << "a finger keeps its id while it is down";
  ids.Release(9000);
  EXPECT_EQ(ids.IdFor(-5), 1) << "the freed id goes to the next finger";
  EXPECT_EQ(ids.IdFor(77), 3);
  ids.Release(404);  // a finger never seen changes nothing
  EXPECT_EQ(ids.IdFor(12), 2);
}

}  // namespace
}  // namespace vx

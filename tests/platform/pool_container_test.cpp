#include "platform/pool_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vx {
namespace {

// Hands out 1, 2, 3 ... and counts its calls, as a clone factory would.
struct CountingFactory {
  int made = 0;
  std::function<int()> Factory() {
    return [this] { return ++made; };
  }
};

TEST(PoolContainer, WarmsAtOnceAndReusesBeforeGrowing) {
  CountingFactory factory;
  PoolContainer<int> pool(factory.Factory(), 2);
  EXPECT_EQ(factory.made, 2);
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.CountInUse(), 0);

  const int a = pool.Take();
  const int b = pool.Take();
  EXPECT_NE(a, b);
  EXPECT_EQ(factory.made, 2);
  EXPECT_EQ(pool.CountInUse(), 2);

  const int c = pool.Take();  // all in use: the pool grows by one
  EXPECT_EQ(c, 3);
  EXPECT_EQ(factory.made, 3);
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(pool.CountInUse(), 3);

  EXPECT_TRUE(pool.Give(a));
  EXPECT_EQ(pool.CountInUse(), 2);
  EXPECT_EQ(pool.Take(), a);  // the free item comes back instead of a new one
  EXPECT_EQ(factory.made, 3);
  EXPECT_EQ(pool.Items(), (std::vector<int>{1, 2, 3}));
}

TEST(PoolContainer, GivingAnItemNotInUseChangesNothing) {
  CountingFactory factory;
  PoolContainer<int> pool(factory.Factory(), 1);
  const int item = pool.Take();
  EXPECT_TRUE(pool.Give(item));
  EXPECT_FALSE(pool.Give(item));  // already free
  EXPECT_FALSE(pool.Give(99));    // never from this pool
  EXPECT_EQ(pool.CountInUse(), 0);
  EXPECT_EQ(pool.Count(), 1);

  // A double give must not make the item free twice and hand it out to two users.
  const int first = pool.Take();
  const int second = pool.Take();
  EXPECT_NE(first, second);
  EXPECT_EQ(pool.Count(), 2);
}

TEST(PoolContainer, NonPositiveSizeStartsEmpty) {
  CountingFactory factory;
  PoolContainer<int> pool(factory.Factory(), -3);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.Take(), 1);
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.CountInUse(), 1);
}

}  // namespace
}  // namespace vx

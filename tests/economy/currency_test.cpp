/*
 * Checks how the game pays out coins, crystals and keys, and how the pickups that show a payout
 * behave. A test scripts the random draws it depends on, calls a spawn method and compares the
 * balance straight away, since the money is credited before any frame runs. It then steps frames
 * until the pickups have reached their counter and are no longer handed out. Scripted values must
 * be queued before the spawn call that draws them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pickup_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace vx::testing {
namespace {

// Swaps the three pickup templates for plain test ones after the base setup. The flag given to
// Template decides whether the object carries a SortingGroup, so here only coins have one.
class CurrencyTest : public PickupTest {
 protected:
  void SetUp() override {
    PickupTest::SetUp();
    game().coinObj = Template("TestCoin", true);
    game().cryObj = Template("TestCrystal", false);
    game().keysObj = Template("TestKey", false);
  }

  // Rounds up to whole frames at 60 per second, so a wait never ends early: 0.75 s is 45 frames.
  void StepSeconds(double seconds) { Step(int(std::ceil(seconds * 60))); }

  // The counters sit 5 above the enemy and a third of a field block to its left. The tests pass dx
  // -2 for coins, 0 for crystals and 2 for keys.
  Vec3 CounterPoint(float dx) {
    const Vec3 b = game().basicEnemyPosition;
    return {b.x - game().fieldBlockSize / 3 + dx, b.y + 5, b.z};
  }
};

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// Half the hit points are truncated first and doubled afterwards, so a payout is even: 165 gives
// 82 and pays 164, while 1 gives 0 and pays nothing. The number of pickups stays at 20 whatever
// the amount.
TEST_F(CurrencyTest, AKillPaysTwiceTheTruncatedHalfOfItsHitPointsAtOnce) {
  struct Case {
    float maxHp;
    std::int64_t paid;
  } cases[] = {{120, 120}, {165, 164}, {165.9f, 164}, {1, 0}, {5745, 5744}};
  for (const auto& c : cases) {
    game().currectEnemyMaxHp = c.maxHp;
    const std::int64_t coins = game().coins;
    ClearRecords();
    game().SpawnCoins();
    EXPECT_EQ(game().coins, coins + c.paid) << c.maxHp;
    EXPECT_EQ(HandedOut(game().coinObj).size(), 20u) << c.maxHp;
    EXPECT_EQ(Played("coins"), 1);
    // The pickups must be gone before the next case, or its count of 20 would include them.
    StepSeconds(1.5);  // all collected
    EXPECT_TRUE(HandedOut(game().coinObj).empty()) << c.maxHp;
  }
}

// With every draw at a chosen point: yOff 1, xOff 0, hop 1.2, landing offset 0, no extra wait.
TEST_F(CurrencyTest, KillCoinsAreShadedStackedHopAndFlyToTheCoinCounter) {
  for (bool withSortingGroup : {true, false}) {
    game().coinObj = Template("TestCoin", withSortingGroup);
    ScriptedRandom& script = Script();
    // Five values are queued per coin, 100 in all, before the spawn draws them.
    for (int i = 0; i < 20; ++i)
      for (float v : {0.5f, 0.5f, 0.5f, 0.8f, 0.0f}) script.PushValue(v);
    game().SpawnCoins();
    const std::vector<ObjectRef> coins = HandedOut(game().coinObj);
    ASSERT_EQ(coins.size(), 20u);
    const Vec3 b = game().basicEnemyPosition;
    // This is about 0.814 for red and green, which leaves blue at about 0.57.
    const float v = 2.0f / -7 + 1.1f;
    std::vector<int> orders;
    for (const ObjectRef coin : coins) {
      ExpectNear(coin.Position(), {b.x, b.y + 1, b.z}, "spawn point");
      EXPECT_EQ(coin.LocalScale(), (Vec3{0.7f, 0.7f, 0}));
      const auto* sr = coin.GetComponent<SpriteRenderer>();
      EXPECT_NEAR(sr->color.r, v, 1e-5);
      EXPECT_NEAR(sr->color.g, v, 1e-5);
      EXPECT_NEAR(sr->color.b, 0.7f * v, 1e-5);
      EXPECT_EQ(sr->color.a, 1);
      const auto* group = coin.GetComponent<SortingGroup>();
      // The order is read from the group if the coin has one, otherwise from its renderer, so both
      // rounds check the same stacking.
      orders.push_back(group ? group->sortingOrder : sr->sortingOrder);
      if (group) {
        EXPECT_EQ(sr->sortingOrder, 0) << "the group carries the order";
      }
    }
    // Sorting removes any dependence on pool order. The loop then proves that the 20 coins hold
    // the distinct orders -19 to 0.
    std::sort(orders.begin(), orders.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(orders[i], -19 + i) << withSortingGroup;

    StepSeconds(0.5);  // the hop (0.4 s) has landed to the right of the enemy
    for (const ObjectRef coin : coins) ExpectNear(coin.Position(), {b.x + 1.2f, b.y, 0}, "landing point");
    // This brings the total to 1.25 s, just past the 1.2 s at which the flight ends.
    StepSeconds(0.75);  // collected at 1 s, 0.2 s of flight
    EXPECT_TRUE(HandedOut(game().coinObj).empty());
    for (const ObjectRef coin : coins) ExpectNear(coin.Position(), CounterPoint(-2), "coin counter");
  }
}

TEST_F(CurrencyTest, CollectedPickupsPlayCoinSoundsAFifthOfASecondApartAtLeast) {
  game().currectEnemyMaxHp = 120;
  game().SpawnCoins();
  ClearRecords();
  // Discards the voices recorded so far, so that only those started while stepping are measured.
  session->Backend().audio.TakePlayed();
  StepSeconds(2.2);  // collection by 1.2 s, sounds up to 0.6 s after
  // Each of the 20 pickups asks for "coin"; the sound manager drops repeats within 0.2 s.
  std::vector<std::int64_t> starts;
  for (const AudioMixer::PlayedVoice& voice : session->Backend().audio.TakePlayed())
    if (voice.name == "coin") starts.push_back(voice.startFrame);
  EXPECT_EQ(int(starts.size()), Played("coin"));
  // With fewer than two starts the loop below would compare nothing and pass.
  EXPECT_GE(starts.size(), 2u);
  // Starts are counted in audio frames, so the 0.2 s gap is scaled by the sample rate.
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 0.2 * kAudioSampleRate);
}

TEST_F(CurrencyTest, CrystalPayoutsAreEvenWithHalfAsManyPickups) {
  struct Case {
    int draw;
    std::int64_t amount;
  } cases[] = {{1, 8}, {5, 16}, {9, 24}};
  // The amount is 6 plus twice the draw, so draws 1, 5 and 9 pay 8, 16 and 24 with 4, 8 and 12
  // pickups.
  for (const auto& c : cases) {
    Script().PushInt(c.draw);
    const std::int64_t cry = game().cry;
    ClearRecords();
    game().SpawnCry();
    EXPECT_EQ(game().cry, cry + c.amount);
    const std::vector<ObjectRef> crystals = HandedOut(game().cryObj);
    EXPECT_EQ(std::int64_t(crystals.size()), c.amount / 2);
    for (const ObjectRef crystal : crystals) EXPECT_EQ(crystal.LocalScale(), (Vec3{0.85f, 0.85f, 0}));
    EXPECT_EQ(Played("coins"), 1);
    StepSeconds(1.5);
    EXPECT_TRUE(HandedOut(game().cryObj).empty());
    for (const ObjectRef crystal : crystals) ExpectNear(crystal.Position(), CounterPoint(0), "crystal counter");
  }
  // Unscripted payouts stay even and in range.
  for (int i = 0; i < 40; ++i) {
    // No frames are stepped here, so crystals pile up on screen; only the change in balance is
    // compared.
    const std::int64_t cry = game().cry;
    game().SpawnCry();
    const std::int64_t paid = game().cry - cry;
    EXPECT_EQ(paid % 2, 0) << paid;
    EXPECT_GE(paid, 8);
    EXPECT_LE(paid, 24);
  }
}

// r 0, to the left (v above one half), no height change, no extra wait.
TEST_F(CurrencyTest, AMergePaysTwoKeysWithExactlyOneKeyPickup) {
  ScriptedRandom& script = Script();
  for (float v : {0.5f, 1.0f, 0.5f, 0.0f}) script.PushValue(v);
  const std::int64_t keys = game().keys;
  ClearRecords();
  game().SpawnKeys({1, 2});
  EXPECT_EQ(game().keys, keys + 2);
  const std::vector<ObjectRef> pickups = HandedOut(game().keysObj);
  ASSERT_EQ(pickups.size(), 1u);
  const ObjectRef key = pickups.front();
  ExpectNear(key.Position(), {1, 2, 0}, "spawn point");
  EXPECT_EQ(key.LocalScale(), (Vec3{0.85f, 0.85f, 0}));
  EXPECT_TRUE(Sounds().empty()) << "the merge plays its own sound";

  StepSeconds(0.5);
  // The key starts at x 1 and lands one unit to the left at the same height.
  ExpectNear(key.Position(), {0, 2, 0}, "landing point");
  StepSeconds(0.75);
  EXPECT_TRUE(HandedOut(game().keysObj).empty());
  ExpectNear(key.Position(), CounterPoint(2), "key counter");
}

TEST_F(CurrencyTest, TheCoinBoostPaysTheHitWithTwoOrThreePickups) {
  struct Case {
    int pickups;
    int num;
  } cases[] = {{2, 12}, {3, 12}, {3, 0}};
  // The amount is credited whole and does not depend on the number of pickups. The last case pays
  // 0 and still shows three.
  for (const auto& c : cases) {
    Script().PushInt(c.pickups);
    const std::int64_t coins = game().coins;
    ClearRecords();
    game().SpawnCoin(c.num);
    EXPECT_EQ(game().coins, coins + c.num);
    const std::vector<ObjectRef> pickups = HandedOut(game().coinObj);
    ASSERT_EQ(int(pickups.size()), c.pickups);
    std::vector<int> orders;
    for (const ObjectRef coin : pickups) orders.push_back(coin.GetComponent<SortingGroup>()->sortingOrder);
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders.back(), 0);
    // Orders run downwards from 0, so three pickups take -2, -1 and 0.
    EXPECT_EQ(orders.front(), 1 - c.pickups);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"coin"});
    StepSeconds(1.5);
  }
}

}  // namespace
}  // namespace vx::testing

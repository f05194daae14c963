/*
 * Puts a reward in addAfterAds, calls SpawnDrop and compares what is paid with what is shown. The
 * counters are checked right after the call against a snapshot taken before it, because the
 * amounts are added at once and the pickups only animate. Clones are counted by the bare templates
 * that SetUp installs, and stepping frames afterwards lets them be collected. Further tests pin
 * the spawn area, a scripted hop, the take effect and AddChest called on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pickup_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace vx::testing {
namespace {

class RewardDropTest : public PickupTest {
 protected:
  void SetUp() override {
    PickupTest::SetUp();
    game().coinObj = Template("TestCoin");
    game().cryObj = Template("TestCrystal");
    game().keysObj = Template("TestKey");
    ClearRecords();
  }

  struct Holdings {
    std::int64_t coins, cry, keys;
    int chest1Number, chest2Number, chest3Number;
  };
  Holdings Now() {
    const Game& g = game();
    // Filled by position, so this order must match the declarations in Holdings; two swapped
    // counters of one type would still compile.
    return {g.coins, g.cry, g.keys, g.chest1Number, g.chest2Number, g.chest3Number};
  }

  // The payout centre: row 1.5, column 1.5 of the field.
  Vec2 Centre() {
    const Game& g = game();
    return {g.fieldStartX + g.topLeftPosition.x + 2 * g.fieldBlockSize,
            g.fieldStartY + g.topLeftPosition.y - g.fieldBlockSize};
  }
};

TEST_F(RewardDropTest, AVictoryRewardPaysItsCoinsAndStoresItsChest) {
  struct Case {
    AddAfterAds reward;
    int chest1, chest2, chest3;
  } cases[] = {
      {{.add_coins = 1400, .add_chest1 = 1}, 1, 0, 0},
      {{.add_coins = 2000, .add_chest3 = 1}, 0, 0, 1},
      {{.add_coins = 2000, .add_chest2 = 2}, 0, 2, 0},
  };
  // The game carries over from case to case, so the expectations are differences from a fresh
  // snapshot.
  for (const auto& c : cases) {
    const Holdings before = Now();
    ClearRecords();
    const int saves = Saves();
    game().addAfterAds = c.reward;
    game().SpawnDrop();
    EXPECT_EQ(game().coins, before.coins + c.reward.add_coins);
    EXPECT_EQ(game().cry, before.cry);
    EXPECT_EQ(game().keys, before.keys);
    EXPECT_EQ(game().chest1Number, before.chest1Number + c.chest1);
    EXPECT_EQ(game().chest2Number, before.chest2Number + c.chest2);
    EXPECT_EQ(game().chest3Number, before.chest3Number + c.chest3);
    // The number of coins shown does not follow the amount: 1400 and 2000 here, and 620 in a later
    // test, give the same 30.
    EXPECT_EQ(HandedOut(game().coinObj).size(), 30u);
    EXPECT_TRUE(HandedOut(game().cryObj).empty());
    EXPECT_TRUE(HandedOut(game().keysObj).empty());
    // Two chest2 make two saves; the coins add none of their own.
    EXPECT_EQ(Saves(), saves + c.chest1 + c.chest2 + c.chest3) << "one per chest";
    EXPECT_EQ(Played("coins"), 1);
    // Lets the burst finish, as clones still out would be counted among the next case's 30.
    Step(90);
    EXPECT_TRUE(HandedOut(game().coinObj).empty()) << "all collected";
  }
}

TEST_F(RewardDropTest, KeysComeWithOnePickupForEveryFourKeys) {
  struct Case {
    std::int64_t keys;
    std::size_t pickups, sounds;
  } cases[] = {{0, 0, 0}, {3, 0, 1}, {4, 1, 1}, {8, 2, 1}, {35, 8, 1}};
  // A pickup stands for four whole keys, rounded down: 35 / 4 gives 8, and 3 gives none. The sound
  // goes by the keys paid, so 3 keys still play it once while 0 stay silent.
  for (const auto& c : cases) {
    const std::int64_t keys = game().keys;
    ClearRecords();
    // Assigning the whole struct puts the fields not named back to their defaults, so nothing of
    // an earlier reward is paid again.
    game().addAfterAds = {.add_keys = c.keys};
    game().SpawnDrop();
    EXPECT_EQ(game().keys, keys + c.keys);
    EXPECT_EQ(HandedOut(game().keysObj).size(), c.pickups) << c.keys;
    EXPECT_EQ(Played("coins"), int(c.sounds)) << c.keys;
    EXPECT_TRUE(HandedOut(game().coinObj).empty());
    Step(90);
    EXPECT_TRUE(HandedOut(game().keysObj).empty());
  }
}

TEST_F(RewardDropTest, PickupsBurstAroundTheFieldCentre) {
  game().addAfterAds = {.add_coins = 620, .add_cry = 210, .add_keys = 12};
  const std::int64_t cry = game().cry;
  game().SpawnDrop();
  EXPECT_EQ(game().cry, cry + 210);
  const Vec2 c = Centre();
  struct Kind {
    ObjectRef prefab;
    std::size_t count;
    float scale, dx, dyMin, dyMax;
  } kinds[] = {{game().coinObj, 30, 0.7f, 2.5f, -4, 4},
               {game().cryObj, 20, 0.85f, 2, -2, 2},
               {game().keysObj, 3, 0.85f, 2, 0, 2}};
  // dx is a half-width around the centre, dyMin and dyMax a range relative to it: keys start level
  // with the centre or above, coins and crystals on both sides. The 12 keys make 12 / 4 = 3
  // pickups.
  for (const auto& k : kinds) {
    const std::vector<ObjectRef> pickups = HandedOut(k.prefab);
    EXPECT_EQ(pickups.size(), k.count) << k.prefab.Name();
    for (const ObjectRef p : pickups) {
      const Vec3 at = p.Position();  // no tween pass yet: still at the spawn point
      EXPECT_LE(std::fabs(at.x - c.x), k.dx + 1e-4f) << k.prefab.Name();
      EXPECT_GE(at.y - c.y, k.dyMin - 1e-4f) << k.prefab.Name();
      EXPECT_LE(at.y - c.y, k.dyMax + 1e-4f) << k.prefab.Name();
      EXPECT_EQ(at.z, 0);
      EXPECT_EQ(p.LocalScale(), (Vec3{k.scale, k.scale, 0}));
    }
  }
  // Reward coins keep their template's look: no shade, no draw order.
  for (const ObjectRef coin : HandedOut(game().coinObj)) {
    EXPECT_EQ(coin.GetComponent<SpriteRenderer>()->color, Color{});
    EXPECT_EQ(coin.GetComponent<SpriteRenderer>()->sortingOrder, 0);
  }
}

// xOff 0, yOff 0, hop 0.2, landing offset 0, no extra wait: the coin hops 0.2 to the right.
TEST_F(RewardDropTest, RewardCoinsHopFromWhereTheyAppear) {
  ScriptedRandom& script = Script();
  // Queues 30 * 5 = 150 values, five for each coin in the order the payout draws them. A draw
  // added or removed there would shift the values of the coins after it and break the positions
  // below.
  for (int i = 0; i < 30; ++i)
    for (float v : {0.5f, 0.5f, 0.0f, 0.8f, 0.0f}) script.PushValue(v);
  game().addAfterAds = {.add_coins = 100};
  game().SpawnDrop();
  // Long enough for the hop to end, short enough that the coins have not yet left to be collected.
  Step(6);
  const Vec2 c = Centre();
  const std::vector<ObjectRef> coins = HandedOut(game().coinObj);
  // Stops on a wrong count, since the loop below would pass on an empty list without checking a
  // coin.
  ASSERT_EQ(coins.size(), 30u);
  for (const ObjectRef coin : coins) {
    EXPECT_NEAR(coin.Position().x, c.x + 0.2f, 1e-4);
    EXPECT_NEAR(coin.Position().y, c.y, 1e-4);
  }
}

TEST_F(RewardDropTest, TheTakeEffectAppearsAtTheCentre) {
  game().fullsceenTakeBonusEffect = engine().GetScene().CreateTemplate("TestTakeEffect");
  game().addAfterAds = {.add_coins = 100};
  game().SpawnDrop();
  // Looked up by name, so the spawned effect has to keep the name of its template.
  const ObjectRef effect = engine().GetScene().Find("TestTakeEffect");
  ASSERT_TRUE(effect.Alive());
  EXPECT_EQ(effect.Parent(), game().GetGameObject());
  EXPECT_EQ(effect.Position(), (Vec3{Centre().x, Centre().y, 0}));
}

TEST_F(RewardDropTest, AddChestCountsOnlyTheThreeTiersButAlwaysSaves) {
  struct Case {
    std::string id;
    int chest1, chest2, chest3;
  } cases[] = {{"chest1", 1, 0, 0}, {"chest2", 0, 1, 0}, {"chest3", 0, 0, 1}, {"random", 0, 0, 0}, {"", 0, 0, 0}};
  for (const auto& c : cases) {
    const Holdings before = Now();
    ClearRecords();
    const int saves = Saves();
    game().AddChest(c.id);
    EXPECT_EQ(game().chest1Number, before.chest1Number + c.chest1) << c.id;
    EXPECT_EQ(game().chest2Number, before.chest2Number + c.chest2) << c.id;
    EXPECT_EQ(game().chest3Number, before.chest3Number + c.chest3) << c.id;
    EXPECT_EQ(Saves(), saves + 1) << c.id;
    // Compares the whole list, so an extra sound fails too. An unknown id such as "random" still
    // saves and plays this.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"coin"}) << c.id;
  }
}

}  // namespace
}  // namespace vx::testing

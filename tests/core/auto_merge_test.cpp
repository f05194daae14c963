// The auto boost: double spawns and merges on their own while it runs, only where a player could
// merge, and nothing of it once it has ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

constexpr int kFramesPerSecond = 60;

class AutoMergeTest : public GameTest {
 protected:
  // Play has begun (the HUD that counts the boost down is shown) on a quiet field with only
  // plain spawns, in which every level up to 99 is known (no presentation of a new mutant). The
  // mutants hold their fire, as while an enemy walks in, so no enemy dies and saves meanwhile.
  void SetUp() override {
    GameTest::SetUp();
    for (int frames = 0; game().addingNewEnemy && frames < 300; ++frames) Step();
    ASSERT_FALSE(game().addingNewEnemy) << "the first enemy never finished its entrance";
    game().addingNewEnemy = true;
    Quiet();
    game().doubleSpawn = 0;
    game().higherLevel = 0;
    game().newOne_currectSpawnLevel = 99;
    ClearRecords();
  }

  // The player takes the auto boost from its window.
  void TakeTheBoost() {
    Ui::inst->AddDrop("auto");
    game().dropItemTik = 1e6f;  // granting a boost schedules the next random drop
  }

  void Wait(double seconds) { Step(int(seconds * kFramesPerSecond + 0.5)); }

  int MutantsOnField() {
    int n = 0;
    for (const auto& row : game().gameField)
      for (const auto& slot : row) n += slot.stat > 0 ? 1 : 0;
    return n;
  }

  // What the field is worth in level-1 mutants: a merge keeps it, a spawn adds one.
  int LevelOneWorth() {
    int worth = 0;
    for (const auto& row : game().gameField)
      for (const auto& slot : row)
        if (slot.stat > 0) worth += 1 << (slot.stat - 1);
    return worth;
  }

  // The player puts a finger on the slot's mutant and keeps it there (no further touches).
  void Hold(Vec2Int slot) {
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition(slot), TouchPhase::Began}});
    Step();
    ASSERT_TRUE(game().dragging);
  }
  // ... and lifts it where it was: the mutant jumps back to its own slot.
  void Release(Vec2Int slot) {
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition(slot), TouchPhase::Ended}});
    Step();
    ASSERT_FALSE(game().dragging);
  }
};

TEST_F(AutoMergeTest, AFortySecondBoostSpawnsDoublesAndMergesThenPlayIsPlainAgain) {
  game().spawnTime = 7;
  game().tik = 0;
  TakeTheBoost();
  ASSERT_TRUE(game().boost_auto);
  Wait(44);
  EXPECT_TRUE(game().boost_auto);
  // Six spawn times in 44 s, each of two mutants; the merges took the field down as they came.
  EXPECT_EQ(Played("spawn"), 12);
  EXPECT_EQ(LevelOneWorth(), 12);
  EXPECT_GE(Played("merge"), 8);
  EXPECT_EQ(Played("merge"), 12 - MutantsOnField()) << "every merge makes two mutants one";
  Wait(2);
  EXPECT_FALSE(game().boost_auto) << "the boost lasts 45 s";

  // Afterwards: a pair stays a pair, and a spawn is one mutant.
  ClearField();
  Put(0, 0, 1);
  Put(0, 1, 1);
  game().tik = 0;
  ClearRecords();
  Wait(15);
  EXPECT_EQ(Played("spawn"), 2);
  EXPECT_EQ(Played("merge"), 0);
  EXPECT_EQ(MutantsOnField(), 4);
}

TEST_F(AutoMergeTest, EverySpawnIsDoubleWhereThereIsRoomAndTheRandomValuesStayInStep) {
  struct Case {
    int freeSlots;
    float doubleDraw;  // the double-spawn chance's value; doubleSpawn is 0.5
    int spawned;
  } cases[] = {{20, 0.9f, 2}, {20, 0.1f, 2}, {1, 0.9f, 1}, {0, 0.9f, 0}};
  for (const auto& c : cases) {
    ClearField();
    for (int i = 0; i < 20 - c.freeSlots; ++i) Put(4 - i / 4, 3 - i % 4, 50 + i);  // no pairs
    game().ActivateBoost(true, "auto");
    game().doubleSpawn = 0.5f;
    game().tik = game().spawnTime = 8;  // the next frame spawns
    // Each spawn draws its level, and its attack timer when it lands; the double-spawn chance is
    // drawn between the two.
    auto& random = Script();
    random.PushValue(0.5f);
    if (c.spawned >= 1) random.PushValue(0.5f);
    random.PushValue(c.doubleDraw);
    random.PushValue(0.5f);
    if (c.spawned == 2) random.PushValue(0.5f);
    random.PushValue(0.99f);  // no chest
    const int before = MutantsOnField();
    Step();
    EXPECT_EQ(MutantsOnField(), before + c.spawned) << c.freeSlots << " free";
    EXPECT_EQ(random.Remaining(), 0) << c.freeSlots << " free";
    if (c.spawned == 2) {
      EXPECT_EQ(Slot(0, 1).stat, 1) << "the second goes to the next free slot";
    }
    game().ActivateBoost(false, "");
  }
}

TEST_F(AutoMergeTest, TheLowestPairIsCarriedOntoItsPartnerAndMergesAsADropWould) {
  // Levels 4 and 6 have pairs; the level-4 pair goes first, the later one onto the earlier one.
  Put(0, 3, 6);
  Put(1, 0, 4);
  Put(2, 2, 6);
  Put(3, 2, 4);
  game().newOne_currectSpawnLevel = 4;  // after the puts, which raise it to the levels they show
  const ObjectRef mover = Slot(3, 2).obj;
  TakeTheBoost();
  const int saves = Saves();
  Wait(1.5);
  EXPECT_EQ(Played("merge"), 0) << "the first merge waits a full interval";
  Wait(0.2);
  // Under way: on top, in the carried pose, half way between the two slots, not to be picked up.
  const Vec2 from = game().ReturnPositionWithOffset(3, 2), to = game().ReturnPositionWithOffset(1, 0);
  const Vec3 at = mover.Position();
  EXPECT_LT(at.x, from.x - 0.2f);
  EXPECT_GT(at.x, to.x + 0.2f);
  EXPECT_GT(at.y, from.y + 0.2f);
  EXPECT_LT(at.y, to.y - 0.2f);
  EXPECT_EQ(Mutant(3, 2)->DrawOrder(), 9999);
  EXPECT_FALSE(Mutant(3, 2)->touchable);
  Wait(0.3);
  EXPECT_EQ(Stats()[1][0], 5);
  EXPECT_EQ(Stats()[3][2], 0);
  EXPECT_EQ(Stats()[0][3], 6);
  EXPECT_EQ(Stats()[2][2], 6);
  EXPECT_FALSE(mover.ActiveSelf());
  // The merge of a drop: a new level is logged, presented and rewarded, the chime plays, the
  // field is saved; the presentation holds the boost with the time it has left.
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"level_up level=5"});
  EXPECT_TRUE(Ui::inst->newMutantPresentation.ActiveSelf());
  EXPECT_EQ(Played("merge"), 1);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_FALSE(game().boost_auto);
  EXPECT_EQ(game().savedBoost, "auto");
  Wait(5);
  EXPECT_EQ(Stats()[2][2], 6) << "no merge while the presentation holds the boost";

  // Closed, the boost goes on and merges the next pair.
  game().EndPresentation();
  EXPECT_TRUE(game().boost_auto);
  Wait(2);
  EXPECT_EQ(Stats()[0][3], 7);
  EXPECT_EQ(Stats()[2][2], 0);
}

TEST_F(AutoMergeTest, AHeldMutantIsNeverMergedAndNothingMergesUnderTheFinger) {
  struct Case {
    const char* what;
    double holdAfter;  // seconds after the boost starts
    Vec2Int held;
  } cases[] = {
      {"one of the pair, held before the merge is due", 0, {4, 3}},
      {"the partner, picked up while the other is carried to it", 1.6, {0, 0}},
  };
  for (const auto& c : cases) {
    ClearField();
    Put(0, 0, 3);
    Put(4, 3, 3);
    Put(2, 0, 5);
    Put(2, 1, 5);
    ClearRecords();
    TakeTheBoost();
    Wait(c.holdAfter);
    Hold(c.held);
    Wait(6);
    EXPECT_EQ(Played("merge"), 0) << c.what;
    EXPECT_EQ(Stats()[0][0], 3) << c.what;
    EXPECT_EQ(Stats()[4][3], 3) << c.what;
    EXPECT_EQ(Stats()[2][0], 5) << c.what;
    // A carry that was under way went back, and its mutant can be picked up again.
    const Vec2 standing = game().ReturnPositionWithOffset(4, 3);
    EXPECT_NEAR(Slot(4, 3).obj.Position().x, standing.x, 1e-4) << c.what;
    EXPECT_NEAR(Slot(4, 3).obj.Position().y, standing.y, 1e-4) << c.what;
    EXPECT_TRUE(Mutant(4, 3)->touchable) << c.what;
    Release(c.held);
    Wait(2);
    EXPECT_EQ(Stats()[0][0], 4) << c.what << ": merges go on once the finger is lifted";
    Ui::inst->CooldownEnded(false);
  }
}

TEST_F(AutoMergeTest, NoAutoMergeWhereAPlayerCouldNotMerge) {
  struct Case {
    const char* what;
    std::function<void()> hold, lift;
  };
  const Case cases[] = {
      {"the tutorial", [this] { game().tutorial = true; }, [this] { game().tutorial = false; }},
      {"a window that pauses play", [] { Ui::inst->ShowScreen("upgrades"); },
       [] { Ui::inst->CloseWindow("upgrades"); }},
      {"the bestiary", [this] { game().ShowMutantPresentation(); }, [this] { game().EndPresentation(); }},
      {"a stunned mutant", [this] { Mutant(1, 1)->Stun(true); }, [this] { Mutant(1, 1)->Stun(false); }},
  };
  for (const Case& c : cases) {
    ClearField();
    Put(1, 1, 2);
    Put(3, 3, 2);
    ClearRecords();
    TakeTheBoost();
    c.hold();
    Wait(6);
    EXPECT_EQ(Played("merge"), 0) << c.what;
    EXPECT_EQ(Stats()[1][1], 2) << c.what;
    EXPECT_EQ(Stats()[3][3], 2) << c.what;
    c.lift();
    Wait(2);
    EXPECT_EQ(Stats()[1][1], 3) << c.what << ": merges once it is over";
    Ui::inst->CooldownEnded(false);
  }
}

}  // namespace
}  // namespace vx::testing

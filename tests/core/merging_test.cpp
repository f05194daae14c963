#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

class MergingTest : public GameTest {
 protected:
  // The games service's identifiers reported since the last call, each with 100 % (else marked).
  std::vector<std::string> NewReports() {
    const std::vector<AchievementReport>& all = session->Backend().games.Reports();
    std::vector<std::string> ids;
    for (std::size_t i = seenReports_; i < all.size(); ++i)
      ids.push_back(all[i].percent == 100 ? all[i].id : all[i].id + " at " + std::to_string(all[i].percent));
    // Moves the mark to the end of the list, so a second call without new reports returns nothing.
    // This relies on the backend's list growing and not being emptied during a test.
    seenReports_ = all.size();
    return ids;
  }
  // Looks the identifier up in the game's own table, so tests can name achievements by key.
  // GameManager::inst must already be set.
  static std::string IdOf(const char* key) { return GameManager::inst->achievementIds.ForKey(key); }

 private:
  std::size_t seenReports_ = 0;
};

// Holds the mutant of `from` at world point p and lets go there, as a drag would.
bool DropAt(Game& game, Vec2Int from, Vec2 p) {
  // CheckObject judges the drop by where the object stands, so moving it is enough and no touch is
  // needed. In these tests the result is true for a move to an empty slot, while merges, swaps and
  // jumps back give false.
  game.gameField[from.x][from.y].obj.SetPosition({p.x, p.y, 0});
  return game.CheckObject(from);
}

// With b = 2 a slot's window reaches one unit to either side of the tile centre and, shifted down
// by 0.5, from 1.5 below to 0.5 above it. For the probe slot that is y from -6.5 to -4.5. A drop
// one unit above the centre, at y = -4, therefore lands in row 1, whose window spans -4.5 to -2.5.
// Points exactly on an edge belong to neither neighbour, so the mutant jumps back.
TEST_F(MergingTest, TheDropWindowIsShiftedAQuarterBlockDown) {
  // Origin (4, 0); the probe slot is (2, 1) with tile centre y = -5 and standing y = -5.5; b = 2.
  const Vec2 tile = game().ReturnPosition(2, 1);
  struct Case {
    const char* what;
    Vec2 offset;  // from the tile centre
    Vec2Int landsOn;  // (0, -1): jumps back
  } cases[] = {
      {"centre", {0, 0}, {2, 1}},
      {"half a block below the tile centre", {0, -0.999f}, {2, 1}},
      {"on the lower edge of the window", {0, -1.5f}, {0, -1}},
      {"exactly half a block above", {0, 1}, {1, 1}},
      {"on the left edge", {-1, 0}, {0, -1}},
      {"just inside the right edge", {0.999f, 0}, {2, 1}},
      {"outside the field", {0, 20}, {0, -1}},
  };
  for (const auto& c : cases) {
    ClearField();
    Put(4, 0, 3);
    const bool moved = DropAt(game(), {4, 0}, tile + c.offset);
    if (c.landsOn == kNoSelection) {
      EXPECT_FALSE(moved) << c.what;
      EXPECT_EQ(Slot(4, 0).stat, 3) << c.what;
    } else {
      EXPECT_TRUE(moved) << c.what;
      EXPECT_EQ(Slot(c.landsOn.x, c.landsOn.y).stat, 3) << c.what;
      EXPECT_EQ(Slot(4, 0).stat, 0) << c.what;
      EXPECT_FALSE(Slot(4, 0).obj.Alive()) << c.what;
    }
  }
}

TEST_F(MergingTest, TwoLevelFourMutantsMergeIntoANewBestFive) {
  ClearField();
  game().newOne_currectSpawnLevel = 4;
  Put(1, 0, 4);
  Put(3, 2, 4);
  const ObjectRef dragged = Slot(1, 0).obj, stayed = Slot(3, 2).obj;
  auto& random = Script();
  random.PushValue(0.5f);  // the merged mutant's attack timer: 1 + 2 * 0.5
  random.PushValue(0.5f);  // attack timer drawn by Init (overwritten)
  random.PushValue(0.99f);  // no key
  Ui::inst->AddNewOnBestiary(false);
  Ui::inst->spawnUi.SetActive(false);
  const std::int64_t keys = game().keys;
  ClearRecords();
  const int saves = Saves();
  EXPECT_FALSE(DropAt(game(), {1, 0}, game().ReturnPositionWithOffset(3, 2)));
  EXPECT_EQ(Slot(3, 2).stat, 5);
  EXPECT_EQ(Slot(1, 0).stat, 0);
  EXPECT_FALSE(Slot(1, 0).obj.Alive());
  EXPECT_FALSE(dragged.ActiveSelf());
  EXPECT_FALSE(stayed.ActiveSelf());
  ASSERT_NE(Mutant(3, 2), nullptr);
  EXPECT_EQ(Mutant(3, 2)->lvl, 5);
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"level_up level=5"});
  EXPECT_EQ(Saves(), saves + 1);
  // The new mutant is presented (its panel's click and fanfare) before the merge sound.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "openChestFinal", "merge"}));
  EXPECT_TRUE(Ui::inst->newMutantPresentation.ActiveSelf());
  ASSERT_NE(game().presentationObj.GetComponent<CharController>(), nullptr);
  EXPECT_EQ(game().presentationObj.GetComponent<CharController>()->lvl, 5);
  EXPECT_EQ(NewReports(), std::vector<std::string>{IdOf("achievementMergeLevel5Mutant")});
  EXPECT_TRUE(Ui::inst->allMobsBtnNewOne.ActiveSelf());  // the bestiary marks the new mutant
  EXPECT_FALSE(Ui::inst->spawnUi.ActiveSelf());          // hidden with the HUD while the presentation is open
  EXPECT_EQ(game().keys, keys);
  EXPECT_EQ(random.Remaining(), 0);
  // The same merge again is no longer new.
  game().EndPresentation();
  EXPECT_TRUE(Ui::inst->spawnUi.ActiveSelf());  // the merge freed a slot for spawns
  Put(0, 0, 4);
  Put(0, 1, 4);
  ClearRecords();
  DropAt(game(), {0, 0}, game().ReturnPositionWithOffset(0, 1));
  EXPECT_TRUE(NewReports().empty());
  EXPECT_FALSE(Ui::inst->newMutantPresentation.ActiveSelf());
  EXPECT_FALSE(game().presentationObj.Alive());
}

TEST_F(MergingTest, AchievementsAtLevelsFiveTenAndThirty) {
  struct Case {
    // The level of the two mutants put down, one below the level reached: two of level 4 give
    // level 5.
    int level;
    const char* achievement;  // null: none
  } cases[] = {{4, "achievementMergeLevel5Mutant"}, {9, "achievementMergeLevel10Mutant"},
               {29, "achievementMergeLevel30Mutant"}, {6, nullptr}, {30, nullptr}};
  for (const auto& c : cases) {
    ClearField();
    // Keeps the result a new best in each case. Without it the merge to 7 would follow a best
    // level of 30, and a missing report would say nothing about level 7 itself.
    game().newOne_currectSpawnLevel = c.level;
    Put(2, 0, c.level);
    Put(2, 1, c.level);
    // Drains earlier reports so that the next call returns just those of this merge.
    NewReports();
    DropAt(game(), {2, 0}, game().ReturnPositionWithOffset(2, 1));
    EXPECT_EQ(Slot(2, 1).stat, c.level + 1);
    const auto unlocked = NewReports();
    if (c.achievement) EXPECT_EQ(unlocked, std::vector<std::string>{IdOf(c.achievement)}) << c.level;
    else EXPECT_TRUE(unlocked.empty()) << c.level;
  }
}

TEST_F(MergingTest, MergesHaveNoLevelCapAndKeysDropByChance) {
  ClearField();
  // With the best level at 99 the merge to 58 is not a new best, which leaves the level and the
  // keys to be tested.
  game().newOne_currectSpawnLevel = 99;
  Put(0, 0, 57);
  Put(0, 1, 57);
  // The key pickups shown: the active clones of the key template.
  auto keysShown = [&] {
    std::vector<ObjectRef> shown;
    // The lookup may hold no pool for the key template yet; the list of pickups is then empty.
    const auto pool = PoolManager::Instance()->prefabLookup.find(game().keysObj);
    if (pool != PoolManager::Instance()->prefabLookup.end())
      for (const ObjectRef& k : pool->second->Items())
        if (k.ActiveSelf()) shown.push_back(k);
    return shown;
  };
  // Must hold beforehand, or the single pickup counted later might not stem from this merge.
  ASSERT_TRUE(keysShown().empty());
  const std::int64_t keys = game().keys;
  auto& random = Script();
  random.PushValue(0);    // Init's attack timer
  random.PushValue(0);    // merged attack timer
  random.PushValue(0.12f);  // below the 13 % key chance
  DropAt(game(), {0, 0}, game().ReturnPositionWithOffset(0, 1));
  EXPECT_EQ(Slot(0, 1).stat, 58);
  EXPECT_EQ(Mutant(0, 1)->lvl, 58);
  // Two keys, shown by one pickup where the merge happened.
  EXPECT_EQ(game().keys, keys + 2);
  const std::vector<ObjectRef> shown = keysShown();
  ASSERT_EQ(shown.size(), 1u);
  // The pickup belongs on the tile centre, not at the standing position that served as the drop
  // point.
  const Vec2 centre = game().ReturnPosition(0, 1);
  EXPECT_EQ(shown[0].Position(), (Vec3{centre.x, centre.y, 0}));
}

TEST_F(MergingTest, SwappingExchangesLevelsWithFreshMutants) {
  ClearField();
  Put(1, 1, 3);
  Put(2, 2, 7);
  ClearRecords();
  const int saves = Saves();
  EXPECT_FALSE(DropAt(game(), {1, 1}, game().ReturnPositionWithOffset(2, 2)));
  EXPECT_EQ(Slot(2, 2).stat, 3);
  EXPECT_EQ(Slot(1, 1).stat, 7);
  EXPECT_EQ(Mutant(2, 2)->lvl, 3);
  EXPECT_EQ(Mutant(1, 1)->lvl, 7);
  EXPECT_EQ(Mutant(1, 1)->nowPosition, (Vec2Int{1, 1}));
  // Both pop in afresh (the pools may hand back the same objects).
  for (Vec2Int slot : {Vec2Int{1, 1}, Vec2Int{2, 2}})
    EXPECT_NEAR(Slot(slot.x, slot.y).obj.LocalScale().x, game().savedScale * 0.0285f, 1e-5);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(MergingTest, ADroppedItemOrTheOwnSlotLeavesTheFieldUnchanged) {
  ClearField();
  Put(0, 0, 2);
  Slot(0, 1).stat = -1;
  ClearRecords();
  const int saves = Saves();
  EXPECT_FALSE(DropAt(game(), {0, 0}, game().ReturnPositionWithOffset(0, 1)));
  EXPECT_FALSE(DropAt(game(), {0, 0}, game().ReturnPositionWithOffset(0, 0)));
  EXPECT_EQ(Slot(0, 0).stat, 2);
  EXPECT_EQ(Slot(0, 1).stat, -1);
  EXPECT_EQ(Saves(), saves);
}

TEST_F(MergingTest, HighlightsShowTheDraggedLevelGroup) {
  ClearField();
  Put(0, 0, 2);
  Put(1, 1, 2);
  Put(2, 2, 3);
  // The slot passed in gives the level to look for and stays unlit itself.
  game().SelectPlacesOfLevel({0, 0});
  auto lit = [&](int r, int c) {
    const PlaceObj* p = Slot(r, c).placeObj.GetComponent<PlaceObj>();
    return p->sr->color == p->selectedCol;
  };
  EXPECT_FALSE(lit(0, 0));
  EXPECT_TRUE(lit(1, 1));
  EXPECT_FALSE(lit(2, 2));
  // A mutant of the level spawned meanwhile lights up too.
  Slot(4, 3).stat = 2;
  // The selection made from (0, 0) is still active, so the new level-2 mutant's tile must light up
  // without another SelectPlacesOfLevel call.
  game().AddMonsterOnSlot({4, 3}, false);
  EXPECT_TRUE(lit(4, 3));
  game().SelectPlacesOfLevel();
  EXPECT_EQ(game().currentSelectingPos, kNoSelection);
  EXPECT_FALSE(lit(1, 1));
}

TEST_F(MergingTest, RealTouchesDragAndMerge) {
  // The top row holds four level-1 mutants: drag (0, 0) onto (0, 1). Level 2 is known already, so
  // no presentation of a new mutant holds the next drag up.
  game().newOne_currectSpawnLevel = 2;
  auto& input = session->Backend().input;
  input.Drag(session->SlotScreenPosition({0, 0}), session->SlotScreenPosition({0, 1}), 8);
  Step(10);
  EXPECT_EQ(Slot(0, 1).stat, 2);
  EXPECT_EQ(Slot(0, 0).stat, 0);
  EXPECT_FALSE(game().dragging);
  // A move to an empty slot glides the mutant there.
  input.Drag(session->SlotScreenPosition({0, 2}), session->SlotScreenPosition({3, 3}), 8);
  Step(10 + 9);
  EXPECT_EQ(Slot(3, 3).stat, 1);
  const Vec2 standing = game().ReturnPositionWithOffset(3, 3);
  EXPECT_NEAR(Slot(3, 3).obj.Position().x, standing.x, 1e-4);
  EXPECT_NEAR(Slot(3, 3).obj.Position().y, standing.y, 1e-4);
}

TEST_F(MergingTest, DraggedMutantDrawsOnTopAndReturnsToItsOrder) {
  ClearField();
  CharController* cc = Put(2, 3, 1);
  EXPECT_EQ(cc->sortingOrder, 6);
  // At rest both orders agree; while the mutant is held, DrawOrder gives 9999 instead.
  EXPECT_EQ(cc->DrawOrder(), 6);
  auto& input = session->Backend().input;
  input.QueueFrame({Touch{0, session->SlotScreenPosition({2, 3}), TouchPhase::Began}});
  Step();
  EXPECT_TRUE(game().dragging);
  EXPECT_EQ(cc->DrawOrder(), 9999);
  // Released where it was picked up, so the mutant keeps its slot and must get order 6 back.
  input.QueueFrame({Touch{0, session->SlotScreenPosition({2, 3}), TouchPhase::Ended}});
  Step();
  EXPECT_FALSE(game().dragging);
  EXPECT_EQ(cc->DrawOrder(), 6);
}

}  // namespace
}  // namespace vx::testing

// The level badge of the mutants on the field: the number it shows through spawns, merges, moves
// and swaps, how it goes along with a dragged mutant, and what it shows past the drawn roster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "core/level_badge.h"
#include "fixtures/game_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/widgets/text.h"

namespace vx::testing {
namespace {

// Runs on a real session: tests change the field through the game or by touches, step frames, then
// compare what the badges show with a table of five rows by four columns.
class LevelBadgeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Quiet();
    Step();
  }

  // The true also finds inactive badges. Readings() has to tell a hidden badge from a shown one,
  // and the presentation check below looks at one that is switched off.
  static LevelBadge* BadgeOf(ObjectRef mutant) { return mutant.GetComponentInChildren<LevelBadge>(true); }

  // What a player reads on every slot: the number of the badge shown there, "" for none; and every
  // badge shown anywhere must stand on a slot's mutant.
  std::vector<std::vector<std::string>> Readings() {
    std::vector<std::vector<std::string>> rows;
    int onSlots = 0;
    for (auto& row : game().gameField) {
      rows.emplace_back();
      for (auto& slot : row) {
        // A free slot holds no living object, so its badge stays null and it reads as "".
        const LevelBadge* badge = slot.obj.Alive() ? BadgeOf(slot.obj) : nullptr;
        const bool shown = badge && badge->GetGameObject().ActiveInHierarchy();
        rows.back().push_back(shown ? badge->number->text : "");
        onSlots += shown;
      }
    }
    // The second count walks the handed-out clones of every mutant template, not the slots. A
    // badge still showing on a clone that no slot holds makes this count larger than onSlots.
    int anywhere = 0;
    for (const ObjectRef& prefab : game().monsters)
      for (const ObjectRef& clone : HandedOut(prefab))
        if (const LevelBadge* badge = BadgeOf(clone); badge && badge->GetGameObject().ActiveInHierarchy()) ++anywhere;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(anywhere, onSlots) << "a badge is shown off the field's mutants";
    return rows;
  }

  // Queues one frame of input for finger 0 and runs it, so each phase of a drag gets a frame of
  // its own.
  void Touch(Vec2 at, TouchPhase phase) {
    session->Backend().input.QueueFrame({vx::Touch{0, at, phase}});
    Step();
  }
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(LevelBadgeTest, ShowsEachSlotsLevelThroughSpawnMergeMoveAndSwap) {
  game().currectSpawnLevel = 2;
  game().higherLevel = 0;
  game().AddMonsterOnFreeSlot();
  game().AddMonsterOnFreeSlot();
  Put(1, 0, 7);
  Put(1, 1, 30);
  Step(20);  // the pop-ins end
  EXPECT_EQ(Readings(),
            (Rows{{"2", "2", "", ""}, {"7", "30", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}}));

  // The drags run on one field, each starting from the table the previous one left, so their order
  // matters. Two 2s merge into a 3 at (0, 1), the 30 moves to (3, 2), then the 3 and the 7 change
  // places.
  struct Drag {
    const char* what;
    Vec2Int from, to;
    Rows after;
  } drags[] = {
      {"merge",
       {0, 0},
       {0, 1},
       {{"", "3", "", ""}, {"7", "30", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}}},
      {"move",
       {1, 1},
       {3, 2},
       {{"", "3", "", ""}, {"7", "", "", ""}, {"", "", "", ""}, {"", "", "30", ""}, {"", "", "", ""}}},
      {"swap",
       {0, 1},
       {1, 0},
       {{"", "7", "", ""}, {"3", "", "", ""}, {"", "", "", ""}, {"", "", "30", ""}, {"", "", "", ""}}},
  };
  for (const auto& s : drags) {
    Touch(session->SlotScreenPosition(s.from), TouchPhase::Began);
    Touch(session->SlotScreenPosition(s.to), TouchPhase::Moved);
    Touch(session->SlotScreenPosition(s.to), TouchPhase::Ended);
    Step(20);
    EXPECT_EQ(Readings(), s.after) << s.what;
  }
}

TEST_F(LevelBadgeTest, FollowsADraggedMutantOnTopOfTheOthersAndKeepsOneSizeOnEveryLevel) {
  // Level 4 is drawn at 0.8 and level 6 at full size, so a badge that simply took on its mutant's
  // scale would differ between the two.
  CharController* small = Put(2, 1, 4);  // drawn at 0.8 of full size
  CharController* full = Put(2, 2, 6);
  const ObjectRef held = small->GetGameObject();
  const ObjectRef badge = BadgeOf(held)->GetGameObject();
  const Vec3 restOffset = badge.Position() - held.Position();
  // LossyScale is the size in the world. To match, the badge under the 0.8 mutant needs a local
  // scale 1.25 times as large.
  EXPECT_NEAR(badge.LossyScale().x, BadgeOf(full->GetGameObject())->GetGameObject().LossyScale().x, 1e-5f);
  EXPECT_NEAR(restOffset.x,
              (BadgeOf(full->GetGameObject())->GetGameObject().Position() - full->GetGameObject().Position()).x, 1e-5f)
      << "every badge sits at the same point of its tile";

  Touch(session->SlotScreenPosition({2, 1}), TouchPhase::Began);
  // No Ended follows yet, so the checks below see the mutant while it is still held.
  Touch(session->SlotScreenPosition({0, 3}), TouchPhase::Moved);
  ASSERT_TRUE(game().dragging);
  // y falls from row to row: with blocks of 2, row 2 is centred at -5 and row 1 at -3, so a y
  // above row 1's centre means the mutant has really left its slot.
  EXPECT_GT(held.Position().y, game().ReturnPosition(1, 3).y) << "the mutant is carried away";
  const Vec3 offset = badge.Position() - held.Position();
  EXPECT_NEAR(offset.x, restOffset.x, 1e-4f);
  EXPECT_NEAR(offset.y, restOffset.y, 1e-4f);
  // The badge sorts with its mutant, which is drawn over everything on the field while held.
  EXPECT_EQ(held.GetComponent<SortingGroup>()->sortingOrder, 9999);
  Touch(session->SlotScreenPosition({0, 3}), TouchPhase::Ended);
  Step(20);
  // A move to a free slot keeps the same object, unlike a merge or swap.
  EXPECT_EQ(Slot(0, 3).obj, held);
  EXPECT_EQ(held.GetComponent<SortingGroup>()->sortingOrder, 0);
  EXPECT_EQ(Readings()[0][3], "4");
}

TEST_F(LevelBadgeTest, PastTheRosterTheHaloTellsTheRoundAndTheNumberStillReads) {
  const int roster = int(game().monsters.size());
  // Levels are taken from the roster's size, so the cases follow when mutants are added. With a
  // roster of 30 they would be 30 (last without halo), 31 (second round) and 61 (third round).
  struct Case {
    int level;
    bool halo;
  } cases[] = {{1, false}, {roster, false}, {roster + 1, true}, {2 * roster + 1, true}, {123, true}};
  // Filled by the roster + 1 case, which must therefore stay ahead of the 2 * roster + 1 case that
  // compares with it.
  Color firstRound;
  for (const auto& c : cases) {
    const LevelBadge* badge = BadgeOf(Put(3, 1, c.level)->GetGameObject());
    EXPECT_EQ(badge->number->text, std::to_string(c.level));
    EXPECT_EQ(badge->Level(), c.level);
    EXPECT_EQ(badge->halo->enabled, c.halo) << c.level;
    if (c.level == roster + 1) firstRound = badge->halo->color;
    if (c.level == 2 * roster + 1) {
      EXPECT_FALSE(badge->halo->color == firstRound) << "each round its own colour";
    }
  }
  // A presented creature is the template's clone: no badge, no halo.
  game().ShowMutantPresentation(false, 3);
  // ActiveSelf reads the badge's own switch, so a hidden parent cannot make this pass.
  EXPECT_FALSE(BadgeOf(game().presentationObj)->GetGameObject().ActiveSelf());
  EXPECT_FALSE(BadgeOf(game().presentationObj)->halo->enabled);
}

}  // namespace
}  // namespace vx::testing

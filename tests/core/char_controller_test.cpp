/*
 * Checks a mutant's controller, covering its poses, its stun, its set-up on a slot and its way
 * back there, together with the tiles underneath. Most tests begin with Creature, which leaves one
 * resting mutant on an empty field, and then step whole frames and read the sequence being played.
 * Where timing counts, GiveHalfSecondAttack must follow Creature, because it replaces the clip of
 * that mutant. Stuns are judged by what the field shows, through StunnedSlots, as well as by the
 * controller's own flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace vx::testing {
namespace {

class CharControllerTest : public GameTest {
 protected:
  // A mutant on an otherwise empty field, resting; attacks are put off for good, so it never
  // attacks by itself once the enemy has entered.
  CharController* Creature(int r, int c) {
    // Clearing the field first removes whatever earlier loop rounds left there. The records are
    // cleared last, so that a test can demand that nothing at all was recorded by its own calls.
    ClearField();
    game().attackSpeed = 1e9f;
    CharController* cc = Put(r, c, 1);
    cc->PlayAnim("stay");
    ClearRecords();
    return cc;
  }
  // Gives the creature a clip whose attack is 6 frames at 12 fps: 0.5 s, 30 frames of play.
  static void GiveHalfSecondAttack(CharController* cc) {
    auto clip = std::make_shared<AnimationClip>();
    // The frames are null sprite pointers: only their number and the rate matter for timing. The
    // attack gets 6 frames at 12 per second, the other sequences 4.
    for (const char* name : {"stay", "attack", "carry", "idle", "win"})
      clip->sequences.push_back({name, std::vector<const Sprite*>(name == std::string("attack") ? 6 : 4), 12, true});
    cc->animClip->clip = clip;
    cc->animClip->SetSequence("stay");
  }
  static std::string Sequence(const CharController* cc) { return cc->animClip->CurrentSequence(); }
  // The slots that show a stun: a marker stands over the slot and its tile has the stun colour.
  std::vector<Vec2Int> StunnedSlots() {
    // Walks the whole field, not just the expected slot, so a stun shown in the wrong place is
    // found too. The result is in row order.
    std::vector<Vec2Int> shown;
    for (int r = 0; r < int(game().gameField.size()); ++r)
      for (int c = 0; c < int(game().gameField[r].size()); ++c) {
        const PlaceObj* tile = Slot(r, c).placeObj.GetComponent<PlaceObj>();
        // Compares colours exactly, so a tile counts as stunned only while its sprite has
        // precisely its own stunCol.
        const bool tinted = tile->sr->color == tile->stunCol;
        EXPECT_EQ(Slot(r, c).stunObj.Alive(), tinted) << "marker and tile disagree on (" << r << ", " << c << ")";
        if (tinted) shown.push_back({r, c});
      }
    return shown;
  }
};

TEST_F(CharControllerTest, PosesMapOntoTheCreaturesSequences) {
  struct Case {
    const char* requested;
    const char* played;
  } cases[] = {{"attack", "attack"}, {"take", "carry"}, {"stun", "idle"}, {"die", "win"},
               {"win", "win"},       {"stay", "stay"},  {"", "stay"},      {"jump", "stay"}};
  CharController* cc = Creature(1, 1);  // the real mutant's clip
  for (const auto& c : cases) {
    // The starting pose must differ from the expected one, or a request that did nothing would
    // pass. The die request plays win, so rows that expect win start from stay instead.
    cc->PlayAnim(std::string(c.played) == "win" ? "stay" : "die");  // start from another pose
    cc->PlayAnim(c.requested);
    EXPECT_EQ(Sequence(cc), c.played) << '"' << c.requested << '"';
  }
}

TEST_F(CharControllerTest, ASecondAttackPostponesTheReturnToStay) {
  CharController* cc = Creature(2, 3);
  GiveHalfSecondAttack(cc);
  cc->PlayAnim("attack");
  // The first attack would return to stay at frame 30. The second, asked for at frame 10, moves
  // that to frame 40: after 10 + 29 = 39 frames the attack still runs, and the next step ends it.
  Step(10);
  cc->PlayAnim("attack");
  Step(29);  // the first request's return would have come 9 frames ago
  EXPECT_EQ(Sequence(cc), "attack");
  Step();
  EXPECT_EQ(Sequence(cc), "stay");
  EXPECT_FALSE(engine().Tweens().IsPending(cc->playAnimTween));
}

TEST_F(CharControllerTest, APoseDuringAnAttackIsKept) {
  struct Case {
    const char* requested;
    const char* played;
  } cases[] = {{"stun", "idle"}, {"take", "carry"}, {"win", "win"}};
  for (const auto& c : cases) {
    CharController* cc = Creature(2, 3);
    GiveHalfSecondAttack(cc);
    cc->PlayAnim("attack");
    Step(5);
    cc->PlayAnim(c.requested);
    // Runs to frame 65, well past frame 30 where the attack's return to stay was due, so a return
    // left pending would overwrite the new pose.
    Step(60);
    EXPECT_EQ(Sequence(cc), c.played) << c.requested;
  }
}

TEST_F(CharControllerTest, StunDuringAnAttackStaysIdle) {
  CharController* cc = Creature(2, 3);
  GiveHalfSecondAttack(cc);
  cc->PlayAnim("attack");
  Step(5);
  cc->Stun(true);
  Step(60);
  EXPECT_EQ(Sequence(cc), "idle");
  EXPECT_TRUE(cc->isStun);
  EXPECT_EQ(StunnedSlots(), std::vector<Vec2Int>{(Vec2Int{2, 3})});
}

TEST_F(CharControllerTest, InitTakesTheSlotTheDrawOrderAndARandomAttackTimer) {
  struct Case {
    Vec2Int slot;
    int order;     // row x column
    float random;  // drawn for the attack timer in [0, 3]
    float attackTik;
  } cases[] = {{{2, 3}, 6, 0.5f, 1.5f}, {{0, 3}, 0, 1, 3}, {{4, 0}, 0, 0, 0}, {{4, 3}, 12, 0.25f, 0.75f},
               {{1, 1}, 1, 0.1f, 0.3f}};
  for (const auto& c : cases) {
    CharController* cc = Creature(c.slot.x, c.slot.y);
    // Set to the opposite of what Init must leave, so the later check cannot pass by accident.
    cc->touchable = false;
    // Script installs a fresh random source, and this is done after Creature so that placing the
    // mutant cannot use up the value. The timer is three times the draw: 0.25 gives 0.75.
    Script().PushValue(c.random);
    cc->Init(c.slot);
    EXPECT_EQ(cc->nowPosition, c.slot);
    EXPECT_EQ(cc->sortingOrder, c.order) << c.slot.x << "," << c.slot.y;
    EXPECT_EQ(cc->DrawOrder(), c.order) << c.slot.x << "," << c.slot.y;
    EXPECT_TRUE(cc->touchable);
    EXPECT_FLOAT_EQ(cc->attackTik, c.attackTik) << c.random;
    EXPECT_EQ(cc->game, &game());
  }
}

TEST_F(CharControllerTest, StunIsIdempotentBothWays) {
  CharController* cc = Creature(3, 1);
  cc->Stun(false);  // not stunned: nothing to wake
  EXPECT_TRUE(Recorded().empty());
  EXPECT_TRUE(StunnedSlots().empty());
  cc->Stun(true);
  // Kept to show that a second Stun(true) leaves the same marker in place, and that waking
  // destroys it.
  const ObjectRef marker = Slot(3, 1).stunObj;
  cc->Stun(true);
  EXPECT_TRUE(cc->isStun);
  EXPECT_EQ(Sequence(cc), "idle");
  EXPECT_EQ(StunnedSlots(), std::vector<Vec2Int>{(Vec2Int{3, 1})});
  EXPECT_EQ(Slot(3, 1).stunObj, marker);  // shown once, not shown again
  cc->Stun(false);
  cc->Stun(false);
  EXPECT_FALSE(cc->isStun);
  EXPECT_EQ(Sequence(cc), "stay");
  EXPECT_TRUE(StunnedSlots().empty());
  EXPECT_FALSE(marker.Alive());
}

TEST_F(CharControllerTest, ReturningToTheSlotGlidesOrJumps) {
  struct Case {
    bool withTween;
    int frames;  // until it stands on its slot: 0.15 s is 9 frames
  } cases[] = {{true, 9}, {false, 0}};
  for (const auto& c : cases) {
    CharController* cc = Creature(2, 3);
    const Vec2 standing = game().ReturnPositionWithOffset(2, 3);
    const Vec3 target{standing.x, standing.y, 0};
    const ObjectRef self = cc->GetGameObject();
    // Position, draw order and pose are all moved away from their resting values, so the return
    // has to restore each of them. The draw order goes back to row times column, 2 * 3 = 6.
    self.SetPosition({target.x + 3, target.y - 2, 0});
    cc->SetDrawOrder(9999);
    cc->PlayAnim("take");
    cc->ReturnToStartPosition(c.withTween);
    EXPECT_EQ(Sequence(cc), "stay");
    EXPECT_EQ(cc->DrawOrder(), 6);
    if (c.frames > 0) {
      EXPECT_NE(self.Position(), target);
      // Stops one frame before the end, at frame 8 of 9, where the mutant must still be off its
      // slot. The ninth frame must land on the target exactly.
      Step(c.frames - 1);
      EXPECT_GT((self.Position() - target).Length(), 1e-3f);
      Step();
    }
    EXPECT_EQ(self.Position(), target) << c.withTween;
  }
}

TEST_F(CharControllerTest, TilesSwitchColoursAndFadeToWhite) {
  PlaceObj* tile = Slot(1, 1).placeObj.GetComponent<PlaceObj>();
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(tile->sr, nullptr);
  // The last colour is fully transparent black, which shows that a zero colour is still applied
  // and restored like any other. ToAlpha ignores col and draws white at the given alpha.
  for (const Color col : {Color{1, 0, 0, 1}, Color{0.2f, 0.3f, 0.4f, 0.5f}, Color{0, 0, 0, 0}}) {
    tile->col = col;
    tile->ToAlpha(0.24f);
    EXPECT_EQ(tile->sr->color, (Color{1, 1, 1, 0.24f}));
    tile->On();
    EXPECT_EQ(tile->sr->color, tile->selectedCol);
    tile->Off();
    EXPECT_EQ(tile->sr->color, col);
    tile->Stun(true);
    EXPECT_EQ(tile->sr->color, tile->stunCol);
    tile->Stun(false);
    EXPECT_EQ(tile->sr->color, col);
  }
}

TEST_F(CharControllerTest, ATileWithoutASpriteIgnoresColourChanges) {
  // This object has no sprite renderer, so sr stays null and each call has to return without
  // touching it.
  PlaceObj& bare = engine().GetScene().CreateObject("bare tile").AddComponent<PlaceObj>();
  bare.On();
  bare.Off();
  bare.Stun(true);
  bare.ToAlpha(0.5f);
  EXPECT_EQ(bare.sr, nullptr);
}

}  // namespace
}  // namespace vx::testing

/*
 * Plays boss fights in a booted game session, frame by frame, and checks state, sounds, analytics
 * and drawing. A fight runs from AddBoss through the intro, during which addingNewEnemy stays
 * true, to the countdown with its stuns. It then ends either in EnemyDie and the victory window or
 * in a taunt that brings regular enemies back. Tests set level, sub-level and upgrades before
 * AddBoss, because the boss is built from them. Random results are fixed by queueing draws in the
 * order the game takes them, and frame counts stand for time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/sound_manager.h"
#include "backends/headless/fake_services.h"
#include "content/enemies/boss_close_up.h"
#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/canvas.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

using Slots = std::vector<Vec2Int>;

// Gives each test a silent field and the helpers to fill it, start a fight and read back what the
// game did. Slots are addressed as (row, column), so the x of a Vec2Int is the row.
class BossTest : public GameTest {
 protected:
  // The base set-up has to come first, since Calm works on the running game.
  void SetUp() override {
    GameTest::SetUp();
    Calm();
  }

  // Nothing happens unless a test starts it: an empty field, no spawns, drops or bonus ticks, and
  // no enemy, so that the mutants never attack on their own.
  void Calm() {
    Quiet();
    engine().GetScene().Destroy(game().enemyInst);
    // With the enemy destroyed, this flag tells the game that one is still on its way. StartFight
    // later waits for it to drop.
    game().addingNewEnemy = true;
    game().isBoss = false;
    // Comes last, so that sounds caused by the set-up don't count in a test's totals.
    ClearRecords();
  }

  // A level-1 mutant, awake and resting, on every slot.
  void Fill() {
    // Rows run to fieldNoLenY and columns to fieldNoLenX, and the row is the first argument
    // throughout.
    for (int r = 0; r < game().fieldNoLenY; ++r)
      for (int c = 0; c < game().fieldNoLenX; ++c) {
        CharController* cc = Put(r, c, 1);
        cc->Stun(false);
        cc->PlayAnim("stay");
      }
  }

  // Runs frames until done() holds; the number of frames run, or -1 when maxFrames passed first.
  int StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each step, so one that already holds returns 0 without
    // running a frame.
    for (int f = 0; f < maxFrames; ++f) {
      if (done()) return f;
      Step();
    }
    // One more test after the last step: a condition met by exactly that frame returns maxFrames
    // and not -1.
    return done() ? maxFrames : -1;
  }

  // The boss of level L met at sub-level S, with its intro played until the fight is on.
  void StartFight(int L, int S) {
    // Both values must be in place before AddBoss, which derives the hit points from them.
    game().currectEnemyLevel = L;
    game().currectEnemySubLevel = S;
    game().AddBoss();
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(Boss()) << "no boss object for level " << L;
    // The intro takes about 90 + 78 + 60 = 228 frames, so 600 leaves ample room and still ends a
    // hung intro.
    ASSERT_GE(StepUntil([&] { return !game().addingNewEnemy; }, 600), 0) << "the intro never ended";
  }

  // Looked up afresh on each call, so after the fight it gives the component of whichever enemy
  // has taken the boss's place.
  CharController* Boss() { return game().enemyInst.GetComponent<CharController>(); }
  // The games service's identifiers of the keys.
  static std::vector<std::string> IdsOf(const std::vector<std::string>& keys) {
    // The tables of the tests hold keys while the service records its own identifiers, so keys are
    // translated before they are compared with Reported().
    std::vector<std::string> ids;
    for (const std::string& key : keys) ids.push_back(GameManager::inst->achievementIds.ForKey(key));
    return ids;
  }
  // The identifiers reported to the games service, in order, with their percent when not 100.
  std::vector<std::string> Reported() {
    // The added percent makes a partial report differ from the bare identifier, so it can't pass
    // for a full unlock.
    std::vector<std::string> ids;
    for (const AchievementReport& r : session->Backend().games.Reports())
      ids.push_back(r.percent == 100 ? r.id : r.id + " at " + std::to_string(r.percent));
    return ids;
  }
  ObjectRef CameraObject() { return game()._cam->GetGameObject(); }

  // The template the game clones for a field, made tiny here when the content lacks it.
  ObjectRef Template(ObjectRef& field, const std::string& name) {
    // The field is taken by reference and filled in, so the game itself clones the new template.
    // Call this before the action that clones it.
    if (!field.Alive()) field = engine().GetScene().CreateTemplate(name);
    return field;
  }

  // The live clones of a template under the game controller.
  std::vector<ObjectRef> ClonesOf(ObjectRef tmpl) {
    // Clones are told by name alone, and only among direct children, so two templates in one test
    // need different names.
    std::vector<ObjectRef> clones;
    const ObjectRef root = game().GetGameObject();
    for (int i = 0; i < root.ChildCount(); ++i)
      if (ObjectRef child = root.Child(i); child.Alive() && child.Name() == tmpl.Name()) clones.push_back(child);
    return clones;
  }

  // Sets the level directly, without a purchase. The id must belong to an existing upgrade,
  // because the result is used unchecked.
  void SetUpgradeLevel(const char* id, int level) { game().upgrades.ReturnUpgradeById(id)->level = level; }

  // The layer an object is drawn on: its sorting group's while the group is on, else its sprite's.
  static std::string LayerOf(ObjectRef obj) {
    if (auto* group = obj.GetComponent<SortingGroup>(); group && group->enabled) return group->sortingLayerName;
    auto* sr = obj.GetComponentInChildren<SpriteRenderer>(true);
    return sr ? sr->sortingLayerName : "";
  }

  // The list comes out row by row whatever order the stuns fell in, so expected lists must be
  // sorted that way, and a slot stunned twice appears once. A positive stat leaves out empty slots
  // (0) and dropped items (-1).
  Slots StunnedSlots() {
    Slots stunned;
    for (int r = 0; r < game().fieldNoLenY; ++r)
      for (int c = 0; c < game().fieldNoLenX; ++c)
        if (auto* cc = Mutant(r, c); cc && Slot(r, c).stat > 0 && cc->isStun) stunned.push_back({r, c});
    return stunned;
  }
};

// Compares axis by axis, so the tolerance bounds each coordinate and not the distance. Failures
// don't stop the test.
void ExpectVec3Near(Vec3 got, Vec3 want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// ---- creating the boss ---------------------------------------------------------------------------

TEST_F(BossTest, TheBossHitPointsFollowLevelSubLevelAndAttackPower) {
  // The two rows for level 1, sub-level 4 show the attack power's part: 507.15 - 423.15 = 84,
  // which is 0.2 x 420, where 420 is the second factor.
  struct Case {
    int level, subLevel, attackPowerLevel;  // attackPower level n is 5 (n - 1) %
    float hp;
  } cases[] = {
      {1, 4, 1, 423.15f},        // the first boss
      {2, 5, 1, 1309.75f},
      {1, 4, 3, 507.15f},        // 10 % attack power adds 0.2 to the first factor
      {8, 0, 1, 6.06f * 2550},    // L / 8 counts from level 8 on
      {24, 0, 1, 8.18f * 26550},
      {25, 0, 1, 8.1875f * 28900 * 1.1125f},  // the late-level factor starts at 25
  };
  // AddBoss is called again on top of the previous boss, without ending that fight; each call
  // replaces the enemy and computes new hit points.
  for (const auto& c : cases) {
    SetUpgradeLevel("attackPower", c.attackPowerLevel);
    game().currectEnemyLevel = c.level;
    game().currectEnemySubLevel = c.subLevel;
    game().AddBoss();
    // The tolerance scales with the value, because the hit points run from hundreds to hundreds of
    // thousands and a float keeps only about seven digits.
    EXPECT_NEAR(game().currectEnemyMaxHp, c.hp, c.hp * 1e-6f) << "L " << c.level << " S " << c.subLevel;
    EXPECT_EQ(game().currectEnemyHp, game().currectEnemyMaxHp);
  }
  EXPECT_EQ(Played("click"), 0) << "no tutorial bubble to remove";
}

TEST_F(BossTest, TheTutorialBossHasFixedHitPointsAndMovesTheTutorialOn) {
  // Same level and sub-level as the first row of the table above, which gives 423.15 outside the
  // tutorial; the flag alone makes it 365.
  game().tutorial = true;
  game().currectEnemyLevel = 1;
  game().currectEnemySubLevel = 4;
  game().currentTutorialObj = game().GetScene().CreateObject("bubble");
  game().AddBoss();
  EXPECT_EQ(game().currectEnemyMaxHp, 365);
  EXPECT_EQ(game().currectEnemyHp, 365);
  EXPECT_FALSE(game().currentTutorialObj.Alive()) << "the boss removes the tutorial's bubble";
}

TEST_F(BossTest, AddingTheBossStartsTheCountdownAndClearsTheField) {
  const ObjectRef oldEnemy = game().GetScene().Instantiate(game().enemies[0].boss, {}, {}, game().GetGameObject());
  game().enemyInst = oldEnemy;
  // Values that differ from the starting ones, so that the reset to 200 and 0 can be seen.
  game().bossTime = 7;
  game().bossTimeTik = 0.05f;
  // Two dropped items, one with its own removal still pending.
  bool removalRan = false;
  for (Vec2Int pos : {Vec2Int{1, 1}, Vec2Int{3, 2}}) {
    const ObjectRef obj = engine().GetScene().CreateObject("item", game().GetGameObject());
    auto& item = obj.AddComponent<DropItem>();
    item.pos = pos;
    // Due after 0.2 s, which is 12 frames. The 20 frames stepped at the end would run it if
    // clearing the field had left it pending.
    item.delaycall = engine().Tweens().DelayedCall(0.2, [&] { removalRan = true; });
    Slot(pos.x, pos.y).stat = -1;
    Slot(pos.x, pos.y).obj = obj;
  }
  // Clearing takes one draw for each of the two items. The first, 1.0, is overwritten by the
  // second, and 0.25 gives the 7.5 checked below.
  ScriptedRandom& random = Script();
  random.PushValue(1.0f);
  random.PushValue(0.25f);  // the last item's draw sets the retry time

  game().AddBoss();
  EXPECT_TRUE(game().isBoss);
  EXPECT_TRUE(game().addingNewEnemy);
  EXPECT_FALSE(oldEnemy.Alive());
  EXPECT_EQ(game().bossTime, 200);
  EXPECT_EQ(game().bossTimeTik, 0);
  EXPECT_EQ(game().dropItemTik, 7.5f);
  EXPECT_EQ(random.Remaining(), 0);
  for (Vec2Int pos : {Vec2Int{1, 1}, Vec2Int{3, 2}}) {
    EXPECT_EQ(Slot(pos.x, pos.y).stat, 0);
    EXPECT_FALSE(Slot(pos.x, pos.y).obj.Alive());
  }
  const float b = game().fieldBlockSize;
  const ObjectRef effect = game().bossFightEffectObj;
  ASSERT_TRUE(effect.Alive());
  EXPECT_EQ(effect.Parent(), game().GetGameObject());
  ExpectVec3Near(effect.Position(),
                 {game().fieldStartX + game().topLeftPosition.x + 2 * b,
                  game().fieldStartY + game().topLeftPosition.y - 0.5f * b, -100},
                 1e-4f, "fight effect");
  Step(20);
  EXPECT_FALSE(removalRan);
}

// ---- the intro -----------------------------------------------------------------------------------

TEST_F(BossTest, TheIntroPansOverTheBossTwiceThenReturnsTheCameraAndStartsTheFight) {
  // Follows the intro's timeline: a first sweep of 1.5 s (90 frames), a second of 1.3 s (78
  // frames), then 1 s (60 frames) in which the boss grows in. Each wait starts where the last one
  // ended, so the counts are lengths of phases, with two frames of slack.
  game().currectEnemyLevel = 1;
  game().currectEnemySubLevel = 4;
  game().AddBoss();
  const float s = game().savedScale;
  const Vec3 e = game().enemyPosition;
  const ObjectRef boss = game().enemyInst;
  ASSERT_TRUE(boss.Alive());
  ASSERT_TRUE(Boss());
  // Nothing has been stepped yet, so all checks up to the first wait describe what AddBoss does in
  // the call itself.
  EXPECT_FALSE(Boss()->touchable);
  ExpectVec3Near(e, game().basicEnemyPosition + Vec3{0, Boss()->moveY, 0}, 1e-5f, "rest point");

  // The first sweep, set up at once.
  const ObjectRef backdrop = game().bsBg;
  ASSERT_TRUE(backdrop.Alive());
  EXPECT_EQ(LayerOf(backdrop), "Presentation");
  EXPECT_EQ(game()._cam->orthographicSize, 4);
  ExpectVec3Near(CameraObject().Position(), {-1, 5, 0}, 1e-5f, "camera, first sweep");
  EXPECT_NEAR(CameraObject().EulerAngles().z, -20, 1e-3f);
  // A negative x scale mirrors the boss. The sign changes with each phase, which is how the wait
  // below recognises the second sweep.
  ExpectVec3Near(boss.LocalScale(), {-0.7f * s, 0.7f * s, 0}, 1e-5f, "boss scale, first sweep");
  ExpectVec3Near(boss.Position(), {e.x + 1, e.y + 1, 0}, 1e-5f, "boss, first sweep");
  EXPECT_EQ(LayerOf(boss), "Presentation");
  // The current music is forgotten at once, while the stop is only recorded when the fade is over;
  // hence the separate MusicStops check after the first sweep.
  EXPECT_EQ(GameManager::inst->soundManager->currentMusic, "") << "the music fades out";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"intro1"});

  // The second sweep begins when the first ends, after 1.5 s.
  const int second = StepUntil([&] { return boss.LocalScale().x > 0; }, 200);
  EXPECT_NEAR(second, 90, 2);
  EXPECT_EQ(MusicStops(), 1) << "faded out";
  ExpectVec3Near(boss.LocalScale(), {0.7f * s, 0.7f * s, 0}, 1e-5f, "boss scale, second sweep");
  EXPECT_NEAR(CameraObject().EulerAngles().z, 20, 1e-3f);
  EXPECT_EQ(Boss()->animClip->CurrentSequence(), "attack");

  // The landing after the second sweep of 1.3 s.
  const int landing = StepUntil([&] { return !backdrop.Alive(); }, 200);
  // The backdrop is destroyed at the landing, so its end serves as the marker.
  EXPECT_NEAR(landing, 78, 2);
  EXPECT_NEAR(CameraObject().EulerAngles().z, 0, 1e-3f);
  // Back among the enemies, above the field's tiles.
  EXPECT_EQ(LayerOf(boss), LayerOf(game().enemies[0].boss));
  // Layers are compared by their place in the drawing order, since a name alone doesn't tell what
  // covers what.
  EXPECT_GT(engine().Layers().IndexOf(LayerOf(boss)), engine().Layers().IndexOf("Field"));
  // The landing isn't the start of the fight: the flag has to hold until the boss has grown in.
  EXPECT_TRUE(game().addingNewEnemy);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"intro1", "intro1"}));
  EXPECT_EQ(Music(), "bossfight");

  // The fight is on once the boss has grown in, 1 s later.
  const int fight = StepUntil([&] { return !game().addingNewEnemy; }, 200);
  EXPECT_NEAR(fight, 60, 2);
  EXPECT_EQ(game()._cam->orthographicSize, Game::kPlayCameraSize);
  ExpectVec3Near(CameraObject().Position(), {game()._camtransformposition.x, game()._camtransformposition.y, 0},
                 1e-5f, "camera at rest");
  ExpectVec3Near(boss.Position(), e, 1e-5f, "boss at rest");
  // Mirrored again, as in the first sweep.
  ExpectVec3Near(boss.LocalScale(), {-0.7f * s, 0.7f * s, 0}, 1e-5f, "boss scale at rest");
  EXPECT_TRUE(game().isBoss);
  EXPECT_TRUE(AnalyticsEvents().empty()) << "no tutorial step outside the tutorial";
}

// The tutorial flag must be set before the fight starts, because the end of the intro decides by
// it whether the lesson follows.
TEST_F(BossTest, TheTutorialIntroEndsWithTheBossLesson) {
  game().tutorial = true;
  StartFight(1, 0);
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"tutorial_doboss1"});
  EXPECT_EQ(game().tutorialStep, "doboss");
}

// ---- the countdown and the boss attack -------------------------------------------------------------

TEST_F(BossTest, TheFirstBossCountsTwoHundredStepsAndAttacksFourTimes) {
  Fill();
  StartFight(1, 4);
  std::vector<int> attacksAt;
  int steps = 0;
  // The sequence of the previous frame is kept so that only a change into "attack" counts. The
  // swing lasts many frames and would otherwise be recorded once for each.
  std::string sequence = Boss()->animClip->CurrentSequence();
  // The cap of 3000 frames, or 50 s, only stops a countdown that hangs.
  for (int f = 0; f < 3000 && game().bossTime > 0; ++f) {
    const int before = game().bossTime;
    Step();
    // Adding up the differences gives 200 only if the countdown falls from 200 to 0 without being
    // set back on the way.
    steps += before - game().bossTime;
    const std::string now = Boss()->animClip->CurrentSequence();
    if (now == "attack" && sequence != "attack") attacksAt.push_back(game().bossTime);
    sequence = now;
  }
  EXPECT_EQ(steps, 200);
  // One attack for every 40 steps, with none at the start (200) and none at the very end (0).
  EXPECT_EQ(attacksAt, (std::vector<int>{160, 120, 80, 40}));
}

TEST_F(BossTest, TheBossAttackStunsAfterItsSwingAndShakesTheCameraUnlessAWindowIsOpen) {
  // An open window suppresses the shake, except in the tutorial. The stun itself lands in all
  // three cases.
  struct Case {
    bool showingPresentation, tutorial, shakes;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    // The field is rebuilt for each case, or mutants stunned in the previous one would still be
    // listed.
    Calm();
    Fill();
    game().showingPresentation = c.showingPresentation;
    game().tutorial = c.tutorial;
    game().currectEnemyLevel = 5;
    const Vec3 rest = CameraObject().Position();
    ScriptedRandom& random = Script();
    random.PushInt(0);  // two tries
    // Two pairs of row and column, (0, 0) and (2, 3).
    for (int v : {0, 0, 2, 3}) random.PushInt(v);
    game().FireBoss("boss");
    // 20 frames are 0.33 s, short of the 0.45 s (27 frames) after which the stun lands; the 40
    // frames that follow cover that moment.
    Step(20);
    EXPECT_TRUE(StunnedSlots().empty()) << "the stun lands 0.45 s after the swing";
    bool moved = false;
    for (int f = 0; f < 40; ++f) {
      Step();
      // Collected over all the frames, because the shake ends at the rest point and a single look
      // afterwards would find nothing.
      moved = moved || !(CameraObject().Position() == rest);
    }
    EXPECT_EQ(StunnedSlots(), (Slots{{0, 0}, {2, 3}})) << c.showingPresentation << c.tutorial;
    EXPECT_EQ(moved, c.shakes) << c.showingPresentation << c.tutorial;
    Step(30);
    ExpectVec3Near(CameraObject().Position(), rest, 1e-5f, "camera after the shake");
  }
}

TEST_F(BossTest, AtLevelOneTheStunTriesTwoOrThreeSlotsAndPointsAtEachMutantHit) {
  // Made before the first stun, so that there is a template to clone and to count clones of.
  const ObjectRef hand = Template(game().tutorialHand, "test hand");
  struct Case {
    int level, first;
    Slots picks, stunned;
    int hands;
  } cases[] = {
      {1, 0, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, 2},
      {1, 1, {{0, 0}, {4, 3}, {0, 0}}, {{0, 0}}, 2},  // (4, 3) is empty; a repeat still points
      {3, 1, {{2, 1}, {3, 0}, {1, 2}}, {{1, 2}, {2, 1}, {3, 0}}, 3},
      {4, 0, {{2, 1}, {3, 0}}, {{2, 1}, {3, 0}}, 0},  // no hand from level 4 on
  };
  // "doStuns" stuns within the call, without the swing and its delay, so results are checked
  // before any frame is stepped.
  for (const auto& c : cases) {
    Calm();
    Fill();
    // An emptied slot needs all three steps: a zero stat, the object back in its pool, and the
    // reference cleared.
    Slot(4, 3).stat = 0;  // an empty slot among the mutants
    PoolManager::ReleaseObject(Slot(4, 3).obj);
    Slot(4, 3).obj = {};
    game().currectEnemyLevel = c.level;
    ScriptedRandom& random = Script();
    // The first draw chooses the number of tries, 0 for two and 1 for three, and each try then
    // takes a row and a column.
    random.PushInt(c.first);
    for (Vec2Int p : c.picks) {
      random.PushInt(p.x);
      random.PushInt(p.y);
    }
    game().FireBoss("doStuns");
    // No draw is left over, so a try on the empty slot uses up its pair like any other and isn't
    // repeated elsewhere.
    EXPECT_EQ(random.Remaining(), 0) << "L " << c.level << " first " << c.first;
    // In the second case the picks (0, 0), (4, 3), (0, 0) leave one stunned slot but two hands:
    // the empty slot gets none, and the repeated one gets another.
    EXPECT_EQ(StunnedSlots(), c.stunned) << "L " << c.level << " first " << c.first;
    const std::vector<ObjectRef> hands = ClonesOf(hand);
    ASSERT_EQ(int(hands.size()), c.hands) << "L " << c.level;
    for (const ObjectRef& h : hands) EXPECT_EQ(h.LocalScale(), (Vec3{0.7f, 0.7f, 0}));
    if (c.hands > 0) {
      const Vec2 centre = game().ReturnPosition(float(c.picks[0].x), float(c.picks[0].y));
      ExpectVec3Near(hands[0].Position(), {centre.x, centre.y, 0}, 1e-5f, "hand");
    }
    // 110 frames are 1.83 s and the next 15 make 2.08 s, so the two checks enclose the 2 s at
    // which the hand goes.
    Step(110);
    EXPECT_EQ(ClonesOf(hand).size(), hands.size()) << "the hand stays 2 s";
    Step(15);
    EXPECT_TRUE(ClonesOf(hand).empty());
  }
}

TEST_F(BossTest, TheNumberOfStunTriesGrowsWithTheLevel) {
  struct Case {
    int level;
    std::vector<int> draws;  // the first draw, then the level's own draw if it has one
    int tries;
  } cases[] = {
      {8, {1}, 3},      {9, {1, 1}, 3},  {15, {0, 2}, 4}, {16, {1, 2}, 4},
      {24, {0, 3}, 5},  {25, {1, 2}, 5}, {40, {0, 4}, 7},
  };
  // Where a level has its own draw, that one decides. Levels 15 and 16 start with 0 and 1, but
  // both then draw 2 and get four tries; level 8 has only the first draw, and its 1 means three.
  for (const auto& c : cases) {
    Calm();
    Fill();
    game().currectEnemyLevel = c.level;
    ScriptedRandom& random = Script();
    for (int d : c.draws) random.PushInt(d);
    for (int i = 0; i < c.tries; ++i) {  // distinct slots, so every try stuns one more mutant
      // Counts through the field row by row: with four columns, i = 5 gives row 1, column 1.
      random.PushInt(i / game().fieldNoLenX);
      random.PushInt(i % game().fieldNoLenX);
    }
    game().FireBoss("doStuns");
    EXPECT_EQ(int(StunnedSlots().size()), c.tries) << "L " << c.level;
    EXPECT_EQ(random.Remaining(), 0) << "L " << c.level;
  }
}

TEST_F(BossTest, TheStunMarkerFollowsTheMutantsStun) {
  // Both templates have to exist before Stun is called, since it clones the marker and the flash.
  const ObjectRef marker = Template(game().stunEffect, "test stun marker");
  const ObjectRef flash = Template(game().takeDropEffect, "test flash");
  CharController* cc = Put(2, 1, 1);
  // The tile under the mutant, whose colour shows the stun as well and has to change back with it.
  auto* place = Slot(2, 1).placeObj.GetComponent<PlaceObj>();
  ASSERT_NE(place, nullptr);
  const Vec2 centre = game().ReturnPosition(2, 1);

  cc->Stun(true);
  const ObjectRef first = Slot(2, 1).stunObj;
  ASSERT_TRUE(first.Alive());
  EXPECT_EQ(first.Name(), marker.Name());
  // The marker floats above the mutant, 0.66 of a tile over the slot's centre.
  ExpectVec3Near(first.Position(), {centre.x, centre.y + 0.66f * game().fieldBlockSize, 0}, 1e-5f, "marker");
  EXPECT_EQ(ClonesOf(flash).size(), 1u);
  ASSERT_NE(place->sr, nullptr);
  EXPECT_EQ(place->sr->color, place->stunCol);

  game().ShowStun({2, 1}, true);  // a second marker replaces the first
  EXPECT_FALSE(first.Alive());
  EXPECT_EQ(ClonesOf(marker).size(), 1u);

  cc->Stun(false);
  EXPECT_FALSE(Slot(2, 1).stunObj.Alive());
  EXPECT_TRUE(ClonesOf(marker).empty());
  // Waking has to undo both signs, the marker and the tile's colour.
  EXPECT_EQ(place->sr->color, place->col);
}

// ---- the player's attacks --------------------------------------------------------------------------

TEST_F(BossTest, TheTapAttackSkipsMutantsThatAreNotReadyOrStunned) {
  CharController* ready = Put(0, 0, 1);
  CharController* exactlyThree = Put(0, 1, 1);
  CharController* stunned = Put(1, 0, 1);
  CharController* alsoReady = Put(3, 3, 2);
  // Puts all four in the same resting sequence, so that "attack" found later can only come from
  // the tap.
  for (CharController* cc : {ready, exactlyThree, stunned, alsoReady}) cc->PlayAnim("stay");
  // The four timers surround the rule: 3.5 and 3.01 are above 3 and may throw, exactly 3 may not,
  // and 5 would but for the stun.
  ready->attackTik = 3.5f;
  exactlyThree->attackTik = 3;
  stunned->attackTik = 5;
  stunned->Stun(true);
  alsoReady->attackTik = 3.01f;
  // One draw for each mutant that throws, setting its timer back to between 2 and 3: 0 gives 2 and
  // 1 gives 3. Two draws used up also show that the other two mutants took none.
  ScriptedRandom& random = Script();
  random.PushValue(0);
  random.PushValue(1);

  game().FireBoss("simple");
  EXPECT_EQ(random.Remaining(), 0);
  EXPECT_EQ(ready->attackTik, 2);
  EXPECT_EQ(alsoReady->attackTik, 3);
  EXPECT_EQ(exactlyThree->attackTik, 3);
  EXPECT_EQ(stunned->attackTik, 5);
  EXPECT_EQ(ready->animClip->CurrentSequence(), "attack");
  EXPECT_EQ(alsoReady->animClip->CurrentSequence(), "attack");
  EXPECT_NE(exactlyThree->animClip->CurrentSequence(), "attack");

  // Even the highest reset value, 3, isn't above the limit, so an immediate second tap finds
  // nobody ready and leaves this draw untouched.
  random.PushValue(0.5f);
  game().FireBoss("simple");  // right after: nobody is above 3 any more
  EXPECT_EQ(random.Remaining(), 1);
  EXPECT_EQ(alsoReady->attackTik, 3);

  // Ability names are matched exactly, including case, and an unknown or empty one has no effect.
  game().FireBoss("Simple");  // not an ability
  game().FireBoss("");
  EXPECT_EQ(random.Remaining(), 1);
  EXPECT_EQ(stunned->attackTik, 5);
}

TEST_F(BossTest, ASpecialStrikeRemovesItsShareOfTheMaximumTimesTheAttackPower) {
  SetUpgradeLevel("skill1", 2);       // 6 %
  SetUpgradeLevel("attackPower", 3);  // 10 %
  // The upgrades come first because attack power also enters the boss's hit points. The maximum is
  // therefore read from the fight and not assumed.
  StartFight(2, 5);
  const float maxHp = game().currectEnemyMaxHp;
  game().FireBoss("skill1");
  // 6 % raised by the attack power's 10 % is 0.06 x 1.1 = 0.066 of the maximum.
  EXPECT_NEAR(game().currectEnemyHp, maxHp * (1 - 0.066f), maxHp * 1e-5f);
  EXPECT_EQ(game().currectEnemyMaxHp, maxHp);
}

// ---- the end of the fight --------------------------------------------------------------------------

TEST_F(BossTest, BeatingTheBossRaisesTheLevelAndReportsTheKillAchievements) {
  // The rows with 11 and 10 steps left mark the limit of the last-second achievement. At level 5
  // with 1 left both kinds apply, and the last-second one is reported first.
  struct Case {
    int level, bossTime;
    std::vector<std::string> achievements;
  } cases[] = {
      {1, 150, {}},
      {2, 150, {"achievementKillSecondBoss"}},
      {3, 11, {}},
      {3, 10, {"achievementKillTheBossAtTheLastSecond"}},
      {5, 1, {"achievementKillTheBossAtTheLastSecond", "achievementKillBoss5"}},
      {10, 100, {"achievementKillBoss10"}},
  };
  for (const auto& c : cases) {
    // A new session for each case, so that achievements reported earlier don't add to this one's
    // list.
    Boot({});
    Calm();
    StartFight(c.level, c.level + 2);
    game().forceShowBossFightBtn = true;
    // Set only after the intro, because AddBoss puts the countdown back to 200.
    game().bossTime = c.bossTime;
    const ObjectRef boss = game().enemyInst;
    ClearRecords();

    game().EnemyDie(true);
    // The level rises within the call, while the analytics event still names the level that was
    // beaten.
    EXPECT_EQ(game().currectEnemyLevel, c.level + 1);
    EXPECT_EQ(game().currectEnemySubLevel, 0);
    EXPECT_FALSE(game().bossFightEffectObj.Alive());
    EXPECT_EQ(AnalyticsEvents(),
              std::vector<std::string>{"level_end level_name=" + std::to_string(c.level) + " success=1"});
    EXPECT_EQ(Played("bossDead"), 1);

    // The boss swells and vanishes 1.7 s later.
    Step(95);
    // 95 frames are 1.58 s and 110 are 1.83 s, so the two checks enclose the 1.7 s at which the
    // boss vanishes.
    EXPECT_TRUE(boss.Alive()) << c.level;
    Step(15);
    EXPECT_FALSE(boss.Alive()) << c.level;
    EXPECT_EQ(Reported(), IdsOf(c.achievements)) << "L " << c.level << " time " << c.bossTime;
    EXPECT_FALSE(game().forceShowBossFightBtn);
    EXPECT_TRUE(game().showingPresentation);
    EXPECT_TRUE(game().isBoss) << "the fight ends with the victory window";
    EXPECT_EQ(Played("winBoss"), 1);
    Step(30);  // the music's fade-out
    EXPECT_EQ(MusicStops(), 1);
  }
}

TEST_F(BossTest, TheVictoryPaysCoinsAndAChestByTheRaisedLevel) {
  // The level has already been raised when the victory is shown, so the boss of level 1 is paid as
  // 2. The coins follow 1000 + 200 x raised level: 2 gives 1400, 3 gives 1600 and 5 gives 2000.
  struct Case {
    int raisedLevel;
    std::vector<float> draws;
    AddAfterAds reward;
  } cases[] = {
      {2, {}, {1400, 0, 0, 1, 0, 0}},
      {3, {}, {1600, 0, 0, 1, 0, 0}},  // the level-2 boss
      {5, {0.5f}, {2000, 0, 0, 0, 1, 0}},  // the level-4 boss; 0.5 is not above one half
      {5, {0.51f}, {2000, 0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    game().currectEnemyLevel = c.raisedLevel;
    game().showingPresentation = false;
    // Emptied for each case so that the previous reward can't be mistaken for this one.
    game().addAfterAds = {};
    // The two low levels queue no draw because their chest is fixed; at raised level 5 the draw
    // chooses between the second and the third kind.
    ScriptedRandom& random = Script();
    for (float d : c.draws) random.PushValue(d);
    game().ShowVictory();
    EXPECT_TRUE(game().showingPresentation);
    EXPECT_EQ(random.Remaining(), 0);
    const AddAfterAds& got = game().addAfterAds;
    EXPECT_EQ(got.add_coins, c.reward.add_coins) << c.raisedLevel;
    EXPECT_EQ((std::vector<int>{got.add_chest1, got.add_chest2, got.add_chest3}),
              (std::vector<int>{c.reward.add_chest1, c.reward.add_chest2, c.reward.add_chest3}))
        << c.raisedLevel << " draw " << (c.draws.empty() ? -1 : c.draws[0]);
    EXPECT_EQ(got.add_cry + got.add_keys, 0);
  }
}

TEST_F(BossTest, ALostFightTauntsKeepsTheLevelAndRestartsItsSubLevels) {
  StartFight(2, 4);
  game().forceShowBossFightBtn = true;
  const ObjectRef boss = game().enemyInst;
  const Vec3 e = game().enemyPosition;
  // One step left and its timer at zero, so the loss comes within the 7 frames (0.12 s) stepped
  // below instead of after the full countdown.
  game().bossTime = 1;
  game().bossTimeTik = 0;
  ClearRecords();
  Step(7);  // the last tick of the countdown
  // The sub-level is reset as soon as the fight is lost, and becomes 1 only when the next regular
  // enemy is added.
  EXPECT_EQ(game().currectEnemySubLevel, 0);
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"level_end level_name=2 success=0"});
  EXPECT_EQ(Played("lose"), 1);

  // The extremes over the whole taunt are kept, because the boss jumps and shakes about its rest
  // point and one frame would show little of it.
  float highest = e.y, left = e.x, right = e.x;
  for (int f = 0; f < 70; ++f) {  // the taunt, before the boss runs off at 1.2 s
    Step();
    highest = std::max(highest, boss.Position().y);
    left = std::min(left, boss.Position().x);
    right = std::max(right, boss.Position().x);
  }
  EXPECT_GT(highest, e.y + 0.5f);
  EXPECT_NEAR(left, e.x - 0.1f, 0.02f);
  EXPECT_NEAR(right, e.x + 0.1f, 0.02f);
  float lastX = e.x;
  for (int f = 0; f < 60 && boss.Alive(); ++f) {
    // Read before the step, since the step that takes the boss past the edge also destroys it.
    lastX = boss.Position().x;
    Step();
  }
  EXPECT_FALSE(boss.Alive());
  EXPECT_LT(lastX, -5) << "the boss runs off to the left";

  EXPECT_FALSE(game().isBoss);
  EXPECT_EQ(game().currectEnemyLevel, 2);
  // The offer survives a defeat, so the boss can be challenged again; a victory clears it.
  EXPECT_TRUE(game().forceShowBossFightBtn);
  EXPECT_EQ(game().currectEnemySubLevel, 1) << "the next regular enemy is the level's first";
  EXPECT_TRUE(Reported().empty());
}

// The intro zooms in on the boss: soon after the fight is offered the boss is drawn again with at
// least as many pixels as the intro shows it at, and the boss being fought shows those pictures
// in the same sequence it was playing.
TEST_F(BossTest, TheBossIsDrawnAgainSharpAtTheSizeItsIntroShowsIt) {
  const auto* closeUp = game().GetGameObject().GetComponent<BossCloseUp>();
  ASSERT_NE(closeUp, nullptr);
  game().currectEnemyLevel = 2;
  game().forceShowBossFightBtn = true;  // the fight is offered
  // The enemies are indexed from 0, so entry 1 belongs to level 2.
  const std::string boss = game().enemies[1].boss.Name();
  // Drawing goes on in real time beside the game's frames, so the loop also sleeps: 2000 rounds of
  // 2 ms allow at least 4 s. Stepping alone could run out before the pictures are done.
  for (int i = 0; i < 2000 && closeUp->Showing() != boss; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(closeUp->Showing(), boss) << "drawn in the background once offered";

  game().currectEnemySubLevel = 4;
  game().AddBoss();
  // 40 frames fall well within the first pass of 90, while the boss still plays "stay".
  Step(40);  // the intro's first pass
  const auto* player = game().enemyInst.GetComponent<ClipPlayer>();
  const auto* renderer = game().enemyInst.GetComponent<SpriteRenderer>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(player->clip->name, boss);
  EXPECT_EQ(player->CurrentSequence(), "stay");
  ASSERT_NE(renderer->sprite, nullptr);
  // A texture page keeps only the drawn part of a frame. The part's pixels divided by its share of
  // the frame give the full height: a uv height of 0.5 on a 1000-pixel page with a drawn share of
  // 0.8 makes 500 / 0.8 = 625.
  const Sprite& sprite = *renderer->sprite;
  const Image& page = engine().Textures().Get(sprite.texture);
  // The texels of the whole frame: the page holds only its drawn part.
  const float drawnPixels = sprite.uv.h / sprite.drawn.h * float(page.height);
  // On screen in the intro: the frame's world size at the boss's scale, at the intro camera's zoom.
  const float shownPixels = sprite.size.y * std::fabs(game().enemyInst.LocalScale().y) *
                            float(engine().ScreenHeight()) / (2 * Game::kIntroCameraSize);
  // The camera size is half the height it sees, so the screen's pixels spread over twice that many
  // world units. The drawing may fall 3 % short of the size shown.
  EXPECT_GE(drawnPixels, 0.97f * shownPixels) << "no upscaled blur";
  // One pixel of slack for rounding to whole pixels.
  EXPECT_GE(closeUp->Pixels(), int(drawnPixels) - 1);

  ASSERT_GE(StepUntil([&] { return player->CurrentSequence() == "attack"; }, 200), 0);
  EXPECT_EQ(renderer->sprite->texture, sprite.texture) << "the intro's attack is drawn sharp too";
}

// A lost fight says so in the player's language, drawn over the field, until the level's enemies
// come back; a won fight does not.
TEST_F(BossTest, ALostFightSaysSoInThePlayersLanguageUntilTheLevelsEnemiesComeBack) {
  const std::pair<const char*, const char*> languages[] = {{"English", "Time's up!"}, {"German", "Die Zeit ist um!"}};
  // Looks for the exact text in a freshly built render list, so it proves that the message is
  // drawn and not merely that the banner object exists.
  const auto drawn = [&](const std::string& text) {
    RenderList list;
    engine().BuildRenderList(list);
    return std::any_of(list.items.begin(), list.items.end(), [&](const RenderItem& item) {
      const auto* cmd = std::get_if<TextCmd>(&item);
      return cmd && cmd->text == text;
    });
  };
  for (const auto& [language, message] : languages) {
    SCOPED_TRACE(language);
    // The language is an option of the session, so each one needs its own boot, followed by Calm
    // because Boot starts the game's normal play again.
    app::SessionOptions options;
    options.language = language;
    Boot(options);
    Calm();
    StartFight(1, 4);
    game().bossTime = 1;
    game().bossTimeTik = 0;
    Step(7);  // the countdown runs out
    ASSERT_TRUE(game().bossLostBannerObj.Alive());
    Step(3);
    EXPECT_TRUE(drawn(message));
    // About 70 frames after the loss, just before the boss runs off at 1.2 s (72 frames).
    Step(60);
    EXPECT_TRUE(drawn(message)) << "still there while the boss taunts";
    ASSERT_GE(StepUntil([&] { return !game().isBoss; }, 120), 0);
    // Checked in the same frame in which the fight ends, so the banner may not outlast it.
    EXPECT_FALSE(game().bossLostBannerObj.Alive());
    EXPECT_FALSE(drawn(message));
    EXPECT_TRUE(game().enemyInst.Alive()) << "the level's first enemy is back";
  }

  Calm();
  StartFight(1, 4);
  // Far more damage than the boss has hit points, and without a critical roll, so this single hit
  // wins the fight.
  game().Damage(game().basicEnemyPosition.xy(), 1e6f, false, false);
  ASSERT_GE(StepUntil([&] { return Ui::inst->victory.ActiveInHierarchy(); }, 300), 0);
  EXPECT_FALSE(game().bossLostBannerObj.Alive()) << "a won fight is no lost one";
}

TEST_F(BossTest, TheFightHidesTheBonusButtonAndAttackTapsGoingOnAfterItOpenNoWindow) {
  // Takes the parents into account, so a button also counts as hidden when a panel above it is
  // switched off.
  const auto shownOnScreen = [](ObjectRef o) { return o.ActiveInHierarchy(); };
  ASSERT_TRUE(shownOnScreen(Ui::inst->rewardBtn)) << "in play the bonus button shows";
  game().currectEnemyLevel = 2;
  game().currectEnemySubLevel = 4;
  game().FightBossTriggerOrContinue();
  Step(30);
  EXPECT_FALSE(shownOnScreen(Ui::inst->rewardBtn)) << "live during the intro";
  ASSERT_GE(StepUntil([&] { return !game().addingNewEnemy; }, 600), 0);
  EXPECT_FALSE(shownOnScreen(Ui::inst->rewardBtn)) << "live during the fight";

  // A player hammers Attack!, which stands where Mutations does, while the countdown runs out.
  const Vec2 screen{float(engine().ScreenWidth()), float(engine().ScreenHeight())};
  // The finger's place is taken from the button's real layout, so the test holds for other screen
  // sizes and positions.
  const Rect attack = ui::PlacementOf(engine().GetScene().Find("attackBtn"), screen)->ScreenBounds();
  const Vec2 finger{attack.x + attack.w / 2, attack.y + attack.h / 2};
  game().bossTime = 1;
  game().bossTimeTik = 0;
  // Stays at -1 until the main buttons are back, becomes 0 in that frame and then counts on, so
  // the loop goes on tapping for 24 frames after their return.
  int afterFight = -1;
  for (int frame = 0; frame < 600 && afterFight < 24; ++frame) {
    // A tap every fourth frame is 15 a second, so several fall after the buttons have changed
    // places.
    if (frame % 4 == 0) session->Backend().input.Tap(finger);
    Step();
    if (afterFight >= 0 || Ui::inst->buttonsUi.ActiveInHierarchy()) ++afterFight;
  }
  ASSERT_GE(afterFight, 24) << "the main buttons never came back";
  EXPECT_TRUE(shownOnScreen(Ui::inst->rewardBtn));
  EXPECT_FALSE(Ui::inst->mutations.ActiveSelf()) << "a tap meant for Attack! opened Mutations";

  // After 40 frames without a tap the same spot must work again, so the protection against stray
  // taps has to end by itself.
  Step(40);
  session->Backend().input.Tap(finger);
  Step(2);
  EXPECT_TRUE(Ui::inst->mutations.ActiveSelf()) << "a later tap is the player's own";
}

// ---- back to regular play --------------------------------------------------------------------------

TEST_F(BossTest, TheBackgroundCyclesWithTheLevel) {
  const int n = int(game().bgs.size());
  ASSERT_GE(n, 2);
  // The background is (level - 1) modulo n, counted from 0. With three of them, level 2 x 3 + 2 =
  // 8 gives 7 modulo 3 = 1, the second.
  struct Case {
    int level, background;  // 1-based
  } cases[] = {{1, 1}, {2, 2}, {n, n}, {n + 1, 1}, {2 * n + 2, 2}};
  for (const auto& c : cases) {
    // Kept from before the call, because the game's own reference then points to the new
    // background.
    const ObjectRef old = game().bg;
    game().currectEnemyLevel = c.level;
    // Set by hand, so that the return to regular play can be tested without a fight.
    game().isBoss = true;
    game().ContinueAfterBoss();
    const ObjectRef bg = game().bg;
    ASSERT_TRUE(bg.Alive());
    EXPECT_FALSE(old.Alive());
    EXPECT_EQ(bg.Parent(), game().GetGameObject());
    ExpectVec3Near(bg.Position(), {0, -0.3f * game().fieldBlockSize, 10}, 1e-5f, "background");
    const auto* sr = bg.GetComponent<SpriteRenderer>();
    const auto* want = game().bgs[c.background - 1].GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr && want);
    // The same sprite object is expected, which shows that the new background was cloned from the
    // right entry.
    EXPECT_EQ(sr->sprite, want->sprite) << "level " << c.level;
  }
}

TEST_F(BossTest, BackToRegularPlayWakesTheMutantsResumesTheBoostAndLogsTheAdvertSettings) {
  Template(game().stunEffect, "test stun marker");
  // The review is asked for at levels 3 and 7 but not at 2, and not at 3 when it has been shown
  // before.
  struct Case {
    int level;
    bool reviewShowed;
    bool review;
  } cases[] = {{2, false, false}, {3, false, true}, {3, true, false}, {7, false, true}};
  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  engine().GetLog().SetEnabled(true);
  GameManager::inst->config_boss_defeat_ads = 3;
  GameManager::inst->config_not_watched_seconds_ads = 240;
  for (const auto& c : cases) {
    Calm();
    // Emptied for each case, so the line with the advert settings must have been logged by this
    // one.
    capture.Clear();
    std::vector<CharController*> mutants = {Put(0, 0, 1), Put(2, 3, 4), Put(4, 1, 2)};
    // Far outside the 0 to 3 checked below, so a timer that was not drawn again would show.
    for (CharController* cc : mutants) cc->attackTik = 10;
    mutants[0]->Stun(true);
    mutants[2]->Stun(true);
    ASSERT_TRUE(Slot(0, 0).stunObj.Alive());
    game().isBoss = true;
    game().currectEnemyLevel = c.level;
    game().reviewShowed = c.reviewShowed;
    // A boost that was set aside for the fight, with its name and remaining time. Resuming it
    // clears the name, so it can't resume twice.
    game().savedBoost = "speed";
    game().savedBoostTime = 12.3f;
    GameManager::inst->StopMusic();  // as the victory does
    // The count runs on over all the cases, so only the difference made by this one is compared.
    const int requests = session->Backend().review.Requests();

    game().ContinueAfterBoss();
    EXPECT_FALSE(game().isBoss);
    for (CharController* cc : mutants) {
      EXPECT_GE(cc->attackTik, 0);
      EXPECT_LE(cc->attackTik, 3);
      EXPECT_FALSE(cc->isStun);
    }
    EXPECT_FALSE(Slot(0, 0).stunObj.Alive());
    EXPECT_FALSE(Slot(4, 1).stunObj.Alive());
    EXPECT_TRUE(game().boost_speed) << "the parked boost resumes";
    EXPECT_TRUE(game().savedBoost.empty());
    EXPECT_EQ(Music(), "music");
    EXPECT_TRUE(capture.Contains("config_boss_defeat_ads=3; config_not_watched_seconds_ads=240"));
    EXPECT_EQ(session->Backend().review.Requests() - requests, c.review ? 1 : 0)
        << "L " << c.level << " " << c.reviewShowed;
    Step(3);
    EXPECT_EQ(game().reviewShowed, c.reviewShowed || c.review) << "L " << c.level;
    EXPECT_NE(game().tutorialStep, "bossDead") << "no tutorial step outside the tutorial";
  }
  // The capture is a local of this test, so the log has to let go of it before it is destroyed.
  engine().GetLog().SetSink(nullptr);
}

TEST_F(BossTest, AfterTheTutorialBossTheHudHidesTheFightAndBestiaryButtons) {
  ASSERT_TRUE(Ui::inst->fightBossBtnCont.Alive() && Ui::inst->bestiaryBtn.Alive());
  // Both buttons are switched on first, or finding them hidden would prove nothing.
  Ui::inst->fightBossBtnCont.SetActive(true);
  Ui::inst->bestiaryBtn.SetActive(true);
  game().tutorial = true;
  game().isBoss = true;
  game().ContinueAfterBoss();
  EXPECT_FALSE(Ui::inst->fightBossBtnCont.ActiveSelf());
  EXPECT_FALSE(Ui::inst->bestiaryBtn.ActiveSelf());
  EXPECT_EQ(game().tutorialStep, "bossDead");
}

TEST_F(BossTest, NoSavedBoostResumesNothing) {
  // An empty name stands for no boost set aside; all six flags and the indicators on screen must
  // then stay off.
  game().savedBoost.clear();
  game().isBoss = true;
  game().ContinueAfterBoss();
  for (bool on : {game().boost_spawn, game().boost_speed, game().boost_crit, game().boost_damage, game().boost_coins,
                  game().boost_auto})
    EXPECT_FALSE(on);
  for (ObjectRef indicator : Ui::inst->boosts) EXPECT_FALSE(indicator.ActiveSelf()) << indicator.Name();
}

// ---- the offer -------------------------------------------------------------------------------------

TEST_F(BossTest, TheOfferDropsTheDraggedMutantAndStartsTheFightThroughTheHud) {
  CharController* cc = Put(3, 2, 1);
  // The mutant is really pressed at its slot's place on the screen, and the game's drag state is
  // then set to match, as if the player held it when the offer came.
  cc->OnInput("down", session->SlotScreenPosition({3, 2}));
  game().dragging = true;
  game().currentDraggingMc = Slot(3, 2).obj;
  game().currectEnemyLevel = 2;
  game().currectEnemySubLevel = 4;
  game().currentShowingenemies = false;
  // An arbitrary value, so that the change to 2 can be seen; the next test uses it to show that
  // nothing changes.
  game().currentShowingPresentationIndex = 7;

  game().FightBossTriggerOrContinue();
  EXPECT_FALSE(game().dragging);
  EXPECT_FALSE(game().currentDraggingMc.Alive());
  // The mutant is still on its slot with its level, so the drop neither moved nor lost it.
  EXPECT_EQ(Slot(3, 2).stat, 1);
  EXPECT_TRUE(game().currentShowingenemies);
  EXPECT_EQ(game().currentShowingPresentationIndex, 2);
  EXPECT_TRUE(game().isBoss) << "the fight-boss action of the HUD adds the boss";
}

TEST_F(BossTest, WithAWindowOpenTheOfferBringsAnExtraEnemyInstead) {
  game().currectEnemyLevel = 1;
  game().currectEnemySubLevel = 3;
  game().forceShowBossFightBtn = true;
  // The one condition that turns the offer away: the sub-level goes from 3 to 4 with another
  // regular enemy, although the button is forced on.
  game().showingPresentation = true;
  game().currentShowingPresentationIndex = 7;
  game().FightBossTriggerOrContinue();
  EXPECT_FALSE(game().isBoss);
  EXPECT_EQ(game().currentShowingPresentationIndex, 7);
  EXPECT_EQ(game().currectEnemySubLevel, 4) << "an extra enemy at sub-level M + 1";
}


// ---- a whole fight -----------------------------------------------------------------------------------

TEST_F(BossTest, AWonFightGoesFromTheOfferThroughTheVictoryWindowToTheNextLevel) {
  // Needs mutants on the field, since the tap attack throws only from them.
  Fill();
  game().currectEnemyLevel = 1;
  game().currectEnemySubLevel = 4;
  SetUpgradeLevel("skill1", 1);
  const ObjectRef oldBackground = game().bg;
  game().FightBossTriggerOrContinue();
  ASSERT_TRUE(game().isBoss);
  ASSERT_GE(StepUntil([&] { return !game().addingNewEnemy; }, 600), 0);
  const ObjectRef boss = game().enemyInst;

  // A timer of 4 is above the limit of 3, so each mutant answers the tap.
  for (int r = 0; r < game().fieldNoLenY; ++r)
    for (int c = 0; c < game().fieldNoLenX; ++c) Mutant(r, c)->attackTik = 4;
  const float full = game().currectEnemyHp;
  game().FireBoss("simple");
  // The tap only starts the throws; one second gives the bullets time to reach the boss.
  Step(60);
  EXPECT_LT(game().currectEnemyHp, full) << "the tap attack's throws hit the boss";

  // A strike takes a share of the maximum and not of what is left, so with 1 point remaining it is
  // sure to kill.
  game().currectEnemyHp = 1;
  game().FireBoss("skill1");  // the strike finishes it
  EXPECT_EQ(game().currectEnemyLevel, 2);
  ASSERT_GE(StepUntil([&] { return !boss.Alive(); }, 200), 0);
  EXPECT_TRUE(game().showingPresentation);
  // The level is already 2, hence 1000 + 200 x 2.
  EXPECT_EQ(game().addAfterAds.add_coins, 1400);

  // Closing the window is what ends the fight: until then isBoss stays true, and afterwards the
  // level's first enemy and the new background are there without another frame.
  Ui::inst->HideVictory();  // the take button
  EXPECT_FALSE(game().isBoss);
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_EQ(game().currectEnemySubLevel, 1);
  EXPECT_TRUE(game().enemyInst.Alive());
  EXPECT_FALSE(oldBackground.Alive());
  const auto* sr = game().bg.GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  // Level 2 shows the second background, which is entry 1 counted from 0.
  EXPECT_EQ(sr->sprite, game().bgs[1].GetComponent<SpriteRenderer>()->sprite);
}

}  // namespace
}  // namespace vx::testing

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"

namespace vx::testing {
namespace {

// The game adds the frame time to its timers as a float.
constexpr float kFrame = float(1.0 / 60);

// The float sum of n frames, added one at a time as the game adds them.
float SumOfFrames(int n) {
  float s = 0;
  for (int i = 0; i < n; ++i) s += kFrame;
  return s;
}

// Frames of 1/60 s, added in float, until their sum exceeds limit.
int FramesToExceed(float limit) {
  float s = 0;
  int n = 0;
  while (!(s > limit)) {
    s += kFrame;
    ++n;
  }
  return n;
}

using Events = std::vector<std::pair<int, std::string>>;

class TickTest : public GameTest {
 protected:
  // An empty field where only what a test switches on happens: no spawns, drops or bonus ticks,
  // and the enemy in place so that mutants may attack.
  void Calm() {
    ClearField();
    game().spawnTime = 1e6f;
    game().dropItemTik = 1e6f;
    game().bonusTimer = 0;
    game().doubleSpawn = 0;
    game().higherLevel = 0;
    game().addingNewEnemy = false;
    game().isBoss = false;
    game().tutorial = false;
    game().showingPresentation = false;
    game().boost_speed = game().boost_damage = game().boost_spawn = false;
    outbox.Clear();
  }

  // A level-1 mutant on the slot in the resting pose with its attack timer at 0 (pooled mutants
  // keep the pose of their last use).
  CharController* Ready(int r, int c) {
    CharController* cc = Put(r, c, 1);
    cc->PlayAnim("stay");
    cc->attackTik = 0;
    return cc;
  }

  // Runs frames and notes each recorded call that starts with one of the prefixes, with the
  // 1-based frame it was recorded in.
  Events Run(int frames, const std::vector<std::string>& prefixes) {
    Events events;
    for (int f = 1; f <= frames; ++f) {
      const std::size_t before = outbox.Calls().size();
      Step();
      for (std::size_t i = before; i < outbox.Calls().size(); ++i)
        for (const auto& p : prefixes)
          if (outbox.Calls()[i].rfind(p, 0) == 0) events.emplace_back(f, outbox.Calls()[i]);
    }
    return events;
  }

  // The 1-based frames in which the mutant attacked: its attack timer is 0 only right after one.
  std::vector<int> AttackFrames(CharController* cc, int frames) {
    std::vector<int> at;
    for (int f = 1; f <= frames; ++f) {
      Step();
      if (cc->attackTik == 0) at.push_back(f);
    }
    return at;
  }

  // Gives the mutant a clip whose attack lasts attackFrames at rate fps, so shot times are known.
  static void GiveClip(CharController* cc, int attackFrames, float rate) {
    auto clip = std::make_shared<AnimationClip>();
    for (const char* name : {"stay", "attack", "carry", "idle", "win"})
      clip->sequences.push_back({name, std::vector<const Sprite*>(name == std::string("attack") ? attackFrames : 4), rate, true});
    cc->animClip->clip = clip;
    cc->animClip->SetSequence("stay");
  }

  std::string Sequence(CharController* cc) { return cc->animClip->CurrentSequence(); }
  int MutantsOnField() {
    int n = 0;
    for (auto& row : game().gameField)
      for (auto& slot : row) n += slot.stat > 0 ? 1 : 0;
    return n;
  }
};

// ---- attacks -------------------------------------------------------------------------------------

TEST_F(TickTest, AnAttackTimerEqualToTheIntervalWaitsOneMoreFrame) {
  for (int n : {1, 30, 90}) {
    Calm();
    CharController* cc = Ready(1, 2);
    game().attackSpeed = SumOfFrames(n);
    Step(n);
    EXPECT_EQ(cc->attackTik, game().attackSpeed) << n;
    EXPECT_NE(Sequence(cc), "attack") << n;
    Step();
    EXPECT_EQ(cc->attackTik, 0) << n;
    EXPECT_EQ(Sequence(cc), "attack") << n;
  }
}

TEST_F(TickTest, MutantsAttackTheFirstFrameAfterTheIntervalHasGoneBy) {
  struct Case {
    float attackSpeed;
    bool boostSpeed;
    int frames;  // per attack: the first frame whose float sum exceeds the interval
  } cases[] = {
      {3.0f, true, 73},   // 1.2 s: the 72nd frame's sum is not above 1.2
      {3.0f, false, 181},  // 3 s
      {1.0f, false, 61},
  };
  for (const auto& c : cases) {
    Calm();
    CharController* cc = Ready(0, 0);
    game().attackSpeed = c.attackSpeed;
    game().boost_speed = c.boostSpeed;
    EXPECT_EQ(FramesToExceed(c.boostSpeed ? c.attackSpeed / 2.5f : c.attackSpeed), c.frames);
    EXPECT_EQ(AttackFrames(cc, 3 * c.frames), (std::vector<int>{c.frames, 2 * c.frames, 3 * c.frames}))
        << c.attackSpeed << " boost " << c.boostSpeed;
  }
}

TEST_F(TickTest, ShotsLeaveHalfAnAttackLaterAndTheDamageBoostAddsMore) {
  struct Case {
    bool boostDamage;
    float third;  // the random value that decides the third shot
    std::vector<int> shotFrames;  // counted from the attack frame as frame 1
  } cases[] = {
      {false, 0.9f, {15}},  // 6 frames at 12 fps: the shot after 0.25 s
      {true, 0.5f, {15, 24}},  // second at 0.4 s; 0.5 is not above 0.5
      {true, 0.51f, {15, 24, 30}},  // third at 0.5 s
  };
  for (const auto& c : cases) {
    Calm();
    CharController* cc = Ready(1, 2);
    GiveClip(cc, 6, 12);
    game().boost_damage = c.boostDamage;
    cc->attackTik = game().attackSpeed;  // attacks in the next frame
    auto& random = Script();
    random.PushValue(c.third);
    const Events shots = Run(40, {"Fire"});
    std::vector<int> frames;
    for (const auto& [frame, line] : shots) {
      frames.push_back(frame);
      EXPECT_EQ(line, "Fire 1 2 false");
    }
    EXPECT_EQ(frames, c.shotFrames) << "boost " << c.boostDamage << " third " << c.third;
    EXPECT_EQ(random.Remaining(), c.boostDamage ? 0 : 1);  // drawn only under the boost
  }
}

TEST_F(TickTest, AScheduledShotFiresFromItsSlotAfterTheMutantIsGone) {
  Calm();
  CharController* cc = Ready(3, 1);
  GiveClip(cc, 6, 12);
  cc->attackTik = game().attackSpeed;
  Step();
  EXPECT_EQ(Sequence(cc), "attack");
  ClearField();
  Step(14);
  EXPECT_EQ(outbox.Named("Fire"), std::vector<std::string>{"Fire 3 1 false"});
}

TEST_F(TickTest, NoAttacksWhileTheEnemyEntersOrTheBossFights) {
  struct Case {
    bool addingNewEnemy, isBoss;
  } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    Calm();
    CharController* cc = Ready(2, 2);
    game().addingNewEnemy = c.addingNewEnemy;
    game().isBoss = c.isBoss;
    game().bossTime = 200;
    Step(120);
    EXPECT_EQ(cc->attackTik, SumOfFrames(120)) << c.addingNewEnemy << c.isBoss;  // still counting
    EXPECT_NE(Sequence(cc), "attack");
    Step(30);
    EXPECT_TRUE(outbox.Named("Fire").empty()) << c.addingNewEnemy << c.isBoss;
  }
}

TEST_F(TickTest, TheDraggedMutantNeitherAttacksNorCounts) {
  Calm();
  CharController* held = Ready(1, 1);
  Ready(3, 2);
  game().attackSpeed = 0.5f;
  session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition({1, 1}), TouchPhase::Began}});
  Step(90);
  ASSERT_TRUE(game().dragging);
  EXPECT_EQ(held->attackTik, 0);
  EXPECT_EQ(Sequence(held), "carry");
  const auto shots = outbox.Named("Fire");
  EXPECT_FALSE(shots.empty());
  for (const auto& s : shots) EXPECT_EQ(s, "Fire 3 2 false");
}

// ---- spawn timer ---------------------------------------------------------------------------------

TEST_F(TickTest, TheSpawnTimerSpawnsOnceItIsAboveTheInterval) {
  Calm();
  game().spawnTime = SumOfFrames(30);
  game().tik = 0;
  Step(30);
  EXPECT_EQ(MutantsOnField(), 0);
  EXPECT_EQ(game().tik, game().spawnTime);
  EXPECT_TRUE(outbox.Named("SetSpawnTimer").empty());
  Step();
  EXPECT_EQ(Slot(0, 0).stat, 1);
  EXPECT_EQ(game().tik, 0);
  EXPECT_EQ(outbox.Named("SetSpawnTimer"), std::vector<std::string>{"SetSpawnTimer 0 0.5 false"});
}

TEST_F(TickTest, TheSpawnBoostSpawnsEverySecondAndNeverTwice) {
  struct Case {
    bool boostSpawn;
    int mutants;  // after three spawns with doubleSpawn 1
  } cases[] = {{true, 3}, {false, 6}};
  for (const auto& c : cases) {
    Calm();
    game().spawnTime = c.boostSpawn ? 8.0f : 1.0f;  // the same 1 s either way
    game().boost_spawn = c.boostSpawn;
    game().doubleSpawn = 1;
    game().tik = 0;
    const Events spawns = Run(3 * 61, {"SetSpawnTimer"});
    EXPECT_EQ(spawns, (Events{{61, "SetSpawnTimer 0 1 false"}, {122, "SetSpawnTimer 0 1 false"},
                              {183, "SetSpawnTimer 0 1 false"}}))
        << c.boostSpawn;
    EXPECT_EQ(MutantsOnField(), c.mutants) << c.boostSpawn;
  }
}

TEST_F(TickTest, ARandomValueEqualToTheDoubleSpawnChanceSpawnsTwice) {
  struct Case {
    float value;
    int mutants;
  } cases[] = {{0.01f, 2}, {std::nextafter(0.01f, 1.0f), 1}, {0, 2}};
  for (const auto& c : cases) {
    Calm();
    game().doubleSpawn = 0.01f;
    game().spawnTime = 8;
    game().tik = 8;  // one more frame spawns
    auto& random = Script();
    random.PushValue(0.5f);  // level of the spawn
    random.PushValue(0.5f);  // its attack timer
    random.PushValue(c.value);  // double spawn?
    if (c.mutants == 2) {
      random.PushValue(0.5f);
      random.PushValue(0.5f);
    }
    random.PushValue(0.99f);  // no chest
    Step();
    EXPECT_EQ(MutantsOnField(), c.mutants) << c.value;
    EXPECT_EQ(random.Remaining(), 0) << c.value;
  }
}

TEST_F(TickTest, TheChestChanceIsStrictAndTheThirdValuePicksTheChest) {
  struct Case {
    int level;      // of the "chestChance" upgrade
    bool below;     // false: the value drawn equals the chance
    float kind;     // the third value
    bool tutorial;
    const char* dropped;  // null: none
  } cases[] = {
      {11, false, 0, false, nullptr},
      {11, true, 0.81f, false, "DropAnItem chest3 false"},
      {11, true, 0.8f, false, "DropAnItem chest2 false"},
      {11, true, 0.51f, false, "DropAnItem chest2 false"},
      {11, true, 0.5f, false, "DropAnItem chest1 false"},
      {1, true, 0, false, "DropAnItem chest1 false"},
      {11, true, 0.9f, true, nullptr},  // no chests in the tutorial
      {0, false, 0, false, nullptr},    // chance 0: not even a 0 draw
  };
  for (const auto& c : cases) {
    Calm();
    game().upgrades.ReturnUpgradeById("chestChance")->level = c.level;
    game().tutorial = c.tutorial;
    game().tutorialLetSpawn = true;
    game().spawnTime = 8;
    game().tik = 8;  // one more frame spawns
    const float chance = game().upgrades.ReturnUpgradeFormulaById("chestChance", false) * 0.01f;
    auto& random = Script();
    random.PushValue(0.5f);  // level
    random.PushValue(0.5f);  // attack timer
    random.PushValue(0.5f);  // double spawn (chance 0)
    random.PushValue(c.below ? std::nextafter(chance, 0.0f) : chance);
    if (c.dropped) random.PushValue(c.kind);
    Step();
    const auto drops = outbox.Named("DropAnItem");
    if (c.dropped) EXPECT_EQ(drops, std::vector<std::string>{c.dropped}) << c.level << " " << c.kind;
    else EXPECT_TRUE(drops.empty()) << c.level << " " << c.below << " tutorial " << c.tutorial;
    EXPECT_EQ(random.Remaining(), 0) << c.level << " " << c.kind;
  }
}

TEST_F(TickTest, DuringABossFightTheSpawnTimerRestartsButNothingSpawns) {
  Calm();
  game().isBoss = true;
  game().bossTime = 200;
  game().spawnTime = 8;
  game().tik = 8;
  Step();
  EXPECT_EQ(game().tik, 0);
  EXPECT_EQ(MutantsOnField(), 0);
  EXPECT_EQ(outbox.Named("SetSpawnTimer"), std::vector<std::string>{"SetSpawnTimer 0 8 false"});
}

// ---- boss countdown ------------------------------------------------------------------------------

TEST_F(TickTest, AtLevelThirtyOneTheBossUsesItsSkillEveryTwoAndAHalfSeconds) {
  Calm();
  game().isBoss = true;
  game().currectEnemyLevel = 31;
  game().bossTime = 200;
  game().bossTimeTik = 0;
  Step(6);  // a tick needs more than 0.1 s: 7 frames
  EXPECT_EQ(game().bossTime, 200);
  Step();
  EXPECT_EQ(game().bossTime, 199);
  EXPECT_EQ(game().bossTimeTik, 0);
  for (int frames = 0; game().bossTime > 0 && frames < 2000; ++frames) Step();
  std::vector<std::string> expected;
  for (int t = 199; t >= 0; --t) {
    if (t > 0 && t % 25 == 0) expected.push_back("FireBoss boss");
    if (t == 0) expected.push_back("EnemyDie false");
    expected.push_back("UpdateBossTimer " + std::to_string(t));
  }
  std::vector<std::string> got;
  for (const auto& line : outbox.Calls())
    if (line.rfind("FireBoss", 0) == 0 || line.rfind("EnemyDie", 0) == 0 || line.rfind("UpdateBossTimer", 0) == 0)
      got.push_back(line);
  EXPECT_EQ(got, expected);
}

TEST_F(TickTest, TheLastBossTickLosesTheFightExceptInTheTutorial) {
  struct Case {
    bool tutorial;
    int bossTime;
    std::vector<std::string> calls;
  } cases[] = {
      {false, 0, {"EnemyDie false", "UpdateBossTimer 0"}},
      {true, 200, {"UpdateBossTimer 200"}},
  };
  for (const auto& c : cases) {
    Calm();
    game().tutorial = c.tutorial;
    game().isBoss = true;
    game().bossTime = 1;
    game().bossTimeTik = 0.1f;
    Step();
    EXPECT_EQ(game().bossTime, c.bossTime) << c.tutorial;
    std::vector<std::string> got = outbox.Named("EnemyDie");
    for (const auto& l : outbox.Named("UpdateBossTimer")) got.push_back(l);
    EXPECT_EQ(got, c.calls) << c.tutorial;
  }
}

TEST_F(TickTest, TheCountdownWaitsWhileTheEnemyEnters) {
  Calm();
  game().isBoss = true;
  game().addingNewEnemy = true;
  game().bossTime = 200;
  Step(60);
  EXPECT_EQ(game().bossTime, 200);
  EXPECT_TRUE(outbox.Named("UpdateBossTimer").empty());
}

TEST_F(TickTest, TheSkillPeriodShortensWithTheEnemyLevel) {
  struct Case {
    int level, period;
  } cases[] = {{1, 40}, {20, 40}, {21, 35}, {25, 35}, {26, 30}, {30, 30}, {31, 25}, {90, 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(Game::BossSkillPeriod(c.level), c.period) << c.level;
    for (int reached : {c.period, c.period - 1}) {
      Calm();
      game().isBoss = true;
      game().currectEnemyLevel = c.level;
      game().bossTime = reached + 1;
      game().bossTimeTik = 0.1f;
      Step();
      EXPECT_EQ(outbox.Named("FireBoss").size(), reached == c.period ? 1u : 0u) << c.level << " at " << reached;
    }
  }
}

// ---- bonus timer ---------------------------------------------------------------------------------

TEST_F(TickTest, TheBonusTimerCountsSecondsAndEnablesTheButtonAtZero) {
  struct Case {
    int bonusTimer;
    Events calls;
  } cases[] = {
      {1, {{61, "EnableBonusBtn true"}}},  // a little over one second
      {3, {{61, "UpdateBonusBtn 2"}, {122, "UpdateBonusBtn 1"}, {183, "EnableBonusBtn true"}}},
  };
  for (const auto& c : cases) {
    Calm();
    game().bonusTimer = c.bonusTimer;
    game().bonusTimerTik = 0;
    EXPECT_EQ(Run(200, {"EnableBonusBtn", "UpdateBonusBtn"}), c.calls) << c.bonusTimer;
    EXPECT_EQ(game().bonusTimer, 0);
  }
}

// ---- random item drop ----------------------------------------------------------------------------

TEST_F(TickTest, TheRandomDropComesBelowZeroAndRearmsBetweenOneAndTwoMinutes) {
  struct Case {
    float value;
    float rearmed;
  } cases[] = {{0, 60}, {1, 120}, {0.25f, 75}};
  for (const auto& c : cases) {
    Calm();
    game().dropItemTik = kFrame;
    auto& random = Script();
    random.PushValue(c.value);
    Step();  // exactly 0: not below
    EXPECT_EQ(game().dropItemTik, 0);
    EXPECT_TRUE(outbox.Named("DropAnItem").empty());
    Step();
    EXPECT_EQ(outbox.Named("DropAnItem"), std::vector<std::string>{"DropAnItem random true"}) << c.value;
    EXPECT_EQ(game().dropItemTik, c.rearmed) << c.value;
  }
}

TEST_F(TickTest, NoRandomDropDuringABossFightOrTheTutorial) {
  struct Case {
    bool isBoss, tutorial;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    Calm();
    game().isBoss = c.isBoss;
    game().bossTime = 200;
    game().tutorial = c.tutorial;
    game().dropItemTik = 0;
    Step(30);
    EXPECT_EQ(game().dropItemTik, 0) << c.isBoss << c.tutorial;
    EXPECT_TRUE(outbox.Named("DropAnItem").empty()) << c.isBoss << c.tutorial;
  }
}

// ---- frame-rate probe ----------------------------------------------------------------------------

TEST_F(TickTest, TheFrameRateProbeDecidesOnceAfterTenSeconds) {
  struct Case {
    double step;
    bool low;
  } cases[] = {{0.04, true}, {0.02, false}};  // 25 fps, 50 fps
  for (const auto& c : cases) {
    app::SessionOptions options;
    options.step = c.step;
    Boot(options);
    const auto frames = [&](double seconds) { return int(std::lround(seconds / c.step)); };
    Step(frames(9.6));
    EXPECT_FALSE(game().fpsCounted) << c.step;
    EXPECT_TRUE(outbox.Named("ApplyLowSettings").empty());
    Step(frames(0.8));  // 10.4 s
    EXPECT_TRUE(game().fpsCounted) << c.step;
    EXPECT_EQ(outbox.Named("ApplyLowSettings").size(), c.low ? 1u : 0u) << c.step;
    EXPECT_EQ(game().m_nextTimeToCountFps, 20) << c.step;
    EXPECT_EQ(game().m_startedToCountFps, 0) << c.step;
    Step(frames(20));  // 30.4 s: the deadline only moves on
    EXPECT_EQ(outbox.Named("ApplyLowSettings").size(), c.low ? 1u : 0u) << c.step;
    EXPECT_EQ(game().m_nextTimeToCountFps, 40) << c.step;
    EXPECT_EQ(game().m_startedToCountFps, 0) << c.step;
  }
}

TEST_F(TickTest, PresentationTimeMovesTheProbeDeadline) {
  app::SessionOptions options;
  options.step = 0.04;
  Boot(options);
  game().showingPresentation = true;
  Step(50);  // 2 s
  EXPECT_NEAR(game().m_nextTimeToCountFps, 12, 1e-3);
  EXPECT_EQ(game().m_startedToCountFps, 0);
  game().showingPresentation = false;
  Step(225);  // 11 s in all
  EXPECT_FALSE(game().fpsCounted);
  Step(35);  // 12.4 s
  EXPECT_TRUE(game().fpsCounted);
  EXPECT_EQ(outbox.Named("ApplyLowSettings").size(), 1u);
}

// ---- touches -------------------------------------------------------------------------------------

TEST_F(TickTest, ATouchOnAStunnedMutantWakesItAndMayPickItUp) {
  struct Case {
    const char* what;
    bool isBoss, showingPresentation, tutorialLetsMerge;
    bool wakes, picksUp;
  } cases[] = {
      {"free play", false, false, false, true, true},
      {"boss fight", true, false, false, true, false},
      {"presentation", false, true, false, false, false},
      {"presentation while the tutorial lets merge", false, true, true, true, true},
  };
  for (const auto& c : cases) {
    Calm();
    CharController* cc = Ready(2, 1);
    cc->Stun(true);
    game().isBoss = c.isBoss;
    game().bossTime = 200;
    game().showingPresentation = c.showingPresentation;
    game().tutorial = c.tutorialLetsMerge;
    game().tutorialLetMerge = c.tutorialLetsMerge;
    outbox.Clear();
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition({2, 1}), TouchPhase::Began}});
    Step();
    EXPECT_EQ(cc->isStun, !c.wakes) << c.what;
    EXPECT_EQ(outbox.Named("ShowStun"), c.wakes ? std::vector<std::string>{"ShowStun 2 1 false"} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(game().dragging, c.picksUp) << c.what;
    EXPECT_EQ(game().currentDraggingMc == Slot(2, 1).obj, c.picksUp) << c.what;
    // Let go so the next case starts without a drag.
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition({2, 1}), TouchPhase::Ended}});
    game().isBoss = false;
    game().showingPresentation = false;
    Step();
  }
}

}  // namespace
}  // namespace vx::testing

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/widgets/text.h"
#include "pool/pool_manager.h"
#include "ui/ui.h"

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

// What the boss countdown reads at t tenths: whole seconds from 10 s on, tenths below, blank at 0.
std::string CountdownText(int t) {
  if (t <= 0) return "";
  if (t >= 100) return "0:" + std::to_string(t / 10);
  return std::to_string(t / 10) + "." + std::to_string(t % 10);
}

using Events = std::vector<std::pair<int, std::string>>;

// A bullet that left in a frame (1-based) from a slot.
struct Shot {
  int frame;
  Vec2Int from;
  bool operator==(const Shot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shot& s) {
  return out << "frame " << s.frame << " from (" << s.from.x << ", " << s.from.y << ")";
}

class TickTest : public GameTest {
 protected:
  // Play starts with the first enemy entering; the tests start once it stands, so that the end of
  // its entrance never flips addingNewEnemy in the middle of a test.
  void SetUp() override {
    GameTest::SetUp();
    for (int frames = 0; game().addingNewEnemy && frames < 300; ++frames) Step();
    ASSERT_FALSE(game().addingNewEnemy) << "the first enemy never finished its entrance";
  }

  // A quiet game where only what a test switches on happens: no double or higher spawns, no boost,
  // and the enemy in place so that mutants may attack.
  void Calm() {
    Quiet();
    game().doubleSpawn = 0;
    game().higherLevel = 0;
    game().addingNewEnemy = false;
    game().isBoss = false;
    game().boost_speed = game().boost_damage = game().boost_spawn = false;
    if (CharController* enemy = EnemyController()) enemy->PlayAnim("stay");
    ClearRecords();
  }

  // A level-1 mutant on the slot in the resting pose with its attack timer at 0 (pooled mutants
  // keep the pose of their last use).
  CharController* Ready(int r, int c) {
    CharController* cc = Put(r, c, 1);
    cc->PlayAnim("stay");
    cc->attackTik = 0;
    return cc;
  }

  // Steps until the clock since start-up (which includes the start-up sequence) reads seconds.
  void StepToTime(double seconds) {
    while (engine().GetTime().RealtimeSinceStartup() < seconds - 1e-6) Step();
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

  // ---- what the real subsystems show ----

  CharController* EnemyController() { return game().enemyInst.GetComponent<CharController>(); }
  std::string EnemyPose() { return Sequence(EnemyController()); }

  // Bullets in flight: the active clones of every mutant's bullet template (a landed bullet is
  // hidden at once and waits in its pool).
  std::vector<ObjectRef> BulletsInFlight() {
    std::unordered_set<ObjectRef> templates;
    for (const ObjectRef& m : game().monsters) templates.insert(m.GetComponent<CharController>()->bullet);
    std::vector<ObjectRef> flying;
    for (const ObjectRef& t : templates) {
      const auto pool = PoolManager::Instance()->prefabLookup.find(t);
      if (pool == PoolManager::Instance()->prefabLookup.end()) continue;
      for (const ObjectRef& clone : pool->second->Items())
        if (clone.ActiveSelf()) flying.push_back(clone);
    }
    return flying;
  }

  // Where the mutant on a slot throws from: its fire point, scaled with the mutant.
  Vec2 ThrowPoint(Vec2Int slot) {
    Vec2 offset{0, 0};
    if (CharController* mc = Mutant(slot.x, slot.y); mc && mc->firePosition.Alive()) {
      const float s = Slot(slot.x, slot.y).obj.LocalScale().x;
      const Vec3 local = mc->firePosition.LocalPosition();
      offset = {local.x * s, local.y * s};
    }
    return game().ReturnFirePosition(float(slot.x), float(slot.y), offset);
  }

  // The slot whose mutant a bullet has just left: the one with the nearest throw point, which
  // must be within a fraction of a block (one frame of flight).
  Vec2Int Thrower(ObjectRef bullet) {
    Vec2Int best = kNoSelection;
    float bestDistance = 1e9f;
    for (int r = 0; r < int(game().gameField.size()); ++r)
      for (int c = 0; c < int(game().gameField[r].size()); ++c) {
        if (Slot(r, c).stat < 1) continue;
        const Vec2 from = ThrowPoint({r, c});
        const float d = Game::DistanceTwoPoints(bullet.Position().x, bullet.Position().y, from.x, from.y);
        if (d < bestDistance) bestDistance = d, best = {r, c};
      }
    EXPECT_LT(bestDistance, 0.25f * game().fieldBlockSize) << "a bullet appeared away from every mutant";
    return best;
  }

  // Runs frames and notes each bullet that appeared, with its frame (counted from firstFrame) and
  // the slot it was thrown from.
  std::vector<Shot> Shots(int frames, int firstFrame = 1) {
    std::vector<Shot> shots;
    std::vector<ObjectRef> before = BulletsInFlight();
    for (int f = firstFrame; f < firstFrame + frames; ++f) {
      Step();
      const std::vector<ObjectRef> now = BulletsInFlight();
      for (const ObjectRef& b : now)
        if (std::find(before.begin(), before.end(), b) == before.end()) shots.push_back({f, Thrower(b)});
      before = now;
    }
    return shots;
  }

  static std::vector<Shot> From(Vec2Int slot, const std::vector<int>& frames) {
    std::vector<Shot> shots;
    for (int f : frames) shots.push_back({f, slot});
    return shots;
  }

  float SpawnBar() { return Ui::inst->spawnBar.LocalScale().x; }
  // Runs frames and notes the frames in which the spawn bar dropped back to empty.
  std::vector<int> SpawnBarRestarts(int frames) {
    std::vector<int> at;
    float before = SpawnBar();
    for (int f = 1; f <= frames; ++f) {
      Step();
      if (SpawnBar() == 0 && before != 0) at.push_back(f);
      before = SpawnBar();
    }
    return at;
  }

  std::string BossTimerText() {
    const auto* text = Ui::inst->bossTimer.GetComponentInChildren<ui::Text>(true);
    return text ? text->text : "<no countdown text>";
  }

  // The bonus button as shown: "ready" with its alert, or the countdown it reads.
  std::string BonusButton() {
    if (Ui::inst->rewardBtn_alert.ActiveSelf()) return "ready";
    const auto* text = Ui::inst->rewardBtn_textObj.GetComponentInChildren<ui::Text>(true);
    return text ? text->text : "<no countdown text>";
  }

  // The slot shows a stun: its marker stands over it and its tile has the stun colour.
  bool ShowsStun(int r, int c) {
    const PlaceObj* tile = Slot(r, c).placeObj.GetComponent<PlaceObj>();
    return Slot(r, c).stunObj.Alive() && tile->sr->color == tile->stunCol;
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
    std::vector<Shot> shots = Shots(1);
    // The attack frame draws only under the boost (the shots draw their aim later).
    EXPECT_EQ(random.Remaining(), c.boostDamage ? 0 : 1) << "boost " << c.boostDamage;
    for (const Shot& s : Shots(39, 2)) shots.push_back(s);
    EXPECT_EQ(shots, From({1, 2}, c.shotFrames)) << "boost " << c.boostDamage << " third " << c.third;
  }
}

TEST_F(TickTest, AScheduledShotIsThrownFromItsSlotAsTheSlotIsWhenItFires) {
  struct Case {
    const char* what;
    int levelThen;  // on the slot when the shot is due; 0: empty
  } cases[] = {{"the slot was emptied", 0}, {"a level-7 mutant took the slot", 7}};
  for (const auto& c : cases) {
    Calm();
    CharController* cc = Ready(3, 1);
    GiveClip(cc, 6, 12);
    cc->attackTik = game().attackSpeed;
    Step();
    EXPECT_EQ(Sequence(cc), "attack");
    ClearField();
    if (c.levelThen > 0) Put(3, 1, c.levelThen)->attackTik = 0;  // not ready to attack by itself
    const std::vector<ObjectRef> before = BulletsInFlight();
    const std::vector<Shot> shots = Shots(14, 2);
    EXPECT_EQ(shots, c.levelThen > 0 ? From({3, 1}, {15}) : std::vector<Shot>{}) << c.what;
    if (c.levelThen == 0) continue;
    // The bullet is the new occupant's.
    const ObjectRef bullet = [&] {
      for (const ObjectRef& b : BulletsInFlight())
        if (std::find(before.begin(), before.end(), b) == before.end()) return b;
      return ObjectRef{};
    }();
    ASSERT_TRUE(bullet.Alive()) << c.what;
    EXPECT_EQ(PoolManager::Instance()->instanceLookup.at(bullet),
              PoolManager::Instance()->prefabLookup.at(Mutant(3, 1)->bullet))
        << c.what;
  }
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
    std::vector<Shot> shots = Shots(120);
    EXPECT_EQ(cc->attackTik, SumOfFrames(120)) << c.addingNewEnemy << c.isBoss;  // still counting
    EXPECT_NE(Sequence(cc), "attack");
    for (const Shot& s : Shots(30, 121)) shots.push_back(s);
    EXPECT_TRUE(shots.empty()) << c.addingNewEnemy << c.isBoss;
    EXPECT_TRUE(BulletsInFlight().empty()) << c.addingNewEnemy << c.isBoss;
  }
}

TEST_F(TickTest, TheDraggedMutantNeitherAttacksNorCounts) {
  Calm();
  CharController* held = Ready(1, 1);
  Ready(3, 2);
  game().attackSpeed = 0.5f;
  session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition({1, 1}), TouchPhase::Began}});
  const std::vector<Shot> shots = Shots(90);
  ASSERT_TRUE(game().dragging);
  EXPECT_EQ(held->attackTik, 0);
  EXPECT_EQ(Sequence(held), "carry");
  EXPECT_FALSE(shots.empty());
  for (const Shot& s : shots) EXPECT_EQ(s.from, (Vec2Int{3, 2})) << s;
}

// ---- spawn timer ---------------------------------------------------------------------------------

TEST_F(TickTest, TheSpawnTimerSpawnsOnceItIsAboveTheInterval) {
  Calm();
  game().spawnTime = SumOfFrames(30);
  game().tik = 0;
  Step(30);
  EXPECT_EQ(MutantsOnField(), 0);
  EXPECT_EQ(game().tik, game().spawnTime);
  EXPECT_GT(SpawnBar(), 0.5f);  // filling up
  Step();
  EXPECT_EQ(Slot(0, 0).stat, 1);
  EXPECT_EQ(game().tik, 0);
  EXPECT_EQ(SpawnBar(), 0);  // restarted empty at once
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
    EXPECT_EQ(SpawnBarRestarts(3 * 61), (std::vector<int>{61, 122, 183})) << c.boostSpawn;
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
      {11, true, 0.81f, false, "chest3"},
      {11, true, 0.8f, false, "chest2"},
      {11, true, 0.51f, false, "chest2"},
      {11, true, 0.5f, false, "chest1"},
      {1, true, 0, false, "chest1"},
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
    const auto drops = ItemsOnField();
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
  Ui::inst->SetSpawnTimer(8, 8, false);  // the bar full, as the timer is
  Step();
  EXPECT_EQ(game().tik, 0);
  EXPECT_EQ(MutantsOnField(), 0);
  EXPECT_EQ(SpawnBar(), 0);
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
  EXPECT_EQ(BossTimerText(), CountdownText(199));
  // Per frame: the tick with what the countdown reads, the boss starting its attack, its stun
  // landing (the boss's "stun" pose), the lost fight.
  std::vector<std::string> got;
  std::string pose = EnemyPose();
  std::int32_t time = game().bossTime;
  for (int frames = 0; game().bossTime > 0 && frames < 2000; ++frames) {
    const std::size_t before = AnalyticsEvents().size();
    Step();
    if (game().bossTime != time) got.push_back(std::to_string(game().bossTime) + " reads \"" + BossTimerText() + '"');
    if (EnemyPose() == "attack" && pose != "attack") got.push_back("the boss attacks");
    if (EnemyPose() == "idle" && pose != "idle") got.push_back("its stun lands");
    const std::vector<std::string> events = AnalyticsEvents();
    for (std::size_t i = before; i < events.size(); ++i)
      if (events[i] == "level_end level_name=31 success=0") got.push_back("lost");
    pose = EnemyPose();
    time = game().bossTime;
  }
  std::vector<std::string> expected;
  for (int t = 198; t >= 0; --t) {
    expected.push_back(std::to_string(t) + " reads \"" + CountdownText(t) + '"');
    if (t > 0 && t % 25 == 0) expected.push_back("the boss attacks");
    // 0.45 s later: after the third tick from the attack (7 frames each), before the fourth.
    if (t + 3 < 199 && (t + 3) % 25 == 0) expected.push_back("its stun lands");
    if (t == 0) expected.push_back("lost");
  }
  EXPECT_EQ(got, expected);
  // The fight is lost but the boss stays until its taunt is over.
  EXPECT_TRUE(game().isBoss);
  EXPECT_TRUE(game().addingNewEnemy);
}

TEST_F(TickTest, TheLastBossTickLosesTheFightExceptInTheTutorial) {
  struct Case {
    bool tutorial;
    int bossTime;
    bool lost;
    const char* reads;  // the countdown
  } cases[] = {
      {false, 0, true, ""},
      {true, 200, false, "0:20"},
  };
  for (const auto& c : cases) {
    Calm();
    game().tutorial = c.tutorial;
    game().isBoss = true;
    game().bossTime = 1;
    game().bossTimeTik = 0.1f;
    Step();
    EXPECT_EQ(game().bossTime, c.bossTime) << c.tutorial;
    EXPECT_EQ(BossTimerText(), c.reads) << c.tutorial;
    // A lost fight: the boss's defeat is logged and the enemy slot is busy with its exit, while
    // the fight itself is over only when the boss has gone.
    EXPECT_EQ(AnalyticsEvents(),
              c.lost ? std::vector<std::string>{"level_end level_name=1 success=0"} : std::vector<std::string>{})
        << c.tutorial;
    EXPECT_EQ(game().addingNewEnemy, c.lost) << c.tutorial;
    EXPECT_TRUE(game().isBoss) << c.tutorial;
  }
}

TEST_F(TickTest, TheCountdownWaitsWhileTheEnemyEnters) {
  Calm();
  game().isBoss = true;
  game().addingNewEnemy = true;
  game().bossTime = 200;
  const std::string shown = BossTimerText();
  Step(60);
  EXPECT_EQ(game().bossTime, 200);
  EXPECT_EQ(BossTimerText(), shown);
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
      EXPECT_EQ(game().bossTime, reached);
      EXPECT_EQ(EnemyPose() == "attack", reached == c.period) << c.level << " at " << reached;
    }
  }
}

// ---- bonus timer ---------------------------------------------------------------------------------

TEST_F(TickTest, TheBonusTimerCountsSecondsAndEnablesTheButtonAtZero) {
  struct Case {
    int bonusTimer;
    Events shown;  // frame, what the button shows from then on
  } cases[] = {
      {1, {{61, "ready"}}},  // a little over one second
      {3, {{61, "00:02"}, {122, "00:01"}, {183, "ready"}}},
  };
  for (const auto& c : cases) {
    Calm();
    game().bonusTimer = c.bonusTimer;
    game().bonusTimerTik = 0;
    // The button as play starts with a bonus pending.
    Ui::inst->EnableBonusBtn(false);
    Ui::inst->UpdateBonusBtn(c.bonusTimer);
    Events shown;
    std::string before = BonusButton();
    for (int f = 1; f <= 200; ++f) {
      Step();
      if (BonusButton() != before) shown.emplace_back(f, BonusButton());
      before = BonusButton();
    }
    EXPECT_EQ(shown, c.shown) << c.bonusTimer;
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
    EXPECT_TRUE(ItemsOnField().empty());
    Step();
    EXPECT_EQ(ItemsOnField().size(), 1u) << "a random item dropped at " << c.value;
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
    EXPECT_TRUE(ItemsOnField().empty()) << c.isBoss << c.tutorial;
  }
}

// ---- frame-rate probe ----------------------------------------------------------------------------

// How often the quality fallback has run (it reports each run to analytics), and how many floor
// tiles it has switched to the cheap material.
struct LowSettings {
  long runs;
  long cheapTiles;
  bool operator==(const LowSettings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LowSettings& s) {
  return out << s.runs << " runs, " << s.cheapTiles << " cheap tiles";
}

LowSettings LowSettingsOf(const std::vector<std::string>& events, const Game& game) {
  const auto cheap = [&](const PlaceObj* p) { return p->sr && p->sr->material == game.lowMatherial; };
  return {long(std::count(events.begin(), events.end(), "lowSettingsEnabled")),
          long(std::count_if(game.tilesPlaceObjs.begin(), game.tilesPlaceObjs.end(), cheap))};
}

TEST_F(TickTest, TheFrameRateProbeDecidesOnceAfterTenSeconds) {
  struct Case {
    double step;
    bool low;
  } cases[] = {{0.04, true}, {0.02, false}};  // 25 fps, 50 fps
  for (const auto& c : cases) {
    app::SessionOptions options;
    options.step = c.step;
    Boot(options);
    const LowSettings none{0, 0}, applied{c.low ? 1 : 0, c.low ? long(game().tilesPlaceObjs.size()) : 0};
    ASSERT_EQ(game().tilesPlaceObjs.size(), 84u);
    StepToTime(9.6);
    EXPECT_FALSE(game().fpsCounted) << c.step;
    EXPECT_EQ(LowSettingsOf(AnalyticsEvents(), game()), none) << c.step;
    StepToTime(10.4);
    EXPECT_TRUE(game().fpsCounted) << c.step;
    EXPECT_EQ(LowSettingsOf(AnalyticsEvents(), game()), applied) << c.step;
    EXPECT_EQ(game().m_nextTimeToCountFps, 20) << c.step;
    EXPECT_EQ(game().m_startedToCountFps, 0) << c.step;
    StepToTime(30.4);  // the deadline only moves on
    EXPECT_EQ(LowSettingsOf(AnalyticsEvents(), game()), applied) << c.step;
    EXPECT_EQ(game().m_nextTimeToCountFps, 40) << c.step;
    EXPECT_EQ(game().m_startedToCountFps, 0) << c.step;
  }
}

TEST_F(TickTest, PresentationTimeMovesTheProbeDeadline) {
  app::SessionOptions options;
  options.step = 0.04;
  Boot(options);
  game().showingPresentation = true;
  game().m_startedToCountFps = 0;
  Step(50);  // 2 s
  EXPECT_NEAR(game().m_nextTimeToCountFps, 12, 1e-3);
  EXPECT_EQ(game().m_startedToCountFps, 0);
  game().showingPresentation = false;
  StepToTime(11);
  EXPECT_FALSE(game().fpsCounted);
  StepToTime(12.4);
  EXPECT_TRUE(game().fpsCounted);
  EXPECT_EQ(LowSettingsOf(AnalyticsEvents(), game()).runs, 1);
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
    ASSERT_TRUE(ShowsStun(2, 1)) << c.what;
    game().isBoss = c.isBoss;
    game().bossTime = 200;
    game().showingPresentation = c.showingPresentation;
    game().tutorial = c.tutorialLetsMerge;
    game().tutorialLetMerge = c.tutorialLetsMerge;
    ClearRecords();
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition({2, 1}), TouchPhase::Began}});
    Step();
    EXPECT_EQ(cc->isStun, !c.wakes) << c.what;
    EXPECT_EQ(ShowsStun(2, 1), !c.wakes) << c.what;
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

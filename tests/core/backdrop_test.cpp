// The quality fallback of the floor tiles, the window particles behind the field and the enemy's
// own tint after a hit flash, on the real content.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace vx::testing {
namespace {

// Low settings give a tile's col, selectedCol and stunCol this fixed alpha, whatever alpha they
// had before. The alpha drawn on the sprite follows another rule: it is halved.
constexpr float kLowAlpha = 0.55f;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Keeps the field still for every test here. SetUp first boots the game through the base class,
// because game() reads the session created there, then lets the first enemy finish entering before
// it calls Quiet().
class BackdropTest : public GameTest {
 protected:
  // Starts once the first enemy stands, with nothing on the field.
  void SetUp() override {
    GameTest::SetUp();
    // The bound turns an entrance that never ends into a failure instead of a hang: 300 frames are
    // 5 seconds at 60 frames per second. The fatal assertion after it makes GoogleTest skip the
    // test body.
    for (int frames = 0; game().addingNewEnemy && frames < 300; ++frames) Step();
    ASSERT_FALSE(game().addingNewEnemy) << "the first enemy never finished its entrance";
    Quiet();
  }

  // Hands out the game's own list by reference, so a speed written through it changes the live
  // particle systems.
  std::vector<ParticleSystem*>& Systems() { return game().bgWindowPartModules; }

  // The speeds come in list order, so a position in an expected vector stands for one particular
  // system.
  std::vector<float> Speeds() {
    std::vector<float> out;
    for (const ParticleSystem* ps : Systems()) out.push_back(ps->simulationSpeed);
    return out;
  }

  // Adding 0.5 rounds to the nearest frame instead of cutting down, so a product that lands just
  // under a whole number does not lose a frame: 3 seconds give 180 frames.
  void StepSeconds(double seconds) { Step(int(seconds * 60 + 0.5)); }
};

// ---- the quality fallback ------------------------------------------------------------------------

TEST_F(BackdropTest, LowSettingsPutEveryTileOnTheCheapMaterialAtHalfItsOpacity) {
  Game& g = game();
  ASSERT_EQ(g.tilesPlaceObjs.size(), 84u);
  EXPECT_EQ(g.lowMatherial, kFlatMaterial) << "the field's content names the renderer's cheap material";
  struct Before {
    Color col, selectedCol, stunCol;
    float alpha;
  };
  // Copies are taken because ApplyLowSettings overwrites these very colours. The later loop pairs
  // copy i with tile i, so the call must keep the order of tilesPlaceObjs.
  std::vector<Before> before;
  // The set reduces the 84 tiles to their distinct opacities, which shows that the halving is
  // tried on opaque and translucent tiles alike.
  std::set<float> alphas;
  for (const PlaceObj* p : g.tilesPlaceObjs) {
    before.push_back({p->col, p->selectedCol, p->stunCol, p->sr->color.a});
    alphas.insert(p->sr->color.a);
  }
  EXPECT_EQ(alphas, (std::set<float>{0.09f, 0.24f, 1}))
      << "the slots and corner studs are opaque, the rings around the field translucent";

  // The log is a local object, so the sink is detached again right after the call, before the
  // object goes out of scope. That also limits the capture to what this one call writes.
  LogCapture log;
  engine().GetLog().SetSink(&log);
  ClearRecords();
  g.ApplyLowSettings();
  engine().GetLog().SetSink(nullptr);

  EXPECT_TRUE(log.Contains("ApplyLowSettings()"));
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"lowSettingsEnabled"});
  for (std::size_t i = 0; i < before.size(); ++i) {
    const PlaceObj& p = *g.tilesPlaceObjs[i];
    SCOPED_TRACE("tile " + std::to_string(i) + " at opacity " + std::to_string(before[i].alpha));
    EXPECT_EQ(p.sr->material, kFlatMaterial);
    EXPECT_EQ(p.col, WithAlpha(before[i].col, kLowAlpha));
    EXPECT_EQ(p.selectedCol, WithAlpha(before[i].selectedCol, kLowAlpha));
    EXPECT_EQ(p.stunCol, WithAlpha(before[i].stunCol, kLowAlpha));
    // Half of each tile's own opacity: 1 becomes 0.5, 0.24 becomes 0.12 and 0.09 becomes 0.045.
    EXPECT_EQ(p.sr->color, (Color{1, 1, 1, before[i].alpha / 2})) << "white at half its former opacity";
  }
}

// Highlights and stuns after the fallback show the tile's own colours at the low opacity.
TEST_F(BackdropTest, TilesShownAfterLowSettingsKeepTheLowOpacity) {
  Game& g = game();
  Put(0, 0, 2);
  Put(1, 1, 2);
  const PlaceObj& tile = *Slot(1, 1).placeObj.GetComponent<PlaceObj>();
  // Copied before the fallback changes them. The tile itself is held by reference, so its sprite
  // is read live after each action.
  const Color col = tile.col, selectedCol = tile.selectedCol, stunCol = tile.stunCol;
  g.ApplyLowSettings();
  struct Case {
    const char* what;
    std::function<void()> act;
    Color shown;
  } cases[] = {
      {"highlighted",
       [&] {
         g.SelectPlacesOfLevel({0, 0});
       },
       WithAlpha(selectedCol, kLowAlpha)},
      {"highlight off", [&] { g.SelectPlacesOfLevel(); }, WithAlpha(col, kLowAlpha)},
      {"stunned",
       [&] {
         g.ShowStun({1, 1}, true);
       },
       WithAlpha(stunCol, kLowAlpha)},
      {"woken",
       [&] {
         g.ShowStun({1, 1}, false);
       },
       WithAlpha(col, kLowAlpha)},
  };
  // The cases share one tile and build on each other: the second undoes the highlight of the
  // first, and the fourth ends the stun of the third. Their order matters.
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(tile.sr->color, c.shown) << c.what;
    EXPECT_EQ(tile.sr->material, kFlatMaterial) << c.what;
  }
}

// ---- the window particles ------------------------------------------------------------------------

TEST_F(BackdropTest, TheWindowParticlesStandBehindTheFieldAndWoundDownAtStartUp) {
  const Game& g = game();
  ASSERT_TRUE(g.bgWindowPt.Alive());
  ASSERT_TRUE(g.bgWindowPart.Alive());
  EXPECT_TRUE(g.bgWindowPart.IsChildOf(g.GetGameObject()));
  EXPECT_EQ(g.bgWindowPart.LocalPosition(), (Vec3{0, 0, -100}));
  ASSERT_EQ(g.bgWindowPartModules.size(), 4u);
  EXPECT_EQ(g.bgWindowPartModules, g.bgWindowPart.GetComponentsInChildren<ParticleSystem>(true));
  // Play began more than 0.2 s ago: the start-up wound them down with 1.3.
  EXPECT_EQ(Speeds(), (std::vector<float>{1.3f, 2.6f, 2.6f, 1}));
  for (const ParticleSystem* ps : g.bgWindowPartModules) EXPECT_FALSE(ps->loop);
}

// Winding down writes simspeed to the first system and twice that to the next two, so 2.5 gives
// 2.5, 5 and 5. Starting ignores simspeed: 2.5 is passed there too, yet each speed becomes 1.
TEST_F(BackdropTest, StartingSetsSpeedOneAndWindingDownSpeedsUpOnlyTheFirstThree) {
  struct Case {
    bool start;
    float simspeed;
    std::vector<float> speeds;
  } cases[] = {
      {true, 2.5f, {1, 1, 1, 1}},
      {false, 2.5f, {2.5f, 5, 5, 0.7f}},
      {false, 1.3f, {1.3f, 2.6f, 2.6f, 0.7f}},
  };
  for (const Case& c : cases) {
    // No case writes 0.7, so finding it on the fourth system afterwards proves that winding down
    // left that system alone.
    for (ParticleSystem* ps : Systems()) ps->simulationSpeed = 0.7f;
    game().StartStopBgPt(c.start, c.simspeed);
    EXPECT_EQ(Speeds(), c.speeds) << c.start << " " << c.simspeed;
    for (const ParticleSystem* ps : Systems()) EXPECT_EQ(ps->loop, c.start) << c.start << " " << c.simspeed;
  }
}

TEST_F(BackdropTest, TheWindowParticlesPlayWhileStartedAndAreGoneSoonAfterWindingDown) {
  // The start-up particles must be gone first, or they could be mistaken for particles of the
  // start below.
  StepSeconds(10);
  for (const ParticleSystem* ps : Systems()) ASSERT_FALSE(ps->IsPlaying()) << "the start-up's showing is over";

  game().StartStopBgPt(true, 2.5f);
  StepSeconds(3);
  for (std::size_t k = 0; k < Systems().size(); ++k) {
    EXPECT_TRUE(Systems()[k]->IsEmitting()) << k;
    EXPECT_FALSE(Systems()[k]->Particles().empty()) << k;
  }
  game().StartStopBgPt(false, 2.5f);
  StepSeconds(1);  // the current emission cycle ends, at the latest a second on
  for (std::size_t k = 0; k < Systems().size(); ++k) EXPECT_FALSE(Systems()[k]->IsEmitting()) << k;
  // The start set all speeds to 1 and winding down leaves the fourth system there, so the wait has
  // to cover a full lifetime at normal speed.
  StepSeconds(4.5);  // the longest lifetime at speed 1, and a margin
  for (std::size_t k = 0; k < Systems().size(); ++k) EXPECT_TRUE(Systems()[k]->Particles().empty()) << k;
}

// ---- the enemy's tint after a flash --------------------------------------------------------------

TEST_F(BackdropTest, TheEnemysOwnTintReturnsUnlessAnEnemyIsComingOrGoing) {
  Game& g = game();
  const Color flash{1, 0.2f, 0.2f, 1};
  struct Case {
    const char* what;
    bool addingNewEnemy;
    std::function<void()> act;
    bool restored;
  } cases[] = {
      {"standing", false, [&] { g.ChangeBackColor(); }, true},
      {"entering or leaving", true, [&] { g.ChangeBackColor(); }, false},
      {"the killing blow", false,
       [&] {
         // The lambda captures by reference, so the hit points are read when the case runs. One
         // more than what is left makes the blow lethal.
         g.Damage({0, 0}, g.currectEnemyHp + 1, false, false);
       },
       true},
  };
  for (const Case& c : cases) {
    ClipPlayer* clip = g.enemyInst.GetComponent<CharController>()->animClip;
    ASSERT_NE(clip, nullptr) << c.what;
    // The flash colour is set by hand before each action, so a tint that still equals it
    // afterwards means the action did not restore enemyColor.
    clip->tint = flash;
    g.addingNewEnemy = c.addingNewEnemy;
    c.act();
    EXPECT_EQ(clip->tint, c.restored ? g.enemyColor : flash) << c.what;
  }
}

}  // namespace
}  // namespace vx::testing

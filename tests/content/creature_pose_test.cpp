// The pose table's arithmetic on a small hand-made table: which phase a frame falls in (the end
// of a phase is exclusive, a one-frame sequence is at its start) and how each wave moves a
// number around its phase's value.
#include <gtest/gtest.h>

#include <numbers>

#include "content/kit/creature_pose.h"

namespace vx::content {
namespace {

// Only the numbers under test are set; the others keep their rest values, which the cases check as
// well.
PoseTable SmallTable() {
  PoseTable table;
  PosePhase windUp, strike;
  // strike sets no until, and as the last phase it runs to the end.
  windUp.until = 0.5f;
  windUp.squashX.base = 1.2f;
  windUp.mood = Mood::Fierce;
  strike.squashX.base = 0.8f;
  strike.mood = Mood::Shout;
  table.phases[int(Pose::Attack)] = {windUp, strike};

  PosePhase stay;
  // The quarter-turn shift starts the sine at its top: 0 + 2 at frame 0, and 0 - 2 half way round.
  stay.tilt = {0, 2, PoseWave::Sine, std::numbers::pi_v<float> / 2};
  table.phases[int(Pose::Stay)] = {stay};
  PosePhase carry;
  // Sway goes by the frame's parity: 1 + 3 = 4 on even frames, 1 - 3 = -2 on odd ones.
  carry.feetSwing = {1, 3, PoseWave::Sway};
  carry.dangling = true;
  table.phases[int(Pose::Carry)] = {carry};
  PosePhase idle;
  idle.spin = {0, 360, PoseWave::Ramp};
  table.phases[int(Pose::Idle)] = {idle};
  PosePhase win;
  win.lift = {1, 10, PoseWave::Arch};
  table.phases[int(Pose::Win)] = {win};
  return table;
}

struct PoseCase {
  const char* what;
  Pose pose;
  int frame, frames;
  float squashX, tilt, feetSwing, spin, lift;
  Mood mood;
};

TEST(PoseTable, PhasesFollowTheProgressAndWavesRideOnTheirValues) {
  const PoseTable table = SmallTable();
  // Phases and waves measure progress differently. A phase is chosen by frame / (frames - 1):
  // frame 1 of 3 is at 0.5, which is no longer below until, so strike applies. Waves use frame /
  // frames: the ramp at frame 1 of 4 gives 360 / 4 = 90, and the arch at frame 2 of 4 gives 1 + 10
  // = 11. A one-frame sequence has no last step to divide by and counts as 0.
  const PoseCase cases[] = {
      {"first frame in the first phase", Pose::Attack, 0, 3, 1.2f, 0, 0, 0, 0, Mood::Fierce},
      {"a phase ends before its until", Pose::Attack, 1, 3, 0.8f, 0, 0, 0, 0, Mood::Shout},
      {"the last phase lasts to the end", Pose::Attack, 2, 3, 0.8f, 0, 0, 0, 0, Mood::Shout},
      {"one frame is the start", Pose::Attack, 0, 1, 1.2f, 0, 0, 0, 0, Mood::Fierce},
      {"sine with a shift", Pose::Stay, 0, 4, 1, 2, 0, 0, 0, Mood::Calm},
      {"sine half way round", Pose::Stay, 2, 4, 1, -2, 0, 0, 0, Mood::Calm},
      {"sway on an even frame", Pose::Carry, 2, 4, 1, 0, 4, 0, 0, Mood::Calm},
      {"sway on an odd frame", Pose::Carry, 1, 4, 1, 0, -2, 0, 0, Mood::Calm},
      {"ramp", Pose::Idle, 1, 4, 1, 0, 0, 90, 0, Mood::Calm},
      {"arch at its top", Pose::Win, 2, 4, 1, 0, 0, 0, 11, Mood::Calm},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CreaturePose p = table.At(c.pose, c.frame, c.frames);
    EXPECT_NEAR(p.squashX, c.squashX, 1e-5f);
    EXPECT_NEAR(p.squashY, 1, 1e-6f) << "a number the table leaves out keeps its rest value";
    EXPECT_NEAR(p.tilt, c.tilt, 1e-5f);
    EXPECT_NEAR(p.feetSwing, c.feetSwing, 1e-5f);
    // Spin is in the tens of degrees, so its tolerance is wider than that of the small numbers.
    EXPECT_NEAR(p.spin, c.spin, 1e-3f);
    EXPECT_NEAR(p.lift, c.lift, 1e-5f);
    EXPECT_EQ(p.mood, c.mood);
    EXPECT_EQ(p.dangling, c.pose == Pose::Carry);
    EXPECT_FLOAT_EQ(p.phase, float(c.frame) / float(c.frames));
  }
}

}  // namespace
}  // namespace vx::content

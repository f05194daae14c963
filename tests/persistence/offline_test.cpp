/*
 * Moves the device clock while the game is away, lets RestoreTimeSave measure the gap from
 * savedTime, and checks the coins then offered. The bonus countdown drops at once, but the window
 * opens only five seconds later, so the tests step frames before reading the offer. Each return
 * moves savedTime to now, which keeps one absence from being paid twice. The last two tests cover
 * a start instead of a return.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "persistence_fixture.h"
#include "ui/common_ui_window.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

class OfflineTest : public PersistenceTest {
 protected:
  // Leaves the game for seconds of wall-clock time and comes back to the foreground.
  void AwayAndBack(double seconds) {
    Device().AdvanceClock(seconds);
    SaveSystem::RestoreTimeSave(true);
  }
  // What the offline window offers once it is open: the amount taken and with the advert.
  std::optional<std::pair<std::int64_t, std::int64_t>> Offer() {
    if (!Ui::inst->offline.ActiveSelf()) return std::nullopt;
    const auto* window = Ui::inst->offline.GetComponent<CommonUiWindow>();
    // The advert amount waits in addAfterAds, the field that SpawnDrop pays from.
    return std::pair{window->nums.at(0), game().addAfterAds.add_coins};
  }
  void Close() {
    // Offer goes by ActiveSelf, so a window left open would pass for the next case's offer.
    Ui::inst->offline.SetActive(false);
    game().showingPresentation = false;
  }
  void StepSeconds(double seconds) { Step(int(seconds * 60) + 1); }
};

TEST_F(OfflineTest, TimeAwayPaysFromTenMinutesOnCappedAtSixHoursAndRunsTheBonusCountdown) {
  struct Case {
    const char* what;
    double away;
    int level;
    int bonusBefore;
    std::optional<std::int64_t> paid;  // nullopt: no window
    int bonusAfter;
  } cases[] = {
      {"9 min 59 s", 599, 1, 1000, std::nullopt, 401},   {"10 min", 600, 1, 1000, 720, 400},
      {"1 h at level 1", 3600, 1, 1000, 4320, 0},        {"1 h at level 2", 3600, 2, 0, 4320, 0},
      {"1 h at level 3", 3600, 3, 0, 6480, 0},           {"30 min at level 3", 1800, 3, 0, 3240, 0},
      {"1 h at level 10", 3600, 10, 0, 21600, 0},        {"6 h at level 10", 6 * 3600, 10, 0, 129600, 0},
      {"3 days", 3 * 86400, 1, 5000, 25920, 0},          {"50 min, bonus 1800", 3000, 1, 1800, 3600, 0},
      {"50 min, bonus 5000", 3000, 1, 5000, 3600, 2000},
  };
  // The amounts fit 0.6 coins a second per level, with level 1 paid as level 2: an hour at level 3
  // gives 3600 * 1.8 = 6480. Three days count as 21600 s, so 21600 * 1.2 = 25920. The countdown
  // stops at 0 and runs even when nothing is paid: 1000 - 599 = 401.
  for (const Case& c : cases) {
    game().savedTime = SaveSystem::LocalTime();
    game().currectEnemyLevel = c.level;
    game().bonusTimer = c.bonusBefore;
    lines.Clear();
    AwayAndBack(c.away);
    EXPECT_EQ(game().bonusTimer, c.bonusAfter) << c.what;
    EXPECT_EQ(game().savedTime, SaveSystem::LocalTime()) << c.what << ": the saved time is now";
    EXPECT_EQ(LinesWith("OFFLINE DROP = "), c.paid ? 1 : 0) << c.what;
    // 295 frames, just short of the 300 in 5 s; the 13 stepped next bring it to 308.
    StepSeconds(4.9);
    EXPECT_EQ(Offer(), std::nullopt) << c.what << ": the window waits 5 s";
    StepSeconds(0.2);
    const auto expected = c.paid ? std::optional(std::pair(*c.paid, 2 * *c.paid)) : std::nullopt;
    EXPECT_EQ(Offer(), expected) << c.what;
    Close();
  }
}

TEST_F(OfflineTest, TheWindowOpensInRealTimeWhateverTheGameSpeed) {
  game().savedTime = SaveSystem::LocalTime();
  engine().GetTime().SetTimeScale(0);
  AwayAndBack(600);
  StepSeconds(5.1);
  EXPECT_EQ(Offer(), std::pair(std::int64_t{720}, std::int64_t{1440}));
  EXPECT_EQ(LinesWith("OFFLINE DROP = 720"), 1);
}

TEST_F(OfflineTest, ASecondReturnWithinTenMinutesPaysNothing) {
  game().savedTime = SaveSystem::LocalTime();
  AwayAndBack(3600);
  StepSeconds(5.1);
  EXPECT_EQ(Offer(), std::pair(std::int64_t{4320}, std::int64_t{8640}));
  Close();
  lines.Clear();
  // Measured from the first return. From the original save it would be at least 3600 + 540 = 4140
  // s, and would pay.
  AwayAndBack(540);
  StepSeconds(5.1);
  EXPECT_EQ(Offer(), std::nullopt);
  EXPECT_EQ(LinesWith("OFFLINE DROP"), 0);
}

TEST_F(OfflineTest, AClockThatWentBackPaysNothingAndLeavesTheBonusAlone) {
  game().savedTime = SaveSystem::LocalTime() + 7200;
  game().bonusTimer = 900;
  lines.Clear();
  SaveSystem::RestoreTimeSave(true);
  EXPECT_EQ(LinesWith("LLLLLLLLLLLLL timePassed=-7200 "), 1);
  // Subtracting the negative gap would have raised the countdown to 900 + 7200 = 8100.
  EXPECT_EQ(game().bonusTimer, 900);
  EXPECT_EQ(game().savedTime, SaveSystem::LocalTime());
  StepSeconds(5.1);
  EXPECT_EQ(Offer(), std::nullopt);
}

TEST_F(OfflineTest, TimeAwayBeforeAStartIsPaidWhenPlayStarts) {
  game().coins = 10;
  Device().SetNow({2024, 1, 1, 9, 0, 0, 0});
  SaveSystem::SaveGame();
  // Two hours lie between the save and this start: 7200 * 1.2 = 8640 coins, doubled to 17280 with
  // the advert.
  Restart(Storage().Files(), LocalDateTime{2024, 1, 1, 11, 0, 0, 0});
  EXPECT_EQ(game().showOfflineDropOnStart, 7200);
  EXPECT_EQ(LinesWith("OFFLINE DROP = 8640"), 1);
  StepSeconds(5.1);
  EXPECT_EQ(Offer(), std::pair(std::int64_t{8640}, std::int64_t{17280}));
}

TEST_F(OfflineTest, WithoutASaveNothingIsPaidAtStart) {
  // -1 means there is no absence to pay, as distinct from one of 0 seconds.
  EXPECT_EQ(game().showOfflineDropOnStart, -1.0);
  StepSeconds(5.1);
  EXPECT_EQ(Offer(), std::nullopt);
}

}  // namespace
}  // namespace vx::testing

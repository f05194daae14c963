// Leaving and returning: one reminder on leaving, the time away paid once on returning, however
// the platform reports the change (focus, pause or both), and a reminder again on quitting.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace vx::testing {
namespace {

class AppLifecycleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().GetLog().SetSink(&lines);
  }
  void TearDown() override { engine().GetLog().SetSink(nullptr); }

  RecordingNotifications& Notifications() { return session->Backend().notifications; }
  // How often the time away was settled (each settling logs the time passed).
  int Settled() const {
    int count = 0;
    for (const LogCapture::Line& line : lines.Lines()) count += line.text.find("timePassed=") != std::string::npos;
    return count;
  }

  LogCapture lines;
};

TEST_F(AppLifecycleTest, OneReminderOnLeavingAndOnePaymentOnReturningHoweverTheChangeIsReported) {
  using Report = void (*)(Engine&, bool away);
  const auto focus = [](Engine& e, bool away) { e.ApplicationFocus(!away); };
  const auto pause = [](Engine& e, bool away) { e.ApplicationPause(away); };
  const struct Case {
    const char* what;
    Report first, second;
  } cases[] = {
      {"focus then pause", focus, pause}, {"pause then focus", pause, focus},
      {"focus only", focus, focus},       {"pause only", pause, pause},
  };
  for (const Case& c : cases) {
    const std::size_t scheduled = Notifications().Scheduled().size();
    lines.Clear();
    c.first(engine(), true);
    c.second(engine(), true);
    ASSERT_EQ(Notifications().Scheduled().size(), scheduled + 1) << c.what;
    const Notification& reminder = Notifications().Scheduled().back();
    EXPECT_EQ(reminder.title, "Hurry to collect!") << c.what;
    EXPECT_EQ(reminder.text, "Your offline earnings are maxed out!") << c.what;
    EXPECT_EQ(reminder.smallIcon, "icon_s");
    EXPECT_EQ(reminder.largeIcon, "icon_l");
    EXPECT_EQ(reminder.channelId, "channel_id");
    EXPECT_EQ(reminder.fireInSeconds, 360 * 60) << c.what << ": six hours of offline earnings";
    EXPECT_EQ(Settled(), 0) << c.what;

    c.first(engine(), false);
    c.second(engine(), false);
    EXPECT_EQ(Settled(), 1) << c.what;
    EXPECT_TRUE(Notifications().Pending().empty()) << c.what << ": the reminder is cancelled on return";
    EXPECT_EQ(Notifications().Scheduled().size(), scheduled + 1) << c.what;
  }
}

TEST_F(AppLifecycleTest, ReturningWithoutHavingLeftPaysNothing) {
  lines.Clear();
  engine().ApplicationFocus(true);
  engine().ApplicationPause(false);
  EXPECT_EQ(Settled(), 0);
  EXPECT_TRUE(Notifications().Scheduled().empty());
}

TEST_F(AppLifecycleTest, QuittingInTheBackgroundSchedulesTheReminderAgain) {
  engine().ApplicationFocus(false);
  ASSERT_EQ(Notifications().Pending().size(), 1u);
  const int cancels = Notifications().CancelCount();
  lines.Clear();
  engine().ApplicationQuit();
  EXPECT_TRUE(lines.Contains("Application ending after "));
  EXPECT_EQ(Notifications().CancelCount(), cancels + 1) << "the earlier reminder goes first";
  EXPECT_EQ(Notifications().Pending().size(), 1u);
  EXPECT_EQ(Notifications().Scheduled().size(), 2u);
}

TEST_F(AppLifecycleTest, TheSceneLoadRegistersTheChannelAndClearsOldReminders) {
  ASSERT_EQ(Notifications().Channels().size(), 1u);
  const NotificationChannel& channel = Notifications().Channels()[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_GE(Notifications().CancelCount(), 1);
}

}  // namespace
}  // namespace vx::testing

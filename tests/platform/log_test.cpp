/*
 * Sends lines through a log into a capture object standing in as its sink, then reads back what
 * arrived. An empty line list after a call therefore proves that the line was dropped or went
 * elsewhere, and this is how both the on/off switch and the change of sink are tested.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Log, SendsLinesWithLevelsToItsSink) {
  LogCapture capture;
  Log log(&capture);
  log.Info("fieldBlockSize=1.5");
  log.Warning("No pool contains the object: Coin");
  log.Error("broken");

  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].text, "fieldBlockSize=1.5");
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[2].level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains("object: Coin"));
  EXPECT_FALSE(capture.Contains("Crystal"));

  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_FALSE(capture.Contains("broken"));
}

TEST(Log, SwitchedOffDropsLinesUntilSwitchedOn) {
  LogCapture capture;
  Log log(&capture);
  EXPECT_TRUE(log.Enabled());
  log.SetEnabled(false);
  EXPECT_FALSE(log.Enabled());
  log.Info("dropped");
  log.Error("dropped too");
  EXPECT_TRUE(capture.Lines().empty());

  log.SetEnabled(true);
  log.Info("kept");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "kept");
}

TEST(Log, DefaultSinkWritesTaggedLinesToStderr) {
  LogCapture capture;
  Log log(&capture);
  // A null sink selects the default one, which writes to stderr with a level tag. The empty line
  // list at the end shows that the capture was detached, not merely joined by stderr.
  log.SetSink(nullptr);
  testing::internal::CaptureStderr();
  log.Info("a");
  log.Warning("b");
  log.Error("c");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] a\n[warning] b\n[error] c\n");
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace vx

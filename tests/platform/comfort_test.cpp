// The comfort options' file: what is written reads back, a missing file is all off, and a file
// that cannot be used is named in the log, kept aside with its bytes and read as all off; the
// engine applies what it reads and keeps a change at once.
#include "platform/comfort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "backends/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/tween_system.h"

namespace vx {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The log writes into the capture, so a test can count the lines and read their level and text.
// The capture is declared first because the log is given its address.
class ComfortFileTest : public ::testing::Test {
 protected:
  MemoryStorage files;
  LogCapture capture;
  Log log{&capture};
};

TEST_F(ComfortFileTest, WrittenOptionsReadBackAndNoFileIsAllOff) {
  // Nothing has been written yet. The check for an empty log at the end covers this read too, so a
  // missing file is no cause for a warning.
  EXPECT_EQ(ReadComfortOptions(files, log), ComfortOptions{});
  const ComfortOptions cases[] = {{true, false, false, false},
                                  {false, true, false, true},
                                  {false, false, true, false},
                                  {true, true, true, true},
                                  {}};
  // Each case overwrites the file of the one before. The last is all off, which is why the text
  // compared below has four false values.
  for (const ComfortOptions& options : cases) {
    ASSERT_TRUE(WriteComfortOptions(files, log, options));
    EXPECT_EQ(ReadComfortOptions(files, log), options);
  }
  const std::vector<std::uint8_t>& text = files.Files().at(kComfortFileName);
  // Options that are off are written out too, with the names in alphabetical order and a newline
  // at the end.
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "{\"colourCues\":false,\"largerText\":false,\"reduceFlashing\":false,\"reduceMotion\":false}\n");
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ComfortFileTest, AFileThatCannotBeUsedIsNamedKeptAsideAndReadAsAllOff) {
  struct Case {
    std::string text;
    const char* why;
  };
  // Each text fails for a different reason. The third and the last hold a valid reduceMotion that
  // is true, yet the result is all off: a file is used whole or not at all. The last is good JSON
  // of 22 bytes followed by 2097152 spaces, 2097174 in all, so only its size can rule it out.
  const Case cases[] = {
      {"{\"reduceMotion\": tru", "(it is not JSON)"},
      {"[true, true]", "(it is not an object of options)"},
      {"{\"reduceMotion\": true, \"bigFont\": true}", "(\"bigFont\" is not a comfort option)"},
      {"{\"largerText\": 1}", "(\"largerText\" is not true or false)"},
      {"{\"reduceMotion\": true}" + std::string(std::size_t{1} << 21, ' '), "is 2097174 bytes, more than the 1048576"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Fresh storage and an empty capture, so the kept copy and the single log line can only come
    // from this case.
    files = MemoryStorage();
    capture.Clear();
    ASSERT_TRUE(files.WriteAtomic(kComfortFileName, Bytes(c.text)));
    EXPECT_EQ(ReadComfortOptions(files, log), ComfortOptions{});
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string& line = capture.Lines()[0].text;
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(line.find("memory:/comfort-settings.json cannot be used"), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    EXPECT_NE(line.find("kept as comfort-settings.json.damaged"), std::string::npos) << line;
    // The bad file is moved and not copied, so the next start finds no file and reads all off
    // without another warning.
    EXPECT_FALSE(files.Exists(kComfortFileName));
    EXPECT_EQ(files.Files().at("comfort-settings.json.damaged"), Bytes(c.text)) << "nothing is lost";
  }
}

TEST_F(ComfortFileTest, TheEngineReadsTheFileWhenToldAndAppliesAndKeepsAChangeAtOnce) {
  HeadlessBackend backend;
  ASSERT_TRUE(WriteComfortOptions(backend.files, log, {true, false, true, false}));
  {
    // Constructing the engine reads nothing; the options in the file take effect only at
    // LoadComfort.
    Engine engine(backend.GetServices());
    EXPECT_EQ(engine.Comfort(), ComfortOptions{}) << "off until read";
    engine.LoadComfort();
    EXPECT_EQ(engine.Comfort(), (ComfortOptions{true, false, true, false}));
    EXPECT_EQ(engine.Tweens().MotionScale(), kReducedMotionScale);
    EXPECT_EQ(engine.TextScale(), kLargerTextScale);
    // Every option is flipped, so both scales have to return to 1 and not merely keep what was
    // loaded.
    engine.SetComfort({false, true, false, true});
    EXPECT_EQ(engine.Tweens().MotionScale(), 1);
    EXPECT_EQ(engine.TextScale(), 1);
  }
  // The first engine is gone by now, so these values come from the file that SetComfort wrote.
  EXPECT_EQ(ReadComfortOptions(backend.files, log), (ComfortOptions{false, true, false, true}));
  backend.files.SetFailWrites(true);
  LogCapture engineLog;
  Engine engine(backend.GetServices());
  // The sink is set before the change so that it catches the warning about the failed write. It is
  // declared ahead of the engine and so outlives it.
  engine.GetLog().SetSink(&engineLog);
  engine.SetComfort({false, false, true, false});
  EXPECT_EQ(engine.TextScale(), kLargerTextScale) << "a failed write still applies for the run";
  EXPECT_TRUE(engineLog.Contains("the comfort options are not kept for the next run"));
}

}  // namespace
}  // namespace vx

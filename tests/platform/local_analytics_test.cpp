/*
 * Runs the local analytics over in-memory storage, a fake clock and a captured log. Events end up
 * as one JSON object per line in a file, and the remote settings and the player's switch are read
 * from files of their own, so the tests write those files first and look at stored files, returned
 * values and log lines afterwards. Making a second object over the same storage plays the next
 * start of the program. Fetch results arrive only when Poll is called.
 */
#include "platform/local_analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "platform/log.h"

namespace vx {
namespace {

using Json = nlohmann::json;

class LocalAnalyticsTest : public ::testing::Test {
 protected:
  // The one-digit hour, minute and second and the 42 milliseconds make missing zero padding
  // visible: the fraction must be written as .042.
  LocalAnalyticsTest() { device.SetNow({2026, 12, 25, 9, 5, 7, 42}); }

  void PutFile(const std::string& name, const std::string& text) {
    // ASSERT leaves only this helper, so after a failed write the test is marked as failed but
    // still runs on.
    ASSERT_TRUE(files.WriteAtomic(name, std::vector<std::uint8_t>(text.begin(), text.end())));
  }
  // The event log's lines, each parsed.
  std::vector<Json> EventLines() const {
    std::vector<Json> lines;
    const std::optional<std::vector<std::uint8_t>> bytes = files.Read(LocalAnalytics::kEventLogName);
    if (!bytes) return lines;
    std::istringstream text(std::string(bytes->begin(), bytes->end()));
    // A line that is not complete JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  // Registers the defaults and fetches as the game does; whether something new was fetched.
  std::optional<bool> Fetch(LocalAnalytics& analytics) {
    analytics.SetDefaults({{"config_boss_defeat_ads", "-1"}, {"config_show_banner", "false"}});
    std::optional<bool> fetched;
    // The callback writes to a local variable by reference, so Poll has to run it before this
    // function returns. An empty result means that it was not called at all, false that nothing
    // new was fetched.
    analytics.FetchAndActivate([&](bool value) { fetched = value; });
    EXPECT_FALSE(fetched.has_value()) << "never inside the call";
    analytics.Poll();
    return fetched;
  }

  MemoryStorage files;
  FakeDevice device;
  // The log keeps a pointer to the capture, so the capture is declared first and destroyed last.
  LogCapture capture;
  Log log{&capture};
};

TEST_F(LocalAnalyticsTest, SettingsFilesTooLargeToReadAreRefusedNamingThem) {
  // The 2097152 spaces and the two braces before them make the 2097154 bytes named in the message.
  // Trailing spaces are valid JSON, so only the size can be the reason for the refusal.
  const std::string huge(std::size_t{1} << 21, ' ');
  PutFile(LocalAnalytics::kRemoteConfigName, "{}" + huge);
  // The file says false, so a log that counts as on shows that its content was not used.
  PutFile(LocalAnalytics::kSwitchName, "{\"keepEventLog\": false}" + huge);
  LocalAnalytics analytics(files, device, log);
  EXPECT_TRUE(analytics.PlayerEventLogKept()) << "an unreadable switch counts as on";
  EXPECT_EQ(Fetch(analytics), false);
  EXPECT_EQ(analytics.GetInt64("config_boss_defeat_ads"), -1) << "the defaults stay";
  EXPECT_TRUE(capture.Contains("memory:/analytics-settings.json cannot be read (memory:/analytics-settings.json is "));
  EXPECT_TRUE(capture.Contains("memory:/remote-config.json cannot be read (memory:/remote-config.json is 2097154 bytes, "
                               "more than the 1048576 it may have"));
}

TEST_F(LocalAnalyticsTest, EventsAreLinesOfTimeNameAndParametersOnlyWhileCollecting) {
  LocalAnalytics analytics(files, device, log);
  analytics.LogEvent("before", {});
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("level_end", {{"level_name", std::string("7")}, {"success", std::string("0")}});
  analytics.LogEvent("lowSettingsEnabled", {});
  analytics.SetCollectionEnabled(false);
  analytics.LogEvent("after", {});
  const std::vector<Json> lines = EventLines();
  ASSERT_EQ(lines.size(), 2u);
  // Parsed values are compared, which leaves the order of the keys in the line open.
  EXPECT_EQ(lines[0], Json::parse(R"({"time":"2026-12-25T09:05:07.042","event":"level_end",
                                      "params":{"level_name":"7","success":"0"}})"));
  EXPECT_EQ(lines[1]["event"], "lowSettingsEnabled");
  EXPECT_EQ(lines[1]["params"], Json::object());
}

TEST_F(LocalAnalyticsTest, TheSwitchedOffLogKeepsNothingAndAFailingDiskIsLoggedOnce) {
  LocalAnalytics off(files, device, log);
  off.SkipEventLogThisRun();
  off.SetCollectionEnabled(true);
  off.LogEvent("level_up", {{"level", std::string("3")}});
  EXPECT_FALSE(files.Exists(LocalAnalytics::kEventLogName));
  EXPECT_FALSE(files.Exists(LocalAnalytics::kSwitchName)) << "a program option is not the player's choice";

  // Skipping the log was not saved, so a new object over the same storage writes again, or tries
  // to once writes are made to fail.
  LocalAnalytics on(files, device, log);
  on.SetCollectionEnabled(true);
  files.SetFailWrites(true);
  on.LogEvent("a", {});
  on.LogEvent("b", {});
  int failures = 0;
  // Adds 1 for each line with these words. Two events fail to be written, but the second failure
  // must stay silent.
  for (const LogCapture::Line& line : capture.Lines()) failures += line.text.find("not kept") != std::string::npos;
  EXPECT_EQ(failures, 1);
}

TEST_F(LocalAnalyticsTest, ThePlayersSwitchIsRememberedAndAnUnusableSwitchFileLeavesTheLogOn) {
  LocalAnalytics first(files, device, log);
  EXPECT_TRUE(first.PlayerEventLogKept()) << "on without a switch file";
  first.KeepPlayerEventLog(false);
  // Reads the choice back from storage, as the next start of the program would.
  LocalAnalytics next(files, device, log);
  EXPECT_FALSE(next.PlayerEventLogKept());
  next.SetCollectionEnabled(true);
  next.LogEvent("level_up", {});
  EXPECT_FALSE(files.Exists(LocalAnalytics::kEventLogName));
  next.KeepPlayerEventLog(true);
  next.LogEvent("level_up", {});
  // One line, not two: the event logged while the switch was off was dropped, not held back for
  // later.
  EXPECT_EQ(EventLines().size(), 1u);
  EXPECT_TRUE(LocalAnalytics(files, device, log).PlayerEventLogKept());
  EXPECT_TRUE(capture.Lines().empty());

  // Text that is not JSON, a value of the wrong type and a list instead of an object each leave
  // the log on and cost one log line.
  for (const char* broken : {"{keep", R"({"keepEventLog": "no"})", "[false]"}) {
    capture.Clear();
    PutFile(LocalAnalytics::kSwitchName, broken);
    EXPECT_TRUE(LocalAnalytics(files, device, log).PlayerEventLogKept()) << broken;
    ASSERT_EQ(capture.Lines().size(), 1u) << broken;
    EXPECT_NE(capture.Lines()[0].text.find("analytics-settings.json cannot be used"), std::string::npos);
  }
}

// The file counts as a whole: in the last row the valid 3 is dropped along with the nested value,
// and the default of -1 stays. Numbers and truth values may also be written as texts, and an
// unknown name such as "other" is no error.
TEST_F(LocalAnalyticsTest, TheRemoteSettingsFileGivesItsValuesOrLeavesTheDefaultsWithOneLine) {
  const struct Case {
    const char* what;
    std::optional<std::string> file;  // nullopt: no file
    bool fetched;
    std::int64_t bossDefeatAds;
    bool showBanner;
    const char* logged;  // "" when nothing is logged
  } cases[] = {
      {"no file", std::nullopt, false, -1, false, ""},
      {"values", R"({"config_boss_defeat_ads": 3, "config_show_banner": true, "other": "x"})", true, 3, true, ""},
      {"texts", R"({"config_boss_defeat_ads": "5", "config_show_banner": "TRUE"})", true, 5, true, ""},
      {"not JSON", "{config", false, -1, false, "remote-config.json cannot be used: it is not JSON"},
      {"a list", "[1, 2]", false, -1, false, "it is not an object of settings"},
      {"a nested value", R"({"config_boss_defeat_ads": 3, "config_show_banner": {"on": true}})", false, -1, false,
       "the setting \"config_show_banner\" is not a number, a text or true/false"},
  };
  for (const Case& c : cases) {
    // The rows share the fixture, so storage and captured lines are emptied first; otherwise one
    // row's file or message would count for the next.
    files = MemoryStorage();
    capture.Clear();
    if (c.file) PutFile(LocalAnalytics::kRemoteConfigName, *c.file);
    LocalAnalytics analytics(files, device, log);
    EXPECT_EQ(Fetch(analytics), c.fetched) << c.what;
    EXPECT_EQ(analytics.GetInt64("config_boss_defeat_ads"), c.bossDefeatAds) << c.what;
    EXPECT_EQ(analytics.GetBool("config_show_banner"), c.showBanner) << c.what;
    ASSERT_EQ(capture.Lines().size(), std::string(c.logged).empty() ? 0u : 1u) << c.what;
    if (!capture.Lines().empty()) {
      EXPECT_NE(capture.Lines()[0].text.find(c.logged), std::string::npos) << capture.Lines()[0].text;
    }
  }
}

}  // namespace
}  // namespace vx

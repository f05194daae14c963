/*
 * Runs LocalGamesService against in-memory storage and a captured log, so a test can plant files,
 * make writes fail and read back what was stored. A change takes effect and is stored inside the
 * call, while its answer waits for Poll. A restart is played by building a second service over the
 * same storage, because the constructor is what loads the achievements file. The saved game tests
 * further down reuse the same storage and log through helpers that make a call, poll once and
 * return the answer.
 */
#include "platform/local_games_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "platform/log.h"

namespace vx {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The test framework builds a new fixture for each test, so storage and log start out empty. The
// service is not a member: tests first put the files in place and then construct it, since loading
// happens in the constructor.
class LocalGamesServiceTest : public ::testing::Test {
 protected:
  // Answers of one call, filled when the service's Poll delivers them.
  struct Answer {
    // Empty means not answered yet, which keeps a missing answer apart from an answer of false.
    std::optional<bool> ok;
    // The callback keeps a pointer to this Answer, so the object must stay where it is until Poll
    // has run. Tests with several answers size their vector up front for that reason; growing it
    // later would move the elements and leave the callbacks dangling.
    GamesService::Done Callback() {
      return [this](bool value) { ok = value; };
    }
  };

  void PutFile(const std::string& name, const std::string& text) {
    ASSERT_TRUE(files.WriteAtomic(name, BytesOf(text)));
  }
  // A missing file gives a marker text instead of an empty optional, so a comparison fails with a
  // readable message.
  std::string FileText(const std::string& name) const {
    const std::optional<Bytes> bytes = files.Read(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
  }

  // Stands in for the disk and outlives the services of a test, which is what lets a later service
  // see what an earlier one stored.
  MemoryStorage files;
  LogCapture capture;
  // Holds the address of capture, so it is declared after it and destroyed before it.
  Log log{&capture};
};

TEST_F(LocalGamesServiceTest, SignInIsAnsweredFromPollAndAlwaysWorks) {
  LocalGamesService service(files, log);
  Answer answer;
  service.SignIn(answer.Callback());
  EXPECT_FALSE(answer.ok.has_value()) << "never inside the call";
  // The signed-in state changes together with the answer, not when the request is made.
  EXPECT_FALSE(service.IsSignedIn());
  service.Poll();
  EXPECT_EQ(answer.ok, true);
  EXPECT_TRUE(service.IsSignedIn());
}

TEST_F(LocalGamesServiceTest, ProgressKeepsItsBestStepsAddUpAndBothSurviveARestart) {
  {
    // The scope ends the first service before its file is examined, so the later checks can rest
    // only on what was stored.
    LocalGamesService service(files, log);
    std::vector<Answer> answers(6);
    // Reports of 40, 100 and 30 leave 100, the highest. The 250 for ach_b is cut to 100, and the
    // two increments add up to 1 + 2 = 3. All six are answered true, including the report of 30
    // that changes nothing.
    service.ReportProgress("ach_a", 40, answers[0].Callback());
    service.ReportProgress("ach_a", 100, answers[1].Callback());
    service.ReportProgress("ach_a", 30, answers[2].Callback());  // never lowered
    service.ReportProgress("ach_b", 250, answers[3].Callback());  // at most complete
    service.Increment("chests", 1, answers[4].Callback());
    service.Increment("chests", 2, answers[5].Callback());
    for (const Answer& a : answers) EXPECT_FALSE(a.ok.has_value()) << "answers wait for Poll";
    service.Poll();
    for (const Answer& a : answers) EXPECT_EQ(a.ok, true);
    EXPECT_EQ(service.Progress(), (std::map<std::string, double>{{"ach_a", 100}, {"ach_b", 100}}));
    EXPECT_EQ(service.Steps(), (std::map<std::string, int>{{"chests", 3}}));
  }
  // Parsing the raw file checks the stored layout itself, which a second service reading its own
  // format would not show.
  const nlohmann::json stored = nlohmann::json::parse(FileText(LocalGamesService::kFileName));
  EXPECT_EQ(stored["steps"]["chests"], 3);

  LocalGamesService again(files, log);
  EXPECT_EQ(again.Progress(), (std::map<std::string, double>{{"ach_a", 100}, {"ach_b", 100}}));
  EXPECT_EQ(again.Steps(), (std::map<std::string, int>{{"chests", 3}}));
  // No Poll follows: the count goes from 3 to 4 within the call, and only an answer would have to
  // wait.
  again.Increment("chests", 1, {});
  EXPECT_EQ(again.Steps().at("chests"), 4);
  // A temporary service loads the file while the other one is still alive, so the value cannot
  // come from a write at destruction.
  EXPECT_EQ(LocalGamesService(files, log).Steps().at("chests"), 4) << "stored after each change";
}

TEST_F(LocalGamesServiceTest, ReportsWithoutAnIdOrWithoutStepsAreRefusedAndNotKept) {
  LocalGamesService service(files, log);
  std::vector<Answer> answers(4);
  service.ReportProgress("", 100, answers[0].Callback());  // the game's key had no identifier
  // NaN compares false with every number, so it needs a case of its own besides the cap at 100.
  service.ReportProgress("ach_a", std::numeric_limits<double>::quiet_NaN(), answers[1].Callback());
  service.Increment("", 1, answers[2].Callback());
  service.Increment("chests", 0, answers[3].Callback());
  service.Poll();
  for (const Answer& a : answers) EXPECT_EQ(a.ok, false);
  EXPECT_TRUE(service.Progress().empty());
  EXPECT_TRUE(service.Steps().empty());
  // A refused report does not even create the file.
  EXPECT_FALSE(files.Exists(LocalGamesService::kFileName));
}

TEST_F(LocalGamesServiceTest, AFailedWriteIsLoggedAndTheNextChangeStoresEverything) {
  LocalGamesService service(files, log);
  // Only writes fail from here; the service keeps its values in memory and goes on.
  files.SetFailWrites(true);
  service.ReportProgress("ach_a", 100, {});
  EXPECT_TRUE(capture.Contains("cannot store the achievements"));
  EXPECT_EQ(service.Progress().at("ach_a"), 100) << "kept for this run";
  files.SetFailWrites(false);
  // Each store writes the whole record, not just the change. This increment therefore also brings
  // ach_a to storage, whose own write was lost.
  service.Increment("chests", 1, {});
  const LocalGamesService restarted(files, log);
  EXPECT_EQ(restarted.Progress().at("ach_a"), 100);
  EXPECT_EQ(restarted.Steps().at("chests"), 1);
}

TEST_F(LocalGamesServiceTest, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  const std::string damaged = std::string(LocalGamesService::kFileName) + ".damaged";
  // The first text is not valid JSON; the others parse but break a rule of the record. One bad
  // value discards the whole record, so the service starts empty instead of keeping the remaining
  // entries.
  const char* contents[] = {
      "{\"progress\": {\"ach_a\": 100",                     // cut short
      "[1, 2, 3]",                                          // not the record
      "{\"progress\": {\"ach_a\": 150}, \"steps\": {}}",    // past complete
      "{\"progress\": {}, \"steps\": {\"chests\": -2}}",    // negative steps
      "{\"progress\": {}, \"steps\": {\"chests\": 1.5}}",   // half a step
      "{\"progress\": {\"ach_a\": \"100\"}, \"steps\": {}}",  // a text for a number
  };
  for (const char* text : contents) {
    // Each round needs fresh storage: a damaged copy left from the round before would occupy the
    // name, and the next one would get a numbered name instead. The log is cleared so that the
    // message must come from this round.
    files = MemoryStorage();
    capture.Clear();
    PutFile(LocalGamesService::kFileName, text);
    LocalGamesService service(files, log);
    EXPECT_TRUE(service.Progress().empty()) << text;
    EXPECT_TRUE(service.Steps().empty()) << text;
    EXPECT_TRUE(capture.Contains("is damaged")) << text;
    EXPECT_EQ(FileText(damaged), text) << "nothing is lost";
    EXPECT_FALSE(files.Exists(LocalGamesService::kFileName)) << text;
    // The damaged file has been moved away, so this report creates a new one under the usual name,
    // and that one loads again.
    service.ReportProgress("ach_b", 100, {});
    EXPECT_EQ(LocalGamesService(files, log).Progress().at("ach_b"), 100) << "a fresh file: " << text;
  }
}

TEST_F(LocalGamesServiceTest, AFileTooLargeToReadIsKeptAsideUnread) {
  // The text is valid JSON followed by 2^20 spaces, so size is the only ground for refusing it: 29
  // + 1048576 = 1048605 bytes, 29 over the limit.
  const std::string huge = "{\"progress\": {}, \"steps\": {}}" + std::string(std::size_t{1} << 20, ' ');
  PutFile(LocalGamesService::kFileName, huge);
  LocalGamesService service(files, log);
  EXPECT_TRUE(service.Progress().empty());
  EXPECT_TRUE(capture.Contains("cannot read achievements.json: memory:/achievements.json is " +
                               std::to_string(huge.size()) + " bytes, more than the 1048576 it may have"));
  // The copy holds the full text although the service could not read it.
  EXPECT_EQ(FileText(std::string(LocalGamesService::kFileName) + ".damaged"), huge) << "nothing is lost";
}

TEST_F(LocalGamesServiceTest, AnEarlierDamagedCopyIsNotReplaced) {
  const std::string name = LocalGamesService::kFileName;
  // With the first name taken, the next damaged file gets the suffix .damaged.2, and the older
  // copy keeps its content.
  PutFile(name + ".damaged", "first");
  PutFile(name, "second");
  const LocalGamesService service(files, log);
  EXPECT_EQ(FileText(name + ".damaged"), "first");
  EXPECT_EQ(FileText(name + ".damaged.2"), "second");
}

TEST_F(LocalGamesServiceTest, ShowingTheAchievementsLogsTheUnlockedOnesAndTheSteps) {
  LocalGamesService service(files, log);
  service.ShowAchievements();
  EXPECT_TRUE(capture.Contains("achievements unlocked: none; steps: none"));
  service.ReportProgress("ach_a", 100, {});
  service.ReportProgress("ach_half", 50, {});
  service.ReportProgress("ach_b", 100, {});
  service.Increment("chests", 3, {});
  // Without clearing, the earlier output would still be searched. At 50, ach_half is not unlocked
  // and must be absent from the new line.
  capture.Clear();
  service.ShowAchievements();
  EXPECT_TRUE(capture.Contains("achievements unlocked: ach_a, ach_b; steps: chests 3"));
  EXPECT_FALSE(capture.Contains("ach_half"));
}

TEST_F(LocalGamesServiceTest, TheScreenListsTheDescribedAchievementsWithTheirStateThenTheUndescribed) {
  LocalGamesService service(files, log);
  service.ReportProgress("one_done", 100, {});
  service.ReportProgress("one_half", 50, {});
  service.Increment("steps_some", 12, {});
  service.Increment("steps_done", 25, {});
  service.ReportProgress("stray", 100, {});
  service.Increment("stray_steps", 2, {});
  // The last value is the number of steps needed; 0 marks an achievement measured by reported
  // progress. The reports above came before the descriptions and still count.
  service.Describe({{"one_done", "Done", "done once", 0},
                    {"one_half", "Half", "reported in part", 0},
                    {"one_none", "None", "never reported", 0},
                    {"steps_some", "Some", "on the way", 20},
                    {"steps_none", "No steps", "not begun", 20},
                    {"steps_done", "All", "past the end", 20}});
  service.SetScreenTexts({.title = "Erfolge", .unlocked = "Frei", .locked = "Zu", .steps = "{0} von {1}"});
  using State = AchievementRow::State;
  struct Expected {
    std::string title, description;
    State state;
    float progress;
    std::string stateText;
  };
  // Described rows come first, in the order given, then the undescribed ones with their id as
  // title. Progress is a fraction: 50 gives 0.5 and 12 of 20 steps give 0.6, while 25 of 20 stops
  // at 1. Only a step achievement that has begun is InProgress; a half reported one stays Locked.
  // For stray_steps no total is known, so its 2 steps show as 0.
  const Expected expected[] = {
      {"Done", "done once", State::Unlocked, 1, "Frei"},
      {"Half", "reported in part", State::Locked, 0.5f, "Zu"},
      {"None", "never reported", State::Locked, 0, "Zu"},
      {"Some", "on the way", State::InProgress, 0.6f, "12 von 20"},
      {"No steps", "not begun", State::Locked, 0, "0 von 20"},
      {"All", "past the end", State::Unlocked, 1, "Frei"},
      {"stray", "", State::Unlocked, 1, "Frei"},
      {"stray_steps", "", State::Locked, 0, "Zu"},
  };
  const std::vector<AchievementRow> rows = service.Rows();
  // Stops the test on a wrong count, since the loop indexes both lists by the same position.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(rows[i].title, expected[i].title);
    EXPECT_EQ(rows[i].description, expected[i].description);
    EXPECT_EQ(rows[i].state, expected[i].state);
    EXPECT_FLOAT_EQ(rows[i].progress, expected[i].progress);
    EXPECT_EQ(rows[i].stateText, expected[i].stateText);
  }
  // Without an engine to show it in, showing is the log line alone.
  service.ShowAchievements();
  EXPECT_FALSE(service.Screen().Shown());
  EXPECT_TRUE(capture.Contains("achievements unlocked: one_done, stray"));
}

// ---- saved games ----------------------------------------------------------------------------------

class LocalSavedGamesTest : public LocalGamesServiceTest {
 protected:
  struct Opened {
    std::optional<bool> ok;
    SavedGameMeta meta;
  };
  // The callback refers to a local variable, so Poll has to deliver the answer before this
  // function returns. If it does not, ok stays empty and the caller's comparison fails. Read works
  // the same way.
  Opened Open(LocalGamesService& service, const std::string& name) {
    Opened opened;
    service.OpenSavedGame(name, [&opened](bool ok, SavedGameMeta meta) {
      opened.ok = ok;
      opened.meta = std::move(meta);
    });
    service.Poll();
    return opened;
  }
  struct ReadBack {
    std::optional<bool> ok;
    Bytes data;
  };
  ReadBack Read(LocalGamesService& service, const std::string& name) {
    ReadBack read;
    service.ReadSavedGame(name, [&read](bool ok, Bytes data) {
      read.ok = ok;
      read.data = std::move(data);
    });
    service.Poll();
    return read;
  }
  std::optional<bool> Write(LocalGamesService& service, const std::string& name, Bytes data, SavedGameMeta meta) {
    Answer answer;
    service.WriteSavedGame(name, std::move(data), std::move(meta), answer.Callback());
    service.Poll();
    return answer.ok;
  }
};

TEST_F(LocalSavedGamesTest, ASavedGameOpensEmptyAndKeepsItsDataAndMetadataAcrossARestart) {
  {
    LocalGamesService service(files, log);
    // Opening a name that was never written succeeds and gives empty metadata.
    const Opened first = Open(service, "cloudsave");
    EXPECT_EQ(first.ok, true);
    EXPECT_EQ(first.meta.description, "");
    EXPECT_EQ(first.meta.playedTime, 0);
    // A data block holding newlines and zero bytes, and a description with a newline.
    const Bytes data{'\n', 0, 255, '{', '\n'};
    // The played time is too large for 32 bits, so a narrower type on the way to storage or back
    // would change it.
    EXPECT_EQ(Write(service, "cloudsave", data, {"level 3\nboss", 1234567890123}), true);
  }
  LocalGamesService service(files, log);
  const Opened opened = Open(service, "cloudsave");
  EXPECT_EQ(opened.ok, true);
  EXPECT_EQ(opened.meta.description, "level 3\nboss");
  EXPECT_EQ(opened.meta.playedTime, 1234567890123);
  const ReadBack read = Read(service, "cloudsave");
  EXPECT_EQ(read.ok, true);
  EXPECT_EQ(read.data, (Bytes{'\n', 0, 255, '{', '\n'}));
  EXPECT_FALSE(files.Exists(LocalGamesService::kFileName)) << "saved games are files of their own";
}

TEST_F(LocalSavedGamesTest, NamesThatAreNotPlainFileNamesAreRefused) {
  LocalGamesService service(files, log);
  // Each of the three calls must check the name itself. The storage is examined afterwards to show
  // that no refused write left a file under some other name.
  for (const char* name : {"../escape", "a/b", "", ".."}) {
    EXPECT_EQ(Open(service, name).ok, false) << name;
    EXPECT_EQ(Write(service, name, {1, 2}, {"x", 1}), false) << name;
    EXPECT_EQ(Read(service, name).ok, false) << name;
  }
  EXPECT_TRUE(files.Files().empty());
}

TEST_F(LocalSavedGamesTest, ADamagedSavedGameIsKeptAsideAndOpensEmpty) {
  PutFile("cloudsave.savedgame", "no metadata line");
  LocalGamesService service(files, log);
  // Reading a damaged saved game answers false. Once Open has run, the name stands for an empty
  // saved game, so the same read then answers true with no bytes.
  EXPECT_EQ(Read(service, "cloudsave").ok, false);
  const Opened opened = Open(service, "cloudsave");
  EXPECT_EQ(opened.ok, true);
  EXPECT_EQ(opened.meta.playedTime, 0);
  EXPECT_EQ(FileText("cloudsave.savedgame.damaged"), "no metadata line");
  EXPECT_EQ(Read(service, "cloudsave").ok, true);
  EXPECT_TRUE(Read(service, "cloudsave").data.empty());
}

TEST_F(LocalSavedGamesTest, AFailedWriteAnswersFalseAndKeepsTheEarlierCopy) {
  LocalGamesService service(files, log);
  ASSERT_EQ(Write(service, "cloudsave", {7}, {"first", 10}), true);
  // The failed write must leave both parts of the earlier copy in place: the data byte 7 and the
  // description "first".
  files.SetFailWrites(true);
  EXPECT_EQ(Write(service, "cloudsave", {8}, {"second", 20}), false);
  EXPECT_TRUE(capture.Contains("cannot write the saved game"));
  files.SetFailWrites(false);
  EXPECT_EQ(Read(service, "cloudsave").data, Bytes{7});
  EXPECT_EQ(Open(service, "cloudsave").meta.description, "first");
}

}  // namespace
}  // namespace vx

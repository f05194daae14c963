/*
 * Drives the GameManager of a session that the GameTest fixture has already started, and reads the
 * effects back from the fakes behind it. The tests reach the manager through GameManager::inst,
 * since a new Boot puts another session in place. Sound and analytics calls are checked against
 * the records of the fakes, which ClearRecords empties beforehand so that start-up leaves nothing
 * in them. Where a log line matters, a local LogCapture becomes the sink and is taken out again at
 * the end of the test.
 */
#include "services/game_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/scene/scene.h"

namespace vx::testing {
namespace {

class GameManagerTest : public GameTest {};

TEST_F(GameManagerTest, TheRootKeepsOneInstanceAndASecondDestroysItsOwnObject) {
  GameManager* first = GameManager::inst;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->game, &game());
  ObjectRef other = engine().GetScene().CreateObject("SecondRoot");
  // No frame runs between this call and the check below, so the second component has to give up
  // its object within AddComponent itself.
  other.AddComponent<GameManager>();
  EXPECT_FALSE(other.Alive());
  EXPECT_EQ(GameManager::inst, first);
}

TEST_F(GameManagerTest, TextsComeFromTheDeviceLanguageWithEnglishAsTheFallback) {
  EXPECT_EQ(GameManager::inst->GetText("boss_default"), "Boss");

  app::SessionOptions german;
  german.language = "German";
  Boot(german);
  EXPECT_EQ(GameManager::inst->lang->Language(), "German");
  EXPECT_EQ(GameManager::inst->GetText("boss_default"), "Endgegner");

  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  GameManager::inst->ChangeLanguage("Thai");
  EXPECT_EQ(GameManager::inst->lang->Language(), "English");
  EXPECT_TRUE(capture.Contains("The specified language does not exist: Thai, loading English.."));
  EXPECT_EQ(GameManager::inst->GetText("no_such_key"), "no_such_key");
  EXPECT_TRUE(capture.Contains("The specified string does not exist: no_such_key"));
  // The log holds a pointer to the local capture, so the sink goes back to null before capture
  // leaves scope.
  engine().GetLog().SetSink(nullptr);
}

TEST_F(GameManagerTest, ATableThatCannotBeReadStopsTheLanguageChangeWithAClearError) {
  GameManager& manager = *GameManager::inst;
  const std::string table = manager.textTable;
  // Well-formed, and it has the German section asked for, yet it is refused: a table needs an
  // English section as the fallback.
  manager.textTable = "<texts><German><string name=\"x\">y</string></German></texts>";
  EXPECT_THROW(manager.ChangeLanguage("German"), LangError);
  manager.textTable = "<texts><English>";
  EXPECT_THROW(manager.ChangeLanguage("English"), LangError);
  // The table in use stays.
  EXPECT_EQ(manager.GetText("boss_default"), "Boss");
  manager.textTable = table;
}

TEST_F(GameManagerTest, SoundsGoToTheSoundManagerBesideIt) {
  ASSERT_NE(GameManager::inst->soundManager, nullptr);
  EXPECT_EQ(GameManager::inst->soundManager, GameManager::inst->GetGameObject().GetComponent<SoundManager>());
  ClearRecords();
  GameManager::inst->PlaySound("roar");
  GameManager::inst->StopMusic();
  GameManager::inst->PlaySound("music");
  // StopMusic was called before the music started again, yet its stop is recorded last, because
  // the old channel stops only once its fade has run during these frames.
  Step(31);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"roar"});
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"sound roar", "music music", "music stop"}))
      << "the music starts again on the other channel while the first one fades out";
}

TEST_F(GameManagerTest, TheGamesEventWordsBecomeTheServicesEvents) {
  struct Case {
    const char* whatEvent;
    const char* whatExactly;
    // Goes out as level_name, level or value, depending on the words; other rows send none of it,
    // as the 9 beside UnderAgeOfConsent shows.
    std::int64_t no;
    const char* sent;  // null: nothing is sent
  } cases[] = {
      {"progress", "winBoss", 3, "level_end level_name=3 success=1"},
      {"progress", "loseBoss", 7, "level_end level_name=7 success=0"},
      {"progress", "mutant", 5, "level_up level=5"},
      {"progress", "winboss", 3, nullptr},
      {"progress", "", 3, nullptr},
      {"tutorial", "start2", -1, "tutorial_begin"},
      {"tutorial", "bossDead2", -1, "tutorial_complete"},
      {"tutorial", "start3", -1, "tutorial_start3"},
      {"upgradePurchase", "attackPower", 12, "spend_virtual_currency item_name=attackPower value=12"},
      {"lowSettingsEnabled", "", -1, "lowSettingsEnabled"},
      {"GivenConsent", "", -1, "GivenConsent"},
      {"NOTGivenConsent", "", -1, "NOTGivenConsent"},
      {"UnderAgeOfConsent", "anything", 9, "UnderAgeOfConsent"},
  };
  for (const auto& c : cases) {
    ClearRecords();
    GameManager::inst->LogAnalyticsEvent(c.whatEvent, c.whatExactly, c.no);
    EXPECT_EQ(AnalyticsEvents(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{})
        << c.whatEvent << " " << c.whatExactly;
  }
  // Numbers go out as decimal text.
  GameManager::inst->LogAnalyticsEvent("progress", "loseBoss", 7);
  // Joined text such as level_name=7 reads the same for a number and a string, so the parameters
  // themselves are compared here.
  EXPECT_EQ(session->Backend().analytics.Events().Last().params,
            (AnalyticsParams{{"level_name", std::string("7")}, {"success", std::string("0")}}));
}

TEST_F(GameManagerTest, AnEventTheServiceRefusesIsLoggedAndTheGameGoesOn) {
  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  // The fake now throws from the send, so LogAnalyticsEvent itself has to catch the exception and
  // turn it into a log line.
  session->Backend().analytics.SetThrowOnLogEvent(true);
  ClearRecords();
  EXPECT_NO_THROW(GameManager::inst->LogAnalyticsEvent("progress", "mutant", 4));
  EXPECT_TRUE(AnalyticsEvents().empty());
  EXPECT_TRUE(capture.Contains("analytics event level_up not sent"));
  engine().GetLog().SetSink(nullptr);
}

}  // namespace
}  // namespace vx::testing

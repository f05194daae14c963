/*
 * Checks the root object's GameManager: that a second one gives way to the first, that texts
 * follow the device language with English as the fallback, and that sounds and analytics events
 * reach the outbox as text lines in call order.
 */
#include "services/game_manager.h"

#include <gtest/gtest.h>

#include "fixtures/game_fixture.h"
#include "platform/scene/scene.h"

namespace vx::testing {
namespace {

class GameManagerTest : public GameTest {};

TEST_F(GameManagerTest, TheRootKeepsOneInstanceAndASecondDestroysItsOwnObject) {
  GameManager* first = GameManager::inst;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->game, &game());
  ObjectRef other = engine().GetScene().CreateObject("SecondRoot");
  other.AddComponent<GameManager>();
  // No step runs in between, so the second manager has destroyed its object by the time
  // AddComponent returns.
  EXPECT_FALSE(other.Alive());
  EXPECT_EQ(GameManager::inst, first);
}

TEST_F(GameManagerTest, TextsComeFromTheDeviceLanguageWithEnglishAsTheFallback) {
  EXPECT_EQ(GameManager::inst->GetText("boss_default"), "Boss");

  app::SessionOptions german;
  german.language = "German";
  // Starts a new session, which is why the manager is read again through inst below.
  Boot(german);
  EXPECT_EQ(GameManager::inst->lang->Language(), "German");
  EXPECT_EQ(GameManager::inst->GetText("boss_default"), "Endgegner");

  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  // The session is German here, so ending up in English shows a real fallback and not a language
  // left unchanged.
  GameManager::inst->ChangeLanguage("Thai");
  EXPECT_EQ(GameManager::inst->lang->Language(), "English");
  EXPECT_TRUE(capture.Contains("The specified language does not exist: Thai, loading English.."));
  EXPECT_EQ(GameManager::inst->GetText("no_such_key"), "no_such_key");
  EXPECT_TRUE(capture.Contains("The specified string does not exist: no_such_key"));
  // The capture is local and the engine outlives it, so the sink is removed before the test
  // returns.
  engine().GetLog().SetSink(nullptr);
}

TEST_F(GameManagerTest, ATableThatCannotBeReadStopsTheLanguageChangeWithAClearError) {
  GameManager& manager = *GameManager::inst;
  const std::string table = manager.textTable;
  // This is valid XML and has the German section asked for, yet it is refused because the English
  // fallback is missing.
  manager.textTable = "<texts><German><string name=\"x\">y</string></German></texts>";
  EXPECT_THROW(manager.ChangeLanguage("German"), LangError);
  manager.textTable = "<texts><English>";
  EXPECT_THROW(manager.ChangeLanguage("English"), LangError);
  // The table in use stays.
  EXPECT_EQ(manager.GetText("boss_default"), "Boss");
  manager.textTable = table;
}

TEST_F(GameManagerTest, SoundsAndEventsReachTheOutboxUntilTheirServicesExist) {
  outbox.Clear();
  GameManager::inst->PlaySound("roar");
  GameManager::inst->StopMusic();
  GameManager::inst->LogAnalyticsEvent("progress", "winBoss", 3);
  EXPECT_EQ(outbox.Calls(), (std::vector<std::string>{"PlaySound roar", "StopMusic", "LogAnalyticsEvent progress winBoss 3"}));
}

}  // namespace
}  // namespace vx::testing

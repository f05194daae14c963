// The achievements screen of the local games service in the booted game, opened by finger touches
// on the settings window's row: one row per achievement with its words, bar and state (one
// unlocked, the chest achievement part way, the others locked), scrolled by a drag to its last
// row, shielding the window below from touches, closed by its button, and built again with the
// latest progress in the player's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "economy/achievement_ids.h"
#include "platform/achievements_screen.h"
#include "platform/local_games_service.h"
#include "platform/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class AchievementsScreenTest : public UiTest {
 protected:
  // A game on the fixture's games service, which holds the crit streak unlocked and 12 of the
  // chest achievement's 20 steps.
  void SetUp() override {
    BootWith("English");
    games.ReportProgress(Ids().achievement_crit_king, 100, {});
    games.Increment(Ids().achievement_master_lockpick, 12, {});
  }
  // The service outlives each game, as on a device; the game goes first.
  void TearDown() override { session.reset(); }

  void BootWith(const std::string& language) {
    games.DropAnswers();  // meant for the game that ends
    app::SessionOptions options;
    options.games = &games;
    options.language = language;
    Boot(options);
    Quiet();
    ClearRecords();
  }
  const AchievementIds& Ids() { return GameManager::inst->achievementIds; }
  const AchievementsScreen& Screen() { return games.Screen(); }
  Vec2 ScreenSize() { return {float(engine().ScreenWidth()), float(engine().ScreenHeight())}; }

  // A finger down and up on the middle of the object, as a player taps it; false when the object
  // is not on the screen.
  bool TapOn(ObjectRef object) {
    const auto placement = ui::PlacementOf(object, ScreenSize());
    if (!placement || !object.ActiveInHierarchy()) return false;
    const Rect box = placement->ScreenBounds();
    session->Backend().input.Tap({box.x + box.w / 2, box.y + box.h / 2});
    Step(2);
    return true;
  }
  bool TapOn(const std::string& name) { return TapOn(scene().Find(name)); }
  void OpenAchievements() {
    ASSERT_TRUE(TapOn("settingsBtn"));
    ASSERT_TRUE(ui().settingsMenu.ActiveSelf()) << "the settings button did not open the window";
    ASSERT_TRUE(TapOn("settingsMenuAchievements"));
    ASSERT_TRUE(Screen().Shown()) << "the achievements row did not open the screen";
  }
  // Whether some of the row is inside the list's viewport, where it is drawn.
  bool Seen(const AchievementsScreen::RowView& row) {
    const auto placement = ui::PlacementOf(row.row, ScreenSize());
    if (!placement || !placement->clip) return false;
    return Intersection(placement->ScreenBounds(), *placement->clip).w > 0;
  }
  const AchievementsScreen::RowView* RowTitled(const std::vector<AchievementsScreen::RowView>& rows,
                                               const std::string& title) {
    for (const auto& row : rows)
      if (row.title->text == title) return &row;
    return nullptr;
  }

  MemoryStorage files;
  LogCapture capture;
  Log log{&capture};
  LocalGamesService games{files, log};
};

TEST_F(AchievementsScreenTest, TheSettingsRowOpensEveryAchievementWithItsStateAndTheListScrollsToTheLast) {
  OpenAchievements();
  EXPECT_TRUE(capture.Contains("achievements unlocked: " + Ids().achievement_crit_king +
                               "; steps: " + Ids().achievement_master_lockpick + " 12"));
  EXPECT_EQ(Screen().Title()->text, "Achievements");
  const std::vector<AchievementsScreen::RowView> rows = Screen().Rows();
  ASSERT_EQ(rows.size(), 15u) << "one row per achievement";
  struct Expected {
    const char* title;
    const char* description;
    const char* state;
    float bar;
  };
  const Expected expected[] = {
      {"Crit King", "10 critical hits in a row", "Unlocked", 1},
      {"Master Lockpick", "Collect 20 chests from the field", "12 / 20", 0.6f},
      {"Growing Up", "Merge a level 5 mutant", "Locked", 0},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.title);
    const auto* row = RowTitled(rows, e.title);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->description->text, e.description);
    EXPECT_EQ(row->state->text, e.state);
    EXPECT_FLOAT_EQ(row->fill->FillAmount(), e.bar);
  }
  for (const auto& row : rows) {
    EXPECT_FALSE(row.title->text.empty());
    EXPECT_NE(row.title->text.find("achievement_"), 0u) << "every row has its own title from the text table";
    EXPECT_FALSE(row.description->text.empty()) << row.title->text;
  }

  // The fifteen rows do not fit: the list starts at its top and a drag up brings the last row in.
  ASSERT_TRUE(Seen(rows.front()));
  ASSERT_FALSE(Seen(rows.back()));
  const ui::ScrollView& scroll = *Screen().Scroll();
  ASSERT_GT(scroll.MaxOffset(ScreenSize()), 0);
  session->Backend().input.Drag({270, 150}, {270, 850});
  Step(12);
  EXPECT_FLOAT_EQ(scroll.content.LocalPosition().y, scroll.MaxOffset(ScreenSize()));
  EXPECT_TRUE(Seen(rows.back()));
  EXPECT_FALSE(Seen(rows.front()));
  EXPECT_TRUE(Screen().Shown()) << "a drag is no tap on the close button";
}

TEST_F(AchievementsScreenTest, TheScreenTakesEveryTouchUntilItsCloseButtonClosesIt) {
  OpenAchievements();
  ClearRecords();
  // The settings window's controls lie under the card: a finger on them reaches only the card.
  const std::string soundOptions = game().soundOptions;
  for (const char* below : {"settingsMenuClose", "settingsMenuSound", "settingsMenuAchievements"}) {
    SCOPED_TRACE(below);
    ASSERT_TRUE(TapOn(below));
    EXPECT_TRUE(ui().settingsMenu.ActiveSelf());
    EXPECT_EQ(game().soundOptions, soundOptions);
    EXPECT_TRUE(Screen().Shown());
  }
  EXPECT_EQ(Played("click"), 0) << "no control below the card heard a touch";

  ASSERT_TRUE(TapOn(Screen().CloseButton()->GetGameObject()));
  EXPECT_FALSE(Screen().Shown());
  EXPECT_EQ(Screen().CloseButton(), nullptr);
  EXPECT_TRUE(Screen().Rows().empty());
  // Back to the settings window, which takes touches again.
  EXPECT_TRUE(ui().settingsMenu.ActiveSelf());
  ASSERT_TRUE(TapOn("settingsMenuClose"));
  EXPECT_FALSE(ui().settingsMenu.ActiveSelf());
}

TEST_F(AchievementsScreenTest, OpenedAgainItShowsTheLatestProgressInThePlayersLanguage) {
  BootWith("German");
  OpenAchievements();
  EXPECT_EQ(Screen().Title()->text, "Erfolge");
  const auto* chests = RowTitled(Screen().Rows(), "Meister der Schlösser");
  ASSERT_NE(chests, nullptr);
  EXPECT_EQ(chests->state->text, "12 / 20");
  EXPECT_EQ(RowTitled(Screen().Rows(), "Kritkönig")->state->text, "Freigeschaltet");
  EXPECT_EQ(RowTitled(Screen().Rows(), "Zweistellig")->state->text, "Gesperrt");

  ASSERT_TRUE(TapOn(Screen().CloseButton()->GetGameObject()));
  games.Increment(Ids().achievement_master_lockpick, 8, {});
  ASSERT_TRUE(TapOn("settingsMenuAchievements"));
  ASSERT_TRUE(Screen().Shown());
  chests = RowTitled(Screen().Rows(), "Meister der Schlösser");
  ASSERT_NE(chests, nullptr);
  EXPECT_EQ(chests->state->text, "Freigeschaltet");
  EXPECT_FLOAT_EQ(chests->fill->FillAmount(), 1);
  EXPECT_EQ(Screen().Rows().size(), 15u) << "built anew, not added to";
}

}  // namespace
}  // namespace vx::testing

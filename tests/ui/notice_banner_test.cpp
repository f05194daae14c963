// The notice a player's program shows over the game when its data folder keeps nothing: the words
// in the player's language naming the folder, the game below still taking touches, and the close
// button taking the notice away.
#include <gtest/gtest.h>

#include <string>

#include "app/session/game_boot.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class NoticeBannerTest : public UiTest {
 protected:
  bool TapOn(const std::string& name) {
    const ObjectRef object = scene().Find(name);
    const auto placement = ui::PlacementOf(object, {float(engine().ScreenWidth()), float(engine().ScreenHeight())});
    if (!placement || !object.ActiveInHierarchy()) return false;
    const Rect box = placement->ScreenBounds();
    session->Backend().input.Tap({box.x + box.w / 2, box.y + box.h / 2});
    Step(2);
    return true;
  }
};

TEST_F(NoticeBannerTest, TheProgressNotKeptNoticeNamesTheFolderInThePlayersWordsAndCloses) {
  struct Case {
    const char* language;
    const char* words;
  };
  for (const Case& c :
       {Case{"English", "Your progress will not be kept"}, Case{"German", "Dein Fortschritt wird nicht gespeichert"}}) {
    app::SessionOptions options;
    options.language = c.language;
    Boot(options);
    Quiet();
    app::ShowProgressNotKept(engine(), "/no/such/folder");
    Step();
    const auto* text = scene().Find("NoticeBannerText").GetComponent<ui::Text>();
    ASSERT_NE(text, nullptr) << c.language;
    EXPECT_NE(text->text.find(c.words), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("/no/such/folder"), std::string::npos) << text->text;

    ASSERT_TRUE(TapOn("settingsBtn")) << "the game below the notice";
    EXPECT_TRUE(ui().settingsMenu.ActiveSelf()) << c.language << ": the notice took a touch beside it";
    ASSERT_TRUE(TapOn("NoticeBannerClose"));
    EXPECT_FALSE(scene().Find("NoticeBanner").ActiveSelf()) << c.language;
  }
}

}  // namespace
}  // namespace vx::testing

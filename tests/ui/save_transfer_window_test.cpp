// The save transfer window through taps, as a player uses it: export puts the code on the
// clipboard and names its file, import shows what the clipboard's code holds (or why it is
// refused), Cancel changes nothing and Import replaces the save and asks for the restart.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/fake_services.h"
#include "persistence/save_code.h"
#include "persistence/save_system.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/save_transfer_window.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class SaveTransferWindowTest : public UiTest {
 protected:
  bool Shown(const std::string& name) { return scene().Find(name).ActiveInHierarchy(); }
  std::string Body() { return ui().saveTransfer.GetComponent<SaveTransferWindow>()->body->text; }
  FakeDevice& Device() { return session->Backend().device; }
  std::vector<std::uint8_t> SaveFile() {
    return session->Backend().files.Read(SaveSystem::kFileName).value_or(std::vector<std::uint8_t>{});
  }
  // Opens the settings and taps one of its rows.
  void TapRow(const std::string& row) {
    ASSERT_TRUE(TapOn("settingsBtn"));
    ASSERT_TRUE(TapOn(row)) << row << " is not on the screen";
    ASSERT_TRUE(Shown("saveTransfer")) << row << " did not open the window";
  }
};

TEST_F(SaveTransferWindowTest, ExportCopiesTheCodeAndNamesItsFile) {
  game().coins = 4242;
  TapRow("settingsMenuExport");
  const std::string code = Device().ClipboardText();
  ASSERT_TRUE(code.starts_with(kSaveCodePrefix)) << code;
  EXPECT_EQ(DecodeSaveCode(code, nullptr), SaveFile()) << "the code is of a fresh save";
  EXPECT_NE(Body().find(SaveSystem::kCodeFileName), std::string::npos) << Body();
  EXPECT_FALSE(Shown("saveTransferImport")) << "there is nothing to import";
  ASSERT_TRUE(TapOn("saveTransferClose"));
  EXPECT_FALSE(Shown("saveTransfer"));
  EXPECT_TRUE(Shown("settingsMenu")) << "the settings stay open below";
}

TEST_F(SaveTransferWindowTest, ImportShowsTheCodeOrItsRefusalAndOnlyImportReplacesTheSave) {
  game().currectEnemyLevel = 6;
  game().coins = 777;
  const std::string code = SaveSystem::ExportCode(nullptr);
  game().currectEnemyLevel = 2;
  game().coins = 5;
  SaveSystem::SaveGame();
  const std::vector<std::uint8_t> before = SaveFile();

  Device().SetClipboardText(code.substr(0, code.size() - 5));
  TapRow("settingsMenuImport");
  EXPECT_NE(Body().find("cannot be imported"), std::string::npos) << Body();
  EXPECT_FALSE(Shown("saveTransferImport"));
  ASSERT_TRUE(TapOn("saveTransferClose"));

  Device().SetClipboardText(code);
  ASSERT_TRUE(TapOn("settingsMenuImport"));
  EXPECT_NE(Body().find("Level 6"), std::string::npos) << Body();
  EXPECT_NE(Body().find("Coins: 777"), std::string::npos) << Body();
  ASSERT_TRUE(TapOn("saveTransferCancel"));
  EXPECT_FALSE(Shown("saveTransfer"));
  EXPECT_EQ(SaveFile(), before) << "Cancel changes nothing";
  EXPECT_FALSE(engine().RestartRequested());

  ASSERT_TRUE(TapOn("settingsMenuImport"));
  ASSERT_TRUE(TapOn("saveTransferImport"));
  EXPECT_EQ(SaveFile(), DecodeSaveCode(code, nullptr));
  EXPECT_TRUE(engine().RestartRequested());
  EXPECT_NE(Body().find("restarts"), std::string::npos) << Body();
}

}  // namespace
}  // namespace vx::testing

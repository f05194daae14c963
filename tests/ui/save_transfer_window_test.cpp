// The save transfer window through taps, as a player uses it: export puts the code on the
// clipboard and names its file, import shows what the clipboard's code holds (or why it is
// refused, in the player's language), Cancel changes nothing and Import replaces the save and asks
// for the restart. On a device with page controls (a browser) whose clipboard says no, the code is
// offered in a field and as a download, a code comes from a field or a file, and the controls
// close with the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "persistence/save_code.h"
#include "persistence/save_system.h"
#include "platform/device.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/save_transfer_window.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// Plays the exchange of a save code on a booted game and judges it by bytes: the stored save file
// is compared with the record decoded from the code. Tests first put the game, the stored file and
// the fake device's clipboard into a known state, then open the window, because it acts on the
// clipboard as it opens. Results are read from the window's body text, the page controls the
// device shows and the engine's restart request. The helpers look everything up anew at each call,
// so they follow a reboot to the new session.
class SaveTransferWindowTest : public UiTest {
 protected:
  bool Shown(const std::string& name) { return scene().Find(name).ActiveInHierarchy(); }
  std::string Body() { return ui().saveTransfer.GetComponent<SaveTransferWindow>()->body->text; }
  FakeDevice& Device() { return session->Backend().device; }
  // A file that does not exist reads as an empty vector, so the comparisons need no check of their
  // own.
  std::vector<std::uint8_t> SaveFile() {
    return session->Backend().files.Read(SaveSystem::kFileName).value_or(std::vector<std::uint8_t>{});
  }
  SaveTransferWindow& Window() { return *ui().saveTransfer.GetComponent<SaveTransferWindow>(); }
  // Empty while the page shows no controls, so tests assert it before they dereference it.
  const std::optional<PageControls>& Controls() { return Device().ShownPageControls(); }
  // The object's rectangle on the screen (bottom-left origin, pixels).
  Rect Bounds(const std::string& name) {
    const Vec2 screen{float(engine().ScreenWidth()), float(engine().ScreenHeight())};
    // The placement is dereferenced unchecked: the name must belong to an object that has one.
    return ui::PlacementOf(scene().Find(name), screen)->ScreenBounds();
  }
  // The controls' rectangle in the same terms.
  Rect ControlsBounds() {
    const float w = float(engine().ScreenWidth()), h = float(engine().ScreenHeight());
    // The controls are measured in fractions of the screen, with top counted downwards, so y is
    // flipped: on a screen 1000 high, top 0.6 and height 0.3 give y = (1 - 0.6 - 0.3) * 1000 = 100
    // from the bottom.
    const PageControls& c = *Controls();
    return {c.left * w, (1 - c.top - c.height) * h, c.width * w, c.height * h};
  }
  // A browser whose clipboard the game may not use.
  void BecomeABrowserThatRefusesTheClipboard() {
    // Two independent switches: the export test later lifts the refusal alone, and the controls
    // stay on offer.
    Device().SetPageControlsOffered(true);
    Device().SetClipboardRefused(true);
  }
  // Opens the settings and taps one of its rows.
  void TapRow(const std::string& row) {
    // A failed ASSERT leaves only this helper, not the test that called it. Call it once per
    // opened settings window: the settings stay open below, so a second visit taps the row
    // directly.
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
  // The coins were changed in memory only. A code built from memory without writing the file would
  // differ from the stored bytes here.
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
  // The code keeps level 6 and 777 coins, while the file is now written with level 2 and 5 coins.
  // The two must differ, or a replaced save could not be told from an untouched one.
  game().currectEnemyLevel = 2;
  game().coins = 5;
  SaveSystem::SaveGame();
  const std::vector<std::uint8_t> before = SaveFile();

  // Five characters are cut from the end, so the prefix is intact and the refusal has to come from
  // the rest of the code.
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

  // The clipboard still holds the good code, so the same row makes the same offer again after the
  // Cancel.
  ASSERT_TRUE(TapOn("settingsMenuImport"));
  ASSERT_TRUE(TapOn("saveTransferImport"));
  // Byte for byte the code's record: had the running game, still at level 2 with 5 coins, saved
  // itself after the import, the file would differ.
  EXPECT_EQ(SaveFile(), DecodeSaveCode(code, nullptr));
  EXPECT_TRUE(engine().RestartRequested());
  EXPECT_NE(Body().find("restarts"), std::string::npos) << Body();
}

// Every refusal in English and in German: the reason's own words, in the window and the console.
TEST_F(SaveTransferWindowTest, EachRefusalSaysWhyInThePlayersLanguage) {
  // One code serves both languages: it is a plain string and outlives the session that made it.
  const std::string code = SaveSystem::ExportCode(nullptr);
  const std::string hello = "hello, this is no save";
  // The code is the input, the key names the refusal, and the last two are fragments that the body
  // must contain, not whole texts.
  struct Case {
    std::string name, code, key, english, german;
  };
  // Each row breaks one thing. The damaged code swaps the character at index 10 for another
  // letter, A becoming B and anything else A, so length and prefix stay as they were. The
  // oversized code has 4 characters of prefix and 65536 more, which makes the 65540 in its
  // message. The unknown version keeps the good code behind a new prefix. The stray character is
  // counted from 1 with the prefix included: in VX1.AA*A the star is the 7th.
  const std::vector<Case> cases = {
      {"damaged", code.substr(0, 10) + (code[10] == 'A' ? 'B' : 'A') + code.substr(11), "ui_transfer_why_damaged",
       "the code is damaged", "der Code ist beschädigt"},
      {"cut", code.substr(0, code.size() - 3), "ui_transfer_why_cut", "cut or mistyped", "abgeschnitten oder vertippt"},
      {"empty", " ", "ui_transfer_why_empty", "the code is empty", "der Code ist leer"},
      {"too large", "VX1." + std::string(kSaveCodeMaxLength, 'A'), "ui_transfer_why_too_long",
       "too long (65540 characters; a save code has at most 65536)",
       "zu lang (65540 Zeichen; ein Spielstand-Code hat höchstens 65536)"},
      {"unknown version", "VX7." + code.substr(4), "ui_transfer_why_newer_version",
       "version 7, and this game reads version 1: update the game", "Version 7, und dieses Spiel liest Version 1"},
      {"not a code", "my progress", "ui_transfer_why_not_a_code", "starts with VX1.", "beginnt mit VX1."},
      {"a stray character", "VX1.AA*A", "ui_transfer_why_character", "('*' at position 7)", "('*' an Stelle 7)"},
      {"not a save record", EncodeSaveCode(std::vector<std::uint8_t>(hello.begin(), hello.end())),
       "ui_transfer_why_not_a_record", "holds no save record", "enthält keinen Spielstand"},
  };
  for (const std::string language : {"English", "German"}) {
    app::SessionOptions options;
    options.language = language;
    Boot(options);
    Quiet();
    for (const Case& c : cases) {
      // The code goes straight to the window, past the clipboard and the settings. The same window
      // takes all the rows one after another, so each refusal must replace the one before it.
      Window().ShowImportOf(c.code);
      EXPECT_FALSE(Window().Pending()) << c.name;
      EXPECT_EQ(Window().Refusal().key, c.key) << c.name;
      const std::string& words = language == "English" ? c.english : c.german;
      EXPECT_NE(Body().find(words), std::string::npos) << language << ", " << c.name << ": " << Body();
      EXPECT_EQ(Body().find('{'), std::string::npos) << "every value is filled in: " << Body();
    }
  }
}

TEST_F(SaveTransferWindowTest, ARefusedClipboardOffersTheCodeInAFieldAndAsADownloadThatCloseWithTheWindow) {
  BecomeABrowserThatRefusesTheClipboard();
  TapRow("settingsMenuExport");
  ASSERT_TRUE(Controls());
  // A reference into the device's own controls, so it is used only while the window is open; after
  // the Close tap the test asks Controls() again.
  const PageControls& offered = *Controls();
  EXPECT_TRUE(offered.field);
  EXPECT_FALSE(offered.editable) << "a field to copy from";
  EXPECT_EQ(DecodeSaveCode(offered.text, nullptr), SaveFile()) << "the field holds the fresh save's code";
  EXPECT_EQ(offered.fileName, SaveSystem::kCodeFileName) << "the download is named like the desktop's file";
  EXPECT_EQ(offered.saveLabel, "Save as file");
  EXPECT_NE(Body().find("Copy your save code from the field below"), std::string::npos) << Body();

  // The controls keep to the window's lower part, clear of its text.
  const Rect panel = Bounds("saveTransferPanel"), text = Bounds("saveTransferText"), controls = ControlsBounds();
  // Both rectangles count y from the bottom, so the controls' upper edge, y + h, may reach the
  // text's y and no further. The minimum height keeps controls squeezed to nothing from passing.
  EXPECT_GE(controls.x, panel.x);
  EXPECT_LE(controls.x + controls.w, panel.x + panel.w);
  EXPECT_GE(controls.y, panel.y);
  EXPECT_LE(controls.y + controls.h, text.y) << "the text ends above the controls";
  EXPECT_GT(controls.h, 0.1f * panel.h);

  ASSERT_TRUE(TapOn("saveTransferClose"));
  EXPECT_FALSE(Controls()) << "the controls close with the window";
  EXPECT_EQ(Device().ClipboardText(), "") << "nothing was copied";

  // Where the clipboard takes the code, only the download is offered beside it.
  Device().SetClipboardRefused(false);
  // The settings are still open and the device still offers page controls; only the clipboard's
  // answer has changed.
  ASSERT_TRUE(TapOn("settingsMenuExport"));
  ASSERT_TRUE(Controls());
  EXPECT_FALSE(Controls()->field);
  EXPECT_FALSE(Controls()->fileName.empty());
  EXPECT_EQ(DecodeSaveCode(Device().ClipboardText(), nullptr), SaveFile());
  EXPECT_NE(Body().find("on the clipboard"), std::string::npos) << Body();
}

TEST_F(SaveTransferWindowTest, ARefusedClipboardTakesTheCodeFromAFieldOrAFileUntilOneIsGood) {
  game().currectEnemyLevel = 8;
  game().coins = 654;
  const std::string code = SaveSystem::ExportCode(nullptr);
  game().currectEnemyLevel = 1;
  // Only the level differs between file and code, 1 against 8; the coins are 654 in both.
  SaveSystem::SaveGame();
  const std::vector<std::uint8_t> before = SaveFile();

  BecomeABrowserThatRefusesTheClipboard();
  TapRow("settingsMenuImport");
  ASSERT_TRUE(Controls());
  EXPECT_TRUE(Controls()->editable) << "a field to paste into";
  EXPECT_FALSE(Controls()->openLabel.empty()) << "and a file to open";
  EXPECT_TRUE(Controls()->fileName.empty()) << "nothing to download";
  EXPECT_NE(Body().find("did not let the game read the clipboard"), std::string::npos) << Body();
  EXPECT_FALSE(Shown("saveTransferImport"));

  // Calling received stands in for the page handing over a pasted text or an opened file. Half a
  // code keeps its prefix, so it is recognised as a save code and refused as cut.
  Controls()->received(code.substr(0, code.size() / 2));
  EXPECT_NE(Body().find("cut or mistyped"), std::string::npos) << Body();
  ASSERT_TRUE(Controls()) << "the field stays for another try";
  EXPECT_EQ(SaveFile(), before);

  Controls()->received(code + "\n");  // a file's line, as the game writes it
  EXPECT_FALSE(Controls()) << "Import and Cancel stand where the controls were";
  EXPECT_NE(Body().find("Level 8"), std::string::npos) << Body();
  EXPECT_NE(Body().find("Coins: 654"), std::string::npos) << Body();
  ASSERT_TRUE(TapOn("saveTransferImport"));
  EXPECT_EQ(SaveFile(), DecodeSaveCode(code, nullptr));
  EXPECT_TRUE(engine().RestartRequested());
}

TEST_F(SaveTransferWindowTest, AnAnswerForAWindowClosedMeanwhileChangesNothing) {
  const std::string code = SaveSystem::ExportCode(nullptr);
  BecomeABrowserThatRefusesTheClipboard();
  TapRow("settingsMenuImport");
  ASSERT_TRUE(Controls());
  // A copy, because closing the window empties the controls that hold the callback. The page may
  // still answer through such a copy later.
  const std::function<void(const std::string&)> late = Controls()->received;
  ASSERT_TRUE(TapOn("saveTransferClose"));
  late(code);
  EXPECT_FALSE(Shown("saveTransfer"));
  EXPECT_FALSE(Window().Pending());
}

}  // namespace
}  // namespace vx::testing

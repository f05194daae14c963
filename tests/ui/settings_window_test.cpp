// The settings window in the booted game, driven by finger touches on its controls: the two
// toggles through the four sound words (the word saved, the icons, what the mixer lets through),
// the consent button only where consent may be changed, the page links, the version, the rows
// stacked without gaps, and the device's event log switched off and remembered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "backends/headless/fake_services.h"
#include "persistence/save_system.h"
#include "platform/app_version.h"
#include "platform/audio/pcm_levels.h"
#include "platform/local_analytics.h"
#include "platform/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "services/game_manager.h"
#include "ui/settings_window.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// Taps the settings window's controls and compares what it shows with the game's state, the saves
// made and the sound recorded from the mixer. Tests set the state first and open the window
// afterwards, since its icons, buttons and rows are expected to match the state it was opened on.
// Listening advances the game, so a measurement always belongs to the frames that follow the call.
class SettingsWindowTest : public UiTest {
 protected:
  SettingMenuWindow& Window() { return *ui().settingsMenu.GetComponent<SettingMenuWindow>(); }
  void OpenSettings() {
    ASSERT_TRUE(TapOn("settingsBtn"));
    ASSERT_TRUE(ui().settingsMenu.ActiveSelf()) << "the settings button did not open the window";
  }
  // Index 0 is the sprite for on, index 1 for off. The first check catches a third sprite, which
  // would otherwise pass for off.
  bool IconOn(const ui::Image* icon, const std::array<const Sprite*, 2>& sprites) {
    EXPECT_TRUE(icon->sprite == sprites[0] || icon->sprite == sprites[1]);
    return icon->sprite == sprites[0];
  }
  // The mixed output of the next seconds.
  PcmLevels Listen(double seconds) {
    // The time is turned into whole frames at 60 a second, so 0.5 s is 30 frames and 0.3 s is 18.
    // What sounded before the call is not in the recording.
    session->Backend().audio.StartRecording();
    Step(int(std::lround(seconds * 60)));
    return MeasurePcm(session->Backend().audio.TakeRecording(), 2, kAudioSampleRate);
  }
  // Asks the hierarchy, so a button inside a switched-off row counts as hidden too.
  bool Shown(const ui::Button* button) { return button->GetGameObject().ActiveInHierarchy(); }
};

TEST_F(SettingsWindowTest, TheTogglesMoveTheWordSaveItShowItAndDecideWhatIsHeard) {
  // The word before, the control tapped, the word after, and which of the two icons are on after
  // the tap.
  struct Case {
    const char* from;
    const char* toggle;
    const char* to;
    bool effectsIcon, musicIcon;
  };
  // Each toggle flips its own half and leaves the other: sound stands for effects alone and music
  // for music alone, so switching effects off in all leaves music. The unknown word loud acts like
  // none, with both halves off before the tap.
  const Case cases[] = {
      {"all", "settingsMenuSound", "music", false, true},   {"all", "settingsMenuMusic", "sound", true, false},
      {"sound", "settingsMenuSound", "none", false, false}, {"sound", "settingsMenuMusic", "all", true, true},
      {"music", "settingsMenuSound", "all", true, true},    {"music", "settingsMenuMusic", "none", false, false},
      {"none", "settingsMenuSound", "sound", true, false},  {"none", "settingsMenuMusic", "music", false, true},
      {"loud", "settingsMenuSound", "sound", true, false},  {"loud", "settingsMenuMusic", "music", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + c.toggle);
    // The game as a player who chose the word earlier finds it: the word applied, the music asked.
    game().soundOptions = c.from;
    GameManager::inst->soundManager->Unmute(c.from);
    // The music is asked for even under a word that silences it. When the toggle lets music
    // through, the piece already asked for must be heard without a new request.
    GameManager::inst->PlaySound("music");
    Step(60);
    OpenSettings();
    const std::string from = c.from;
    EXPECT_EQ(IconOn(Window().sndIcon, Window().soundBtn_sprites), from == "all" || from == "sound");
    EXPECT_EQ(IconOn(Window().musIcon, Window().musicBtn_sprites), from == "all" || from == "music");

    ClearRecords();
    // Counted just before the tap, so the check below sees one save for one toggle.
    const int saves = Saves();
    ASSERT_TRUE(TapOn(c.toggle));
    EXPECT_EQ(game().soundOptions, c.to);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(IconOn(Window().sndIcon, Window().soundBtn_sprites), c.effectsIcon);
    EXPECT_EQ(IconOn(Window().musIcon, Window().musicBtn_sprites), c.musicIcon);

    // After the half-second fades: the music as the new word says, and an effect likewise.
    Step(45);
    const PcmLevels music = Listen(0.5);
    EXPECT_EQ(music.rmsDb > -40, c.musicIcon) << "music at " << music.rmsDb << " dBFS";
    if (!c.musicIcon) {
      // Off means full silence, not merely quiet: a fade that stopped short of zero would pass the
      // -40 dB check but fail here.
      EXPECT_EQ(music.peakDb, kSilenceDb);
    }
    ASSERT_TRUE(TapOn("settingsMenuClose"));
    // The music has to be gone before the effect is judged, or its peaks could pass for the hit.
    // The 40 frames, about 0.67 s, outlast the half-second fade.
    GameManager::inst->soundManager->StopMusic();
    Step(40);
    GameManager::inst->soundManager->Play("hit");
    EXPECT_EQ(Listen(0.3).peakDb > -20, c.effectsIcon);
  }

  // The last choice comes back after a restart, and the window shows it.
  app::SessionOptions options;
  // The files are copied out before Boot replaces the session. The table's last row ended on
  // music, which is the word expected back.
  options.files = session->Backend().files.Files();
  Boot(options);
  Quiet();
  EXPECT_EQ(game().soundOptions, "music");
  OpenSettings();
  EXPECT_FALSE(IconOn(Window().sndIcon, Window().soundBtn_sprites));
  EXPECT_TRUE(IconOn(Window().musIcon, Window().musicBtn_sprites));
}

TEST_F(SettingsWindowTest, TheConsentButtonShowsOnlyWhereConsentMayChangeAndReopensTheForm) {
  struct Case {
    bool inRegion;
    int age;
    bool shown;
  };
  // Both conditions are needed, and the age limit lies between 12 and 13: 13 in the region shows
  // the button, 12 hides it, and 30 outside the region hides it as well.
  for (const Case& c : {Case{true, 30, true}, Case{true, 13, true}, Case{true, 12, false}, Case{false, 30, false}}) {
    SCOPED_TRACE("in region " + std::to_string(c.inRegion) + ", age " + std::to_string(c.age));
    // A new session for each row, because a tap on the button leaves the consent form open.
    Boot({});
    Quiet();
    GameManager::inst->isInEU = c.inRegion;
    GameManager::inst->selectedAge = c.age;
    OpenSettings();
    EXPECT_EQ(Shown(Window().consentButton), c.shown);
    if (!c.shown) continue;
    ASSERT_TRUE(TapOn("settingsMenuConsent"));
    EXPECT_FALSE(ui().settingsMenu.ActiveSelf());
    EXPECT_TRUE(ui().consentForm.ActiveSelf());
  }
}

TEST_F(SettingsWindowTest, ThePageLinksOpenTheirAddressesAndTheRowsCloseUpOverHiddenOnes) {
  OpenSettings();
  EXPECT_EQ(Window().title_txt->text, GameManager::inst->GetText("ui_settings"));
  EXPECT_EQ(Window().versionTxt->text, "version " + std::string(ApplicationVersion()));
  for (const ui::Button* link : {Window().fbButton, Window().privacyButton, Window().termsButton})
    EXPECT_FALSE(Shown(link)) << "the package sets no address";
  ASSERT_TRUE(TapOn("settingsMenuClose"));

  // Set while the window is closed; the links appear when it is opened again.
  GameManager::inst->socialPageUrl = "https://vexlorn.test/social";
  GameManager::inst->privacyPolicyUrl = "https://vexlorn.test/privacy";
  GameManager::inst->termsOfServiceUrl = "https://vexlorn.test/terms";
  OpenSettings();
  // Leaves only the three link taps in the count of clicks.
  ClearRecords();
  for (const char* link : {"settingsMenuSocial", "settingsMenuPrivacy", "settingsMenuTerms"}) ASSERT_TRUE(TapOn(link));
  EXPECT_EQ(session->Backend().device.OpenedUrls(),
            (std::vector<std::string>{"https://vexlorn.test/social", "https://vexlorn.test/privacy",
                                      "https://vexlorn.test/terms"}));
  EXPECT_EQ(Played("click"), 3);

  // Shown rows follow each other from the top, each a gap below the one before.
  float expectedTop = 0;
  int shownRows = 0;
  for (ObjectRef row : Window().rows) {
    // A hidden row takes neither height nor gap. With y growing upwards, shown rows of heights 100
    // and 80 and a gap of 10 would put the first at 0, the second at -110 and a third at -200.
    if (!row.ActiveSelf()) continue;
    ++shownRows;
    EXPECT_FLOAT_EQ(row.LocalPosition().y, -expectedTop) << row.Name();
    expectedTop += row.GetComponent<ui::RectTransform>()->sizeDelta.y + Window().rowGap;
  }
  EXPECT_GE(shownRows, 2) << "achievements and the social page at least";
  EXPECT_FALSE(Shown(Window().eventLogButton)) << "the recording provider keeps no event log";
}

TEST_F(SettingsWindowTest, TheDevicesEventLogIsSwitchedOffByATouchAndStaysOff) {
  MemoryStorage files;
  FakeDevice device;
  Log log;
  LocalAnalytics analytics(files, device, log);
  app::SessionOptions options;
  // The test owns the storage and lends it to both sessions, so the log and the player's choice
  // outlast the reboot.
  options.storage = &files;
  options.analytics = &analytics;
  Boot(options);
  Quiet();
  OpenSettings();
  ASSERT_TRUE(Shown(Window().eventLogButton));
  EXPECT_EQ(Window().eventLogTxt->text, GameManager::inst->GetText("ui_event_log_on"));
  // A log file not yet written counts as size 0.
  const auto logSize = [&] { return files.Exists("analytics.jsonl") ? files.Read("analytics.jsonl")->size() : 0; };
  ASSERT_GT(logSize(), 0u) << "start-up writes its events";

  ASSERT_TRUE(TapOn("settingsMenuEventLog"));
  EXPECT_EQ(Window().eventLogTxt->text, GameManager::inst->GetText("ui_event_log_off"));
  // Measured after the touch, so anything written by the switching itself is not blamed on the
  // next event.
  const std::size_t size = logSize();
  GameManager::inst->LogAnalyticsEvent("level_up", "level", 2);
  EXPECT_EQ(logSize(), size) << "an event was kept while the log is off";

  // A new provider over the same storage plays the next start of the game: it can know the choice
  // only from the files.
  LocalAnalytics next(files, device, log);
  options.analytics = &next;
  Boot(options);
  Quiet();
  OpenSettings();
  EXPECT_EQ(Window().eventLogTxt->text, GameManager::inst->GetText("ui_event_log_off"));
}

}  // namespace
}  // namespace vx::testing

/*
 * Turns button presses into changes of state that other objects own, then redraws the window from
 * that state. OnEnable wires the listeners on the first showing and refreshes icons, links and
 * rows on every showing. The sound, comfort and event log handlers change the owner's value first
 * and call the matching refresh method afterwards, so the widgets show what the owner now holds.
 * Both sound toggles meet in ApplySoundWord, because one shared word carries the two switches.
 */
#include "ui/settings_window.h"

#include "audio/sound_manager.h"
#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/analytics.h"
#include "platform/app_version.h"
#include "platform/engine.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/page_links.h"
#include "ui/save_transfer_window.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr const char* kWindowName = "Settings";

Game& TheGame() { return *GameManager::inst->game; }

// A null button is skipped, so a scene may leave a part out. The listener keeps the raw window
// pointer, so the window must live as long as the button can be clicked.
void Connect(ui::Button* button, SettingMenuWindow* window, void (SettingMenuWindow::*click)()) {
  if (button) button->AddClickListener([window, click] { (window->*click)(); });
}

// The effects switch of a word: effects on in "all" and "sound".
bool EffectsOn(const std::string& word) { return word == "all" || word == "sound"; }
// One word holds both switches: "music" means music on and effects off, and a word outside the
// four reads as both off.
bool MusicOn(const std::string& word) { return word == "all" || word == "music"; }

// Without a sprite for the wanted state the icon keeps the picture it has.
void ShowIcon(ui::Image* icon, const std::array<const Sprite*, 2>& sprites, bool on) {
  if (icon && sprites[on ? 0 : 1]) icon->sprite = sprites[on ? 0 : 1];
}

}  // namespace

void SettingMenuWindow::OnEnable() {
  // Listeners add up, so wiring again on a later showing would run a toggle's handler twice per
  // click and undo the switch.
  if (!started_) Connect();
  started_ = true;
  UpdateSoundMusicIcons();
  UpdateComfortIcons();
  ShowLink(fbButton, GameManager::inst->socialPageUrl);
  ShowLink(privacyButton, GameManager::inst->privacyPolicyUrl);
  ShowLink(termsButton, GameManager::inst->termsOfServiceUrl);
  ShowEventLog();
  // Comes last because it reads which rows are active, and the calls above may have hidden or
  // shown some.
  StackRows();
}

void SettingMenuWindow::Connect() {
  // The namespace must be written out: inside the class the bare name finds the member Connect,
  // which takes no arguments.
  vx::Connect(sndButton, this, &SettingMenuWindow::SndClick);
  vx::Connect(musButton, this, &SettingMenuWindow::MusClick);
  vx::Connect(consentButton, this, &SettingMenuWindow::ConsentClick);
  vx::Connect(fbButton, this, &SettingMenuWindow::FbClick);
  vx::Connect(privacyButton, this, &SettingMenuWindow::PrivacyClick);
  vx::Connect(termsButton, this, &SettingMenuWindow::TermsOfServiceClick);
  vx::Connect(eventLogButton, this, &SettingMenuWindow::EventLogClick);
  vx::Connect(achievementsButton, this, &SettingMenuWindow::AchievementsClick);
  vx::Connect(exportButton, this, &SettingMenuWindow::ExportClick);
  vx::Connect(importButton, this, &SettingMenuWindow::ImportClick);
  for (std::size_t i = 0; i < comfortToggles.size(); ++i)
    if (ui::Button* button = comfortToggles[i].button) button->AddClickListener([this, i] { ComfortClick(i); });
  const AdsManager* ads = GameManager::inst->adsManager;
  // Decided at the first showing; having no adverts manager counts as consent that cannot be
  // changed.
  if (consentButton) consentButton->GetGameObject().SetActive(ads && ads->CanUpdateConsent());
  if (versionTxt) versionTxt->text = "version " + std::string(ApplicationVersion());
}

void SettingMenuWindow::UpdateSoundMusicIcons() {
  const std::string& word = TheGame().soundOptions;
  ShowIcon(sndIcon, soundBtn_sprites, EffectsOn(word));
  ShowIcon(musIcon, musicBtn_sprites, MusicOn(word));
}

void SettingMenuWindow::SndClick() {
  GameManager::inst->PlaySound("click");
  const std::string& word = TheGame().soundOptions;
  // Flips the effects and keeps the music: "all" becomes "music", "none" becomes "sound". The
  // chosen literal is made into a new string, so ApplySoundWord can overwrite soundOptions
  // although word refers to it.
  ApplySoundWord(word == "all" ? "music" : word == "sound" ? "none" : word == "music" ? "all" : "sound");
  UpdateSoundMusicIcons();
}

void SettingMenuWindow::MusClick() {
  GameManager& manager = *GameManager::inst;
  manager.PlaySound("click");
  const std::string word = TheGame().soundOptions;
  const bool startMusic = !MusicOn(word);
  if (!startMusic) manager.StopMusic();
  // Flips the music and keeps the effects: "sound" becomes "all", "music" becomes "none".
  ApplySoundWord(word == "all" ? "sound" : word == "music" ? "none" : word == "sound" ? "all" : "music");
  // The word is applied first, so that the music's fade-in runs with music on.
  if (startMusic) manager.PlaySound("music");
  UpdateSoundMusicIcons();
}

void SettingMenuWindow::ApplySoundWord(const std::string& word) {
  // SaveGame takes no argument, so the word has to be in Game before the call. Without a sound
  // manager the choice is still stored.
  TheGame().soundOptions = word;
  SaveSystem::SaveGame();
  if (SoundManager* sound = GameManager::inst->soundManager) sound->Unmute(word);
}

void SettingMenuWindow::ComfortClick(std::size_t option) {
  if (option >= kComfortOptions.size()) return;
  GameManager::inst->PlaySound("click");
  // Works on a copy: flag refers into it through the member pointer, and the engine sees nothing
  // until SetComfort receives the whole set.
  ComfortOptions options = GetEngine().Comfort();
  bool& flag = options.*kComfortOptions[option].flag;
  flag = !flag;
  GetEngine().SetComfort(options);
  UpdateComfortIcons();
}

void SettingMenuWindow::UpdateComfortIcons() {
  const ComfortOptions& options = GetEngine().Comfort();
  // comfortToggles is sized by kComfortOptions, so one index fits both.
  for (std::size_t i = 0; i < comfortToggles.size(); ++i)
    ShowIcon(comfortToggles[i].icon, check_sprites, options.*kComfortOptions[i].flag);
}

void SettingMenuWindow::ConsentClick() {
  // Closing comes first because it may put showingPresentation back to its earlier value; the
  // consent form then raises it. In the other order the flag could drop while the form is up.
  Ui::inst->ShowSettings(false);
  Ui::inst->ShowConsentForm(true);
}

void SettingMenuWindow::FbClick() {
  GameManager::inst->PlaySound("click");
  OpenPage(*this, GameManager::inst->socialPageUrl, kWindowName);
}

void SettingMenuWindow::PrivacyClick() {
  GameManager::inst->PlaySound("click");
  OpenPage(*this, GameManager::inst->privacyPolicyUrl, kWindowName);
}

void SettingMenuWindow::TermsOfServiceClick() {
  GameManager::inst->PlaySound("click");
  OpenPage(*this, GameManager::inst->termsOfServiceUrl, kWindowName);
}

void SettingMenuWindow::EventLogClick() {
  GameManager::inst->PlaySound("click");
  AnalyticsService& analytics = GetEngine().GetServices().analytics;
  analytics.KeepPlayerEventLog(!analytics.PlayerEventLogKept());
  ShowEventLog();
}

void SettingMenuWindow::AchievementsClick() { Ui::inst->ShowAllAchivements(); }

void SettingMenuWindow::ExportClick() {
  if (transferWindow) transferWindow->ShowExport();
}

void SettingMenuWindow::ImportClick() {
  if (transferWindow) transferWindow->ShowImport();
}

void SettingMenuWindow::ShowEventLog() {
  const AnalyticsService& analytics = GetEngine().GetServices().analytics;
  if (eventLogButton) eventLogButton->GetGameObject().SetActive(!analytics.PlayerEventLog().empty());
  if (eventLogTxt)
    eventLogTxt->text =
        GameManager::inst->GetText(analytics.PlayerEventLogKept() ? "ui_event_log_on" : "ui_event_log_off");
}

void SettingMenuWindow::StackRows() {
  // Rows of heights 100 and 80 with a gap of 24 stand at y 0 and -124 and leave top at 228. The
  // gap after the last row is counted, so the panel becomes panelBase + 228 tall.
  float top = 0;
  for (ObjectRef row : rows) {
    auto* rt = row.GetComponent<ui::RectTransform>();
    if (!rt || !row.ActiveSelf()) continue;
    row.SetLocalPosition({0, -top, 0});
    top += rt->sizeDelta.y + rowGap;
  }
  if (auto* rt = panel.GetComponent<ui::RectTransform>()) rt->sizeDelta.y = panelBase + top;
}

}  // namespace vx

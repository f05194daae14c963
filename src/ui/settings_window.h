// SettingMenuWindow: the settings window's behaviour. Its two toggles move the sound setting word
// (Game::soundOptions: "all", "sound", "music", "none") through the effects and music switches,
// save it and apply it through the SoundManager, and show each switch as an on or off icon. It
// also reopens the consent form (only where consent may be changed), opens the privacy, terms and
// social pages (each hidden without an address), shows the application's version, switches the
// device's analytics event log (hidden when the provider keeps none), opens the achievements, and
// opens the save transfer window to export or import progress. Its comfort toggles switch the
// engine's comfort options (reduced motion, reduced flashing, larger text, cues beyond colour),
// each at once, shown on or off by a ticked box or a struck one.
// The rows below the toggles are stacked from the top, a hidden one leaving no gap. The scene
// supplies the parts (the HUD content sets them); Ui::ShowSettings opens it and sets its title.
// The window holds no setting of its own: Game keeps the word, the analytics provider its switch,
// the engine the comfort options.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/comfort.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_ref.h"

namespace vx {

struct Sprite;

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class SaveTransferWindow;

class SettingMenuWindow : public BehaviourOf<SettingMenuWindow> {
 public:
  ui::Button* sndButton = nullptr;
  ui::Button* musButton = nullptr;
  // The toggles' child images, which show the icons.
  ui::Image* sndIcon = nullptr;
  ui::Image* musIcon = nullptr;
  // Element 0 on, element 1 off.
  std::array<const Sprite*, 2> soundBtn_sprites{};
  std::array<const Sprite*, 2> musicBtn_sprites{};
  ui::Button* fbButton = nullptr;
  ui::Button* consentButton = nullptr;
  ui::Button* privacyButton = nullptr;
  ui::Button* termsButton = nullptr;
  ui::Text* versionTxt = nullptr;
  ui::Text* title_txt = nullptr;
  ui::Button* eventLogButton = nullptr;
  ui::Text* eventLogTxt = nullptr;
  ui::Button* achievementsButton = nullptr;
  ui::Button* exportButton = nullptr;
  ui::Button* importButton = nullptr;
  SaveTransferWindow* transferWindow = nullptr;
  // One toggle per comfort option, in kComfortOptions order, and the icons of on and off.
  struct ComfortToggle {
    ui::Button* button = nullptr;
    ui::Image* icon = nullptr;
  };
  std::array<ComfortToggle, kComfortOptions.size()> comfortToggles{};
  std::array<const Sprite*, 2> check_sprites{};
  // The controls below the toggles, top first; their gap in canvas units. The panel is as tall as
  // panelBase plus the rows shown.
  std::vector<ObjectRef> rows;
  float rowGap = 24;
  ObjectRef panel;
  float panelBase = 0;

  // The start, the first time the window shows: the buttons are connected, the consent button is
  // shown only if AdsManager::CanUpdateConsent, and the version is set. Each time: the icons, the
  // links, the event log's label and the rows' places.
  void OnEnable() override;
  void UpdateSoundMusicIcons();
  void SndClick();
  void MusClick();
  void ConsentClick();
  void FbClick();
  void PrivacyClick();
  void TermsOfServiceClick();
  void EventLogClick();
  void AchievementsClick();
  void ExportClick();
  void ImportClick();
  // Switches the option at that index of kComfortOptions.
  void ComfortClick(std::size_t option);
  void UpdateComfortIcons();

 private:
  void Connect();
  void ShowEventLog();
  void StackRows();
  // Saves the new word and applies it.
  void ApplySoundWord(const std::string& word);
  bool started_ = false;
};

}  // namespace vx

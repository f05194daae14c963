/*
 * Attaches two behaviours, the settings window and the save transfer window it opens onto, and
 * links the first to the second. Besides buttons and texts, the settings window gets its picture
 * pairs, a toggle for each comfort option, and the panel, base height and row list for its layout.
 * The sprites come from the engine's store, so they must be in it before this runs.
 */
#include "content/hud/hud_settings_window.h"

#include <string>

#include "platform/engine.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "ui/save_transfer_window.h"
#include "ui/settings_window.h"

namespace vx {

SettingMenuWindow& AttachSettingsWindow(const HudRefs& refs, Engine& engine) {
  auto& window = refs.Object("settingsMenu").AddComponent<SettingMenuWindow>();
  const SpriteStore& sprites = engine.Sprites();
  window.sndButton = &refs.Button("settingsMenuSound");
  window.musButton = &refs.Button("settingsMenuMusic");
  window.sndIcon = &refs.Image("settingsMenuSoundIcon");
  window.musIcon = &refs.Image("settingsMenuMusicIcon");
  // Index 0 is the "on" picture and index 1 the "off" one; musicBtn_sprites and check_sprites keep
  // the same order.
  window.soundBtn_sprites = {&refs.SpriteNamed(sprites, "hud_soundOn"), &refs.SpriteNamed(sprites, "hud_soundOff")};
  window.musicBtn_sprites = {&refs.SpriteNamed(sprites, "hud_musicOn"), &refs.SpriteNamed(sprites, "hud_musicOff")};
  window.fbButton = &refs.Button("settingsMenuSocial");
  window.consentButton = &refs.Button("settingsMenuConsent");
  window.privacyButton = &refs.Button("settingsMenuPrivacy");
  window.termsButton = &refs.Button("settingsMenuTerms");
  window.versionTxt = &refs.Text("settingsMenuVersion");
  window.title_txt = &refs.Text("settingsMenuTitle");
  window.eventLogButton = &refs.Button("settingsMenuEventLog");
  window.eventLogTxt = &refs.TextBelow("settingsMenuEventLog");
  window.achievementsButton = &refs.Button("settingsMenuAchievements");
  // comfortToggles runs parallel to kComfortOptions: entry i of one belongs to entry i of the
  // other. A new option needs a button "settingsMenuComfort_<name>" and an image of that name plus
  // "Icon" in the scene.
  for (std::size_t i = 0; i < kComfortOptions.size(); ++i) {
    const std::string name = std::string("settingsMenuComfort_") + kComfortOptions[i].name;
    window.comfortToggles[i] = {&refs.Button(name), &refs.Image(name + "Icon")};
  }
  window.check_sprites = {&refs.SpriteNamed(sprites, "hud_checkOn"), &refs.SpriteNamed(sprites, "hud_checkOff")};
  window.exportButton = &refs.Button("settingsMenuExport");
  window.importButton = &refs.Button("settingsMenuImport");
  auto& transfer = refs.Object("saveTransfer").AddComponent<SaveTransferWindow>();
  transfer.title = &refs.Text("saveTransferTitle");
  transfer.body = &refs.Text("saveTransferText");
  transfer.importButton = &refs.Button("saveTransferImport");
  transfer.cancelButton = &refs.Button("saveTransferCancel");
  // Points at a component on another object, "saveTransfer", which must therefore stay alive while
  // the settings window uses it.
  window.transferWindow = &transfer;
  // The panel's height beside its rows: everything above them and the links and version below.
  constexpr float kBelowRows = 190;
  window.panel = refs.Object("settingsMenuPanel");
  const auto* rows = refs.Object("settingsMenuRows").GetComponent<ui::RectTransform>();
  if (!rows) refs.Fail("settingsMenuRows", "has no layout");
  // The rows' local y is negated to give the space above them: at y = -120 the base is 120 + 190 =
  // 310. It is read once, so moving the rows later does not update it.
  window.panelBase = -rows->GetGameObject().LocalPosition().y + kBelowRows;
  // Emptied first, so that the list holds exactly the rows named below, in that order.
  window.rows.clear();
  for (const char* row : {"settingsMenuComfort", "settingsMenuAchievements", "settingsMenuExport", "settingsMenuImport",
                          "settingsMenuConsent", "settingsMenuEventLog", "settingsMenuSocial"})
    window.rows.push_back(refs.Object(row));
  return window;
}

}  // namespace vx

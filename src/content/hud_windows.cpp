#include "content/hud_windows.h"

#include "ui/ui.h"

namespace vx {

const std::vector<HudWindow>& HudWindows() {
  static const std::vector<HudWindow> windows = {
      {"upgrades", true, [](Ui& ui) { ui.CloseWindow("upgrades"); }},
      {"mutations", true, [](Ui& ui) { ui.CloseWindow("mutations"); }},
      {"chests", true, [](Ui& ui) { ui.CloseWindow("chests"); }},
      // Closed by the chest window's take action (Ui::HideOpenChest), not yet declared.
      {"openChest", true, nullptr},
      // Closed by its take button (Ui::HideVictory), wired with the victory panel.
      {"victory", false, nullptr},
      // Closed by the common window's take and advert actions, which come with its behaviour.
      {"offline", true, nullptr},
      {"bonus", true, nullptr},
      {"boost", true, [](Ui& ui) { ui.CloseWindow("boost"); }},
      // Closed by Ui::HidePresentationUi, which comes with the bestiary.
      {"mutantPresentation", true, nullptr},
      {"newMutantPresentation", true, nullptr},
      {"settingsMenu", true, [](Ui& ui) { ui.ShowSettings(false); }},
      {"selectAge", true, [](Ui& ui) { ui.ShowSelectAge(false); }},
      {"consentForm", true, [](Ui& ui) { ui.ShowConsentForm(false); }},
  };
  return windows;
}

}  // namespace vx

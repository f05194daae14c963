#include "content/hud/hud_windows.h"

#include "ui/save_transfer_window.h"
#include "ui/ui.h"

namespace vx {

const std::vector<HudWindow>& HudWindows() {
  static const std::vector<HudWindow> windows = {
      {"upgrades", true, [](Ui& ui) { ui.CloseWindow("upgrades"); }},
      {"mutations", true, [](Ui& ui) { ui.CloseWindow("mutations"); }},
      {"chests", true, [](Ui& ui) { ui.CloseWindow("chests"); }},
      // Closed only by its take button (Ui::HideOpenChest), wired with the chest windows.
      {"openChest", false, nullptr},
      // Closed by its take button (Ui::HideVictory), wired with the victory panel.
      {"victory", false, nullptr},
      // Closed by the reward being granted: their take and advert buttons, wired with the common
      // windows; there is nothing to close them without a reward.
      {"offline", false, nullptr},
      {"bonus", false, nullptr},
      {"boost", true, [](Ui& ui) { ui.CloseWindow("boost"); }},
      {"settingsMenu", true, [](Ui& ui) { ui.ShowSettings(false); }},
      {"saveTransfer", true,
       [](Ui& ui) {
         if (auto* window = ui.saveTransfer.GetComponent<SaveTransferWindow>()) window->Close();
       }},
      // The start-up questions, above the loading overlay (start-up waits for them): closed only
      // by their answers, wired with their windows.
      {"selectAge", false, nullptr},
      {"consentForm", false, nullptr},
  };
  return windows;
}

}  // namespace vx

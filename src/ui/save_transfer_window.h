// SaveTransferWindow: the small window over the settings window that moves progress between
// devices. Export shows where the save code went (the clipboard, and a file in the data folder);
// import reads a code from the clipboard, shows what it holds or why it is refused, and on Import
// hands it to SaveSystem::ImportRecord, which keeps the old save, writes the new one and asks for
// the restart. Where the device has page controls (a browser), the window also offers them in its
// lower part: a field holding the code to copy when the clipboard was refused, a field to paste
// into, the code's download and a file to open; they close with the window. The scene supplies
// the parts (the HUD content sets them); the settings window's Export progress and Import
// progress rows open it.
#pragma once

#include <optional>
#include <string>

#include "persistence/save_code.h"
#include "platform/scene/behaviour.h"

namespace vx {

struct ClipboardRead;
struct PageControls;

namespace ui {
class Button;
class Text;
}  // namespace ui

class SaveTransferWindow : public BehaviourOf<SaveTransferWindow> {
 public:
  ui::Text* title = nullptr;
  ui::Text* body = nullptr;
  ui::Button* importButton = nullptr;
  ui::Button* cancelButton = nullptr;

  // Makes a code of the current progress, copies it and writes its file, and says so.
  void ShowExport();
  // Checks the clipboard's code and shows its summary with Import and Cancel, or the refusal.
  void ShowImport();
  // The same for a code given as text (the clipboard's, or one a player pasted or opened).
  void ShowImportOf(const std::string& code);
  // Imports the code shown; a failure is shown and changes nothing. The backup's name ("" when
  // there was no save to keep), or nullopt when nothing was imported.
  std::optional<std::string> Import();
  void ImportClick() { Import(); }
  void Close();
  void OnDisable() override;

  // The code waiting for Import; empty while none is shown.
  const std::optional<SaveCodeImport>& Pending() const { return pending_; }
  // Why the last code was refused or its import failed, as the window says it; empty after one
  // that worked.
  const std::string& Problem() const { return problem_; }
  // Why the last code was refused; its key is empty when none was.
  const SaveCodeRefusal& Refusal() const { return refusal_; }

 private:
  void Open(const std::string& titleKey, const std::string& text, bool canImport);
  void Connect();
  void ShowExported(const std::string& code, bool fileWritten, bool copied);
  void ShowPasted(const ClipboardRead& read);
  // The device's controls in the lower part of the window; false where it has none.
  bool OfferPageControls(PageControls controls);
  void HidePageControls();
  PageControls ImportControls();
  std::optional<SaveCodeImport> pending_;
  std::string problem_;
  SaveCodeRefusal refusal_;
  // Counts the window's openings and closings: an answer of the device that comes after the
  // window moved on (a browser's clipboard) is dropped.
  int shown_ = 0;
  bool pageControlsShown_ = false;
  float bodyHeight_ = 0;  // the text's height without the controls below it
  bool connected_ = false;
};

// The summary of a code as the window shows it: the text table's "ui_transfer_summary" filled in.
std::string SaveCodeSummaryText(const SaveCodeSummary& summary);
// Why a code was refused, in the current language: the reason's text filled in.
std::string SaveCodeRefusalText(const SaveCodeRefusal& refusal);

}  // namespace vx

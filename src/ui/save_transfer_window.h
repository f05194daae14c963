// SaveTransferWindow: the small window over the settings window that moves progress between
// devices. Export shows where the save code went (the clipboard, and a file in the data folder);
// import reads a code from the clipboard, shows what it holds or why it is refused, and on Import
// hands it to SaveSystem::ImportRecord, which keeps the old save, writes the new one and asks for
// the restart. The scene supplies the parts (the HUD content sets them); the settings window's
// Export progress and Import progress rows open it.
#pragma once

#include <optional>
#include <string>

#include "persistence/save_code.h"
#include "platform/scene/behaviour.h"

namespace vx {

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
  // The same for a code given as text (the clipboard's, or one a player typed).
  void ShowImportOf(const std::string& code);
  // Imports the code shown; a failure is shown and changes nothing. The backup's name ("" when
  // there was no save to keep), or nullopt when nothing was imported.
  std::optional<std::string> Import();
  void ImportClick() { Import(); }
  void Close();

  // The code waiting for Import; empty while none is shown.
  const std::optional<SaveCodeImport>& Pending() const { return pending_; }
  // Why the last code was refused or its import failed; empty after one that worked.
  const std::string& Problem() const { return problem_; }

 private:
  void Open(const std::string& titleKey, const std::string& text, bool canImport);
  void Connect();
  std::optional<SaveCodeImport> pending_;
  std::string problem_;
  bool connected_ = false;
};

// The summary of a code as the window shows it: the text table's "ui_transfer_summary" filled in.
std::string SaveCodeSummaryText(const SaveCodeSummary& summary);

}  // namespace vx

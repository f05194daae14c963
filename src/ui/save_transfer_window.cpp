#include "ui/save_transfer_window.h"

#include <vector>

#include "core/extensions.h"
#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/storage/files.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// A text of the table with "{0}", "{1}", ... replaced by values.
std::string Filled(const std::string& key, const std::vector<std::string>& values) {
  std::string text = GameManager::inst->GetText(key);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string slot = "{" + std::to_string(i) + "}";
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + values[i].size()))
      text.replace(at, slot.size(), values[i]);
  }
  return text;
}

}  // namespace

std::string SaveCodeSummaryText(const SaveCodeSummary& summary) {
  const Culture& culture = GameManager::inst->GetEngine().GetCulture();
  return Filled("ui_transfer_summary",
                {std::to_string(summary.level), std::to_string(summary.bestMutant),
                 Extensions::FormatNumber(summary.coins, culture), Extensions::FormatNumber(summary.crystals, culture),
                 Extensions::FormatNumber(summary.keys, culture), summary.savedAt});
}

void SaveTransferWindow::Connect() {
  if (connected_) return;
  connected_ = true;
  if (importButton) importButton->AddClickListener([this] { ImportClick(); });
  if (cancelButton) cancelButton->AddClickListener([this] { Close(); });
}

void SaveTransferWindow::Open(const std::string& titleKey, const std::string& text, bool canImport) {
  Connect();
  GetGameObject().SetActive(true);
  if (title) title->text = GameManager::inst->GetText(titleKey);
  if (body) body->text = text;
  if (importButton) importButton->GetGameObject().SetActive(canImport);
  if (cancelButton) cancelButton->GetGameObject().SetActive(canImport);
}

void SaveTransferWindow::ShowExport() {
  GameManager::inst->PlaySound("click");
  pending_.reset();
  bool fileWritten = false;
  const std::string code = SaveSystem::ExportCode(&fileWritten);
  if (code.empty()) {
    Open("ui_transfer_export_title", GameManager::inst->GetText("ui_transfer_export_failed"), false);
    return;
  }
  Engine& engine = GetEngine();
  const bool copied = engine.GetServices().device.SetClipboardText(code);
  const std::string folder = engine.GetServices().files.DataDirectory();
  Open("ui_transfer_export_title",
       Filled(copied ? "ui_transfer_exported" : "ui_transfer_exported_no_clipboard",
              {fileWritten ? SaveSystem::kCodeFileName : "-", folder}),
       false);
}

void SaveTransferWindow::ShowImport() {
  GameManager::inst->PlaySound("click");
  const std::string code = GetEngine().GetServices().device.ClipboardText();
  if (code.empty()) {
    pending_.reset();
    problem_ = "the clipboard holds no text";
    Open("ui_transfer_import_title", GameManager::inst->GetText("ui_transfer_no_code"), false);
    return;
  }
  ShowImportOf(code);
}

void SaveTransferWindow::ShowImportOf(const std::string& code) {
  problem_.clear();
  pending_ = ReadSaveCode(code, *GameManager::inst->game, &problem_);
  if (!pending_) {
    Open("ui_transfer_import_title", Filled("ui_transfer_refused", {problem_}), false);
    return;
  }
  Open("ui_transfer_import_title", SaveCodeSummaryText(pending_->summary), true);
}

std::optional<std::string> SaveTransferWindow::Import() {
  if (!pending_) return std::nullopt;
  GameManager::inst->PlaySound("click");
  problem_.clear();
  std::optional<std::string> backup = SaveSystem::ImportRecord(*pending_, &problem_);
  pending_.reset();
  Open("ui_transfer_import_title",
       backup ? GameManager::inst->GetText("ui_transfer_done") : Filled("ui_transfer_failed", {problem_}), false);
  return backup;
}

void SaveTransferWindow::Close() {
  GameManager::inst->PlaySound("click");
  pending_.reset();
  GetGameObject().SetActive(false);
}

}  // namespace vx

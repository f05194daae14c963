/*
 * Carries progress as a text code: export hands the code to the device, while import first parses
 * one into pending_ and writes it only on a separate confirmation. Clipboard answers come through
 * callbacks that may run late, so each opening and each disabling raises shown_, and a callback
 * holding an older number does nothing. Where the device accepts page controls, the body text
 * shrinks to make room for them. HidePageControls gives the height back, so offering and hiding
 * must alternate.
 */
#include "ui/save_transfer_window.h"

#include <vector>

#include "core/extensions.h"
#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/storage/files.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// The page controls take the window's lower part, from this far above its bottom edge up to
// kControlsTop, both as fractions of the window's height; the text keeps to the part above.
constexpr float kControlsBottom = 0.04f;
constexpr float kControlsTop = 0.42f;
// The text's height, in canvas units, while page controls stand below it.
constexpr float kTextHeightOverControls = 330;

// A text of the table with "{0}", "{1}", ... replaced by values.
std::string Filled(const std::string& key, const std::vector<std::string>& values) {
  std::string text = GameManager::inst->GetText(key);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string slot = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted value, so a value that contains its own slot text
    // cannot make this pass loop forever. For example, "{0} of {1}" with 3 and 9 becomes "3 of 9".
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + values[i].size()))
      text.replace(at, slot.size(), values[i]);
  }
  return text;
}

DeviceInfo& Device() { return GameManager::inst->GetEngine().GetServices().device; }

}  // namespace

std::string SaveCodeSummaryText(const SaveCodeSummary& summary) {
  const Culture& culture = GameManager::inst->GetEngine().GetCulture();
  // The order is a contract with the text table: {0} is the level, {1} the best mutant, {2} coins,
  // {3} crystals, {4} keys and {5} the time of saving. Reordering the values would mislabel them
  // in each language.
  return Filled("ui_transfer_summary",
                {std::to_string(summary.level), std::to_string(summary.bestMutant),
                 Extensions::FormatNumber(summary.coins, culture), Extensions::FormatNumber(summary.crystals, culture),
                 Extensions::FormatNumber(summary.keys, culture), summary.savedAt});
}

std::string SaveCodeRefusalText(const SaveCodeRefusal& refusal) { return Filled(refusal.key, refusal.values); }

void SaveTransferWindow::Connect() {
  // Open calls this each time, and a second set of listeners would run each press twice.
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
  // Import and Cancel appear together, and only when a parsed code is waiting.
  if (importButton) importButton->GetGameObject().SetActive(canImport);
  if (cancelButton) cancelButton->GetGameObject().SetActive(canImport);
}

void SaveTransferWindow::ShowExport() {
  GameManager::inst->PlaySound("click");
  // A code left from an earlier import must not stay importable behind the export text.
  pending_.reset();
  HidePageControls();
  // The number is taken before the device is asked, so the check works whether the answer comes at
  // once or after the window has moved on.
  const int shown = ++shown_;
  bool fileWritten = false;
  const std::string code = SaveSystem::ExportCode(&fileWritten);
  if (code.empty()) {
    Open("ui_transfer_export_title", GameManager::inst->GetText("ui_transfer_export_failed"), false);
    return;
  }
  // A browser answers later: until then the window says it waits.
  Open("ui_transfer_export_title", GameManager::inst->GetText("ui_transfer_waiting"), false);
  Device().CopyText(code, [this, shown, code, fileWritten](bool copied) {
    if (shown == shown_) ShowExported(code, fileWritten, copied);
  });
}

void SaveTransferWindow::ShowExported(const std::string& code, bool fileWritten, bool copied) {
  // The window opens first: the controls take their place from its layout.
  Open("ui_transfer_export_title", "", false);
  PageControls controls;
  // A field to copy from is needed only when the clipboard refused. The code is handed over in
  // both cases, since the file download uses it too.
  controls.field = !copied;
  controls.text = code;
  controls.fileName = SaveSystem::kCodeFileName;
  controls.saveLabel = GameManager::inst->GetText("ui_transfer_save_file");
  if (OfferPageControls(std::move(controls))) {
    body->text = GameManager::inst->GetText(copied ? "ui_transfer_exported_page" : "ui_transfer_copy_field");
    return;
  }
  const std::string folder = GetEngine().GetServices().files.DataDirectory();
  // The first slot shows a dash when the code's file could not be written; the folder is named
  // either way.
  body->text = Filled(copied ? "ui_transfer_exported" : "ui_transfer_exported_no_clipboard",
                      {fileWritten ? SaveSystem::kCodeFileName : "-", folder});
}

void SaveTransferWindow::ShowImport() {
  GameManager::inst->PlaySound("click");
  pending_.reset();
  HidePageControls();
  const int shown = ++shown_;
  Open("ui_transfer_import_title", GameManager::inst->GetText("ui_transfer_waiting"), false);
  Device().PasteText([this, shown](const ClipboardRead& read) {
    if (shown == shown_) ShowPasted(read);
  });
}

void SaveTransferWindow::ShowPasted(const ClipboardRead& read) {
  if (!read.refused && !read.text.empty()) {
    ShowImportOf(read.text);
    // Another code can still come from the page's field or a file.
    if (!pending_) OfferPageControls(ImportControls());
    return;
  }
  problem_ = read.refused ? "the device did not let the game read the clipboard" : "the clipboard holds no text";
  // No code was read, so there is no refusal to report; problem_ alone tells why.
  refusal_ = {};
  Open("ui_transfer_import_title", "", false);
  const bool offered = OfferPageControls(ImportControls());
  // The text depends on whether the controls appeared, so it is chosen after the offer. With
  // controls, a refused clipboard and an empty one get different texts; without them both share
  // one.
  body->text = GameManager::inst->GetText(
      offered ? (read.refused ? "ui_transfer_paste_field" : "ui_transfer_no_code_page") : "ui_transfer_no_code");
}

PageControls SaveTransferWindow::ImportControls() {
  PageControls controls;
  controls.field = true;
  controls.editable = true;
  controls.hint = GameManager::inst->GetText("ui_transfer_paste_hint");
  controls.checkLabel = GameManager::inst->GetText("ui_transfer_check");
  controls.openLabel = GameManager::inst->GetText("ui_transfer_open_file");
  // The number is read, not raised, because the controls belong to the current opening. Several
  // codes can therefore be tried one after another until the window closes or opens anew.
  const int shown = shown_;
  controls.received = [this, shown](const std::string& code) {
    if (shown == shown_ && GetGameObject().ActiveInHierarchy()) ShowImportOf(code);
  };
  return controls;
}

void SaveTransferWindow::ShowImportOf(const std::string& code) {
  problem_.clear();
  refusal_ = {};
  // Parsing fills only pending_; the record is handed on for saving in Import. On a refusal any
  // page controls stay up for the next try.
  pending_ = ReadSaveCode(code, *GameManager::inst->game, &refusal_);
  if (!pending_) {
    problem_ = SaveCodeRefusalText(refusal_);
    Open("ui_transfer_import_title", Filled("ui_transfer_refused", {problem_}), false);
    return;
  }
  // Import and Cancel stand where the controls were.
  HidePageControls();
  Open("ui_transfer_import_title", SaveCodeSummaryText(pending_->summary), true);
}

std::optional<std::string> SaveTransferWindow::Import() {
  // A press with nothing waiting ends here, before the sound and before any text changes.
  if (!pending_) return std::nullopt;
  GameManager::inst->PlaySound("click");
  problem_.clear();
  std::optional<std::string> backup = SaveSystem::ImportRecord(*pending_, &problem_);
  // Cleared on success and failure alike, so a second press cannot import the same record again;
  // after a failure the code has to be read anew.
  pending_.reset();
  Open("ui_transfer_import_title",
       backup ? GameManager::inst->GetText("ui_transfer_done") : Filled("ui_transfer_failed", {problem_}), false);
  return backup;
}

void SaveTransferWindow::Close() {
  GameManager::inst->PlaySound("click");
  pending_.reset();
  // Deactivating the window leads to OnDisable, which drops late answers and removes the page
  // controls.
  GetGameObject().SetActive(false);
}

void SaveTransferWindow::OnDisable() {
  // Covers the window being hidden without Close, for instance together with its parent.
  ++shown_;
  HidePageControls();
}

bool SaveTransferWindow::OfferPageControls(PageControls controls) {
  if (!body) return false;
  Engine& engine = GetEngine();
  const Vec2 screen{float(engine.ScreenWidth()), float(engine.ScreenHeight())};
  const std::optional<ui::UiPlacement> text = ui::PlacementOf(body->GetGameObject(), screen);
  const std::optional<ui::UiPlacement> panel = ui::PlacementOf(body->GetGameObject().Parent(), screen);
  // Fractions of the screen need a positive size and a finished placement; otherwise the caller
  // falls back to its text for devices without controls.
  if (!text || !panel || screen.x <= 0 || screen.y <= 0) return false;
  const Rect t = text->ScreenBounds(), p = panel->ScreenBounds();
  const float bottom = p.y + p.h * kControlsBottom, top = p.y + p.h * kControlsTop;
  controls.left = t.x / screen.x;
  controls.width = t.w / screen.x;
  // Scene y grows upwards while the page measures from the top, hence the flip. On a screen 1000
  // high, a panel at y 200 and 500 high gives bottom 220 and top 410, so the controls start at
  // 0.59 and take 0.19 of the height.
  controls.top = (screen.y - top) / screen.y;
  controls.height = (top - bottom) / screen.y;
  if (!Device().ShowPageControls(controls)) return false;
  pageControlsShown_ = true;
  if (auto* rect = body->GetGameObject().GetComponent<ui::RectTransform>()) {
    // The full height is remembered just before shrinking. A second offer without a hide in
    // between would record the reduced height as the full one.
    bodyHeight_ = rect->sizeDelta.y;
    rect->sizeDelta.y = kTextHeightOverControls;
  }
  return true;
}

void SaveTransferWindow::HidePageControls() {
  // The flag makes repeated calls harmless and keeps a height that was never recorded from being
  // written to the text.
  if (!pageControlsShown_) return;
  pageControlsShown_ = false;
  Device().HidePageControls();
  if (auto* rect = body ? body->GetGameObject().GetComponent<ui::RectTransform>() : nullptr)
    rect->sizeDelta.y = bodyHeight_;
}

}  // namespace vx

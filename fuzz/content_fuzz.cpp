// The scene files' readers on any text: the first byte picks the reader (mutants, field, effects,
// items, enemies, stage, or a widget tree such as the HUD's or the tutorial's), the rest is the
// file. A reader either returns its sheet or throws a ContentError naming the file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "content/effects/effects_sheet.h"
#include "content/enemies/enemy_sheet.h"
#include "content/field/field_sheet.h"
#include "content/hud/ui_tree.h"
#include "content/items/items_sheet.h"
#include "content/kit/content_error.h"
#include "content/mutants/mutant_sheet.h"
#include "content/stage/stage_sheet.h"
#include "fuzz_input.h"
#include "platform/engine.h"

namespace {

namespace content = vx::content;

constexpr std::size_t kReaders = 7;

// The readers take a path: the input goes to a file of this process's own.
const std::string& ScratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vexlorn-fuzz-content-" + std::to_string(::getpid()) + ".json"))
          .string();
  return path;
}

void WriteScratch(std::span<const std::uint8_t> bytes) {
  std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The effects reader checks its projectiles against the real mutants file's.
const std::vector<content::BulletEntry>& RealBullets() {
  static const std::vector<content::BulletEntry> bullets =
      content::ReadMutantSheet(std::string(VX_ASSETS_DIR) + "/scene/mutants.json").bullets;
  return bullets;
}

void BuildTree(const std::string& path) {
  vx::HeadlessBackend backend;
  vx::Engine engine(backend.GetServices());
  engine.GetLog().SetEnabled(false);
  const content::UiTree tree = content::LoadUiTree(engine, path);
  for (const auto& [name, object] : tree.Objects())
    if (!object.Alive()) std::abort();
}

void ReadOne(std::size_t reader, const std::string& path) {
  switch (reader) {
    case 0:
      (void)content::ReadMutantSheet(path);
      break;
    case 1:
      (void)content::ReadFieldSheet(path);
      break;
    case 2:
      (void)content::ReadEffectsSheet(path, RealBullets());
      break;
    case 3:
      (void)content::ReadItemsSheet(path);
      break;
    case 4:
      (void)content::ReadEnemySheet(path);
      break;
    case 5:
      (void)content::ReadStageSheet(path);
      break;
    default:
      BuildTree(path);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)RealBullets();
  // Made before the handler is registered, so that it is destroyed only after the handler ran.
  (void)ScratchFile();
  std::atexit([] { std::filesystem::remove(ScratchFile()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::fuzz::Choice choice = vx::fuzz::Choose(data, size, kReaders);
  if (!choice.any) return 0;
  WriteScratch(choice.rest);
  try {
    ReadOne(choice.reader, ScratchFile());
  } catch (const vx::ContentError& error) {
    if (std::string_view(error.what()).find(ScratchFile()) == std::string_view::npos) std::abort();
  }
  return 0;
}

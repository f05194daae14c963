/*
 * Startup helpers that turn storage and font failures into text for the caller to show, so that
 * neither has to stop the program.
 */
#include "app/session/player_program.h"

#include <cstdint>
#include <ostream>
#include <span>

namespace vx::app {

std::optional<std::string> DataFolderProblem(FileStorage& files) {
  const std::string probe = ".vexlorn-write-check";
  const std::uint8_t byte = 0;
  // Writing one byte is the test itself; the reason is read before any other file call.
  if (!files.WriteAtomic(probe, std::span<const std::uint8_t>(&byte, 1))) return files.LastError();
  files.Remove(probe);
  return std::nullopt;
}

std::string ProgressNotKeptNotice(const FileStorage& files, const std::string& problem) {
  return "progress will not be kept: the data folder " + files.DataDirectory() + " cannot be written (" + problem + ")";
}

std::optional<FontAtlas> LoadFont(Engine& engine, const std::string& path, std::ostream& errors) {
  std::string error;
  std::optional<FontAtlas> font;
  // Reading and baking share one error string, so the line below explains whichever step failed.
  if (auto bytes = FontAtlas::ReadFile(path, &error)) font = FontAtlas::Bake(*bytes, 48, engine.Textures(), &error);
  if (!font) errors << "vexlorn: no text will be drawn: " << error << "\n";
  return font;
}

}  // namespace vx::app

// What the programs a player runs (the desktop window, the browser page) do around the boot: find
// out whether the data folder keeps anything, and load the font. Relies on the platform only.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/storage/files.h"

namespace vx::app {

// Whether the data folder can be created and written; when not, why.
std::optional<std::string> DataFolderProblem(FileStorage& files);

// The player's notice when the data folder keeps nothing, naming the problem.
std::string ProgressNotKeptNotice(const FileStorage& files, const std::string& problem);

// The font baked into the engine's textures; nullopt (with a line on errors) when it does not load,
// and then no text is drawn.
std::optional<FontAtlas> LoadFont(Engine& engine, const std::string& path, std::ostream& errors);

}  // namespace vx::app

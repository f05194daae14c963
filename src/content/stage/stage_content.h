// The stage content: reads assets/scene/stage.json, draws the presentations' backdrop and podium
// into one atlas and fills Game's templates presentationBg and presentationBg_podium (one sprite
// renderer each, on the file's sorting layer: the backdrop at order 0, the podium at order 1).
// Relies on the engine's texture and sprite stores, its sorting layers (install after the merge
// field content) and scene; it builds templates only, never live objects. Malformed data throws a
// ContentError naming the file and the entry before anything is drawn or built.
#pragma once

#include <memory>
#include <string>

#include "content/kit/atlas_builder.h"
#include "content/kit/content_atlas.h"
#include "content/kit/content_error.h"
#include "content/stage/stage_sheet.h"

namespace vx {

class Engine;
class Game;

// The stage prepared for installing: the checked scene data and both pictures drawn and packed.
// Plain data, immutable once prepared, so one copy can be installed into many engines.
struct StageContent {
  std::string file;  // the scene file read, named by errors found while installing
  content::StageSheet sheet;
  content::PackedAtlas atlas;
  content::AtlasOrigin origin;  // drawn or loaded from the art cache, and how long it took
};

// Reads and checks assetsDir/scene/stage.json and draws its pictures, or takes them from the art
// cache in artCacheDir (empty: no cache); no engine is touched.
std::shared_ptr<const StageContent> PrepareStageContent(const std::string& assetsDir,
                                                        const std::string& artCacheDir = {});
// Installs the pictures into engine and builds the templates into game's fields. Throws a
// ContentError, leaving the engine as it was, when the file's sorting layer is missing.
void InstallStageContent(Engine& engine, Game& game, const StageContent& prepared);

}  // namespace vx

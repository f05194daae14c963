// The merge field's content: reads assets/scene/mutants.json and field.json, draws the mutants,
// projectiles, tiles, sparks and start background into a few atlas textures, sets the sorting
// layers, builds the templates (never live objects) and fills the template fields of Game.
// Relies on the Engine's texture and sprite stores and scene, and on the game's component types
// (CharController, PlaceObj, ReturnToPoolWithDelay). Malformed data never gets half loaded: it
// throws a ContentError naming the file and the entry before anything is drawn or built.
#pragma once

#include <memory>
#include <string>

#include "content/kit/content_error.h"

namespace vx {

class Engine;
class Game;
struct MergeFieldContent;

// Reads assets from assetsDir (the folder holding scene/; VX_ASSETS_DIR in the build). Fills
// game.monsters (level order), bgTiles, bgSmallTiles, spawnEffect, startSpawnEffect,
// combineEffect, bgStart and bgColor. Throws ContentError on a missing file, bad JSON, an unknown
// or missing value, or mutant levels that are not exactly 1..count.
void LoadMergeFieldContent(Engine& engine, Game& game, const std::string& assetsDir);

// The two halves of LoadMergeFieldContent. Preparing reads, checks and draws (the slow part: about
// a second) or takes the pictures from the art cache in artCacheDir (empty: no cache); installing
// copies the pictures into the engine and builds the templates. Code that boots many engines
// (tests) prepares once and installs into each.
std::shared_ptr<const MergeFieldContent> PrepareMergeFieldContent(const std::string& assetsDir,
                                                                  const std::string& artCacheDir = {});
void InstallMergeFieldContent(Engine& engine, Game& game, const MergeFieldContent& prepared);

// Template names of the mutants: "Mutant01", "Mutant02", ...
std::string MutantTemplateName(int level);

}  // namespace vx

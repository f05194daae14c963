// The two steps every content's pictures go through: drawing and packing them while the content
// is prepared (timed, as it is the slow part of loading), and installing the packed atlas into an
// engine with one log line saying what it took. Relies on the engine's texture and sprite stores
// and log; it never builds templates.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "content/kit/atlas_builder.h"

namespace vx {

class Engine;

namespace content {

// Runs draw (drawing a content's pictures and packing them) and returns how long it took, in
// milliseconds.
double TimeDrawing(const std::function<void()>& draw);

// Installs the pages as textures named pageName + "_" + index with their sprites and logs
// "<what>: N pictures on M atlas pages, drawn in X ms"; returns the sprites by name.
std::unordered_map<std::string, const Sprite*> InstallContentAtlas(Engine& engine, const PackedAtlas& atlas,
                                                                   double drawMilliseconds,
                                                                   const std::string& pageName,
                                                                   const std::string& what);

}  // namespace content
}  // namespace vx

// The content loaded once on the real assets into a headless engine, shared by the content
// tests (drawing every picture takes a moment, and the loaded content is only read); its pictures
// are drawn every run, as a test reads the drawing time from the log. The content that goes on top
// of the merge field is loaded the same way into an engine of its own, its art taken from the
// build's art cache when that holds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/headless_backend.h"
#include "content/field/merge_field_content.h"
#include "core/game.h"
#include "platform/engine.h"

namespace vx::testing {

struct LoadedContent {
  LogCapture log;
  HeadlessBackend backend;
  Engine engine{backend.GetServices()};
  Game game;  // not on a scene object: the loader only fills its template fields
};

// Loads on first use; the same content for the whole test program.
LoadedContent& RealContent();

// The merge field and one more content of the real assets (for its tests, whose content relies on
// the field's sorting layers) in an engine of their own, with the prepared copy kept.
template <class Prepared>
struct LoadedOnField : LoadedContent {
  std::shared_ptr<const Prepared> prepared;
};

// The build's art cache, shared by the test programs.
inline constexpr const char* kArtCache = VX_BINARY_DIR "/art-cache";

// Installs the HUD's icons of the real assets (prepared once, their art from the build's art
// cache) into engine, as start-up does before the HUD is built from hud.json; returns engine.
Engine& WithRealIcons(Engine& engine);

// Loads the merge field, then prepares the content (its art from the build's art cache when that
// holds it) and installs it on top.
template <class Prepared>
std::unique_ptr<LoadedOnField<Prepared>> LoadOnField(
    std::shared_ptr<const Prepared> (*prepare)(const std::string&, const std::string&),
    void (*install)(Engine&, Game&, const Prepared&)) {
  auto loaded = std::make_unique<LoadedOnField<Prepared>>();
  loaded->engine.GetLog().SetSink(&loaded->log);
  InstallMergeFieldContent(loaded->engine, loaded->game, *PrepareMergeFieldContent(VX_ASSETS_DIR, kArtCache));
  loaded->prepared = prepare(VX_ASSETS_DIR, kArtCache);
  install(loaded->engine, loaded->game, *loaded->prepared);
  return loaded;
}

}  // namespace vx::testing

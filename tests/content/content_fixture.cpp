/*
 * Holds what it loads in function-local statics, so the merge field and the icons are each
 * prepared on first use and reused by later calls.
 */
#include "content_fixture.h"

#include "content/icons/icons_content.h"

namespace vx::testing {

LoadedContent& RealContent() {
  static const std::unique_ptr<LoadedContent> content = [] {
    auto loaded = std::make_unique<LoadedContent>();
    // Set before loading, so that the loader's own lines are captured.
    loaded->engine.GetLog().SetSink(&loaded->log);
    LoadMergeFieldContent(loaded->engine, loaded->game, VX_ASSETS_DIR);
    return loaded;
  }();
  return *content;
}

Engine& WithRealIcons(Engine& engine) {
  static const std::shared_ptr<const IconsContent> icons = PrepareIconsContent(VX_ASSETS_DIR, kArtCache);
  InstallIconsContent(engine, *icons);
  return engine;
}

}  // namespace vx::testing

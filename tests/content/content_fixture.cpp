/*
 * Loads the merge field into one function-local static on the first call, so later callers share
 * that engine and game.
 */
#include "content_fixture.h"

namespace vx::testing {

LoadedContent& RealContent() {
  static const std::unique_ptr<LoadedContent> content = [] {
    auto loaded = std::make_unique<LoadedContent>();
    loaded->engine.GetLog().SetSink(&loaded->log);
    LoadMergeFieldContent(loaded->engine, loaded->game, VX_ASSETS_DIR);
    return loaded;
  }();
  return *content;
}

}  // namespace vx::testing

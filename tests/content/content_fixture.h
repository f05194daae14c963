// The content loaded once on the real assets into a headless engine, shared by the content
// tests (drawing every picture takes a moment, and the loaded content is only read).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/headless_backend.h"
#include "content/content.h"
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

}  // namespace vx::testing

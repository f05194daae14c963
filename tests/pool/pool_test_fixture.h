// PoolTest: a headless engine with the pool manager bound to it and every log line captured, for
// the pool and timed-release tests. Unbinds the manager when the engine goes, so no test sees the
// instance of another.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "pool/pool_manager.h"

namespace vx {

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    engine.GetLog().SetSink(&log);
    PoolManager::Bind(engine);
  }
  ~PoolTest() override { PoolManager::Reset(); }

  Scene& GetScene() { return engine.GetScene(); }
  PoolManager& Pools() { return *PoolManager::Instance(); }
  const PoolContainer<ObjectRef>& PoolOf(ObjectRef prefab) { return *Pools().prefabLookup.at(prefab); }

  // Runs whole frames covering seconds of real time.
  void RunSeconds(double seconds) {
    backend.Step(engine, static_cast<int>(std::lround(seconds / backend.StepSeconds())));
  }

  // The captured lines of one level, in order.
  std::vector<std::string> LinesAt(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogCapture::Line& line : log.Lines())
      if (line.level == level) out.push_back(line.text);
    return out;
  }

  LogCapture log;  // declared first: the engine writes to it until it is gone
  HeadlessBackend backend;
  Engine engine{backend.GetServices()};
};

}  // namespace vx

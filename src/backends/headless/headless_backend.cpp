/*
 * Hands out the fakes and advances engine, sound and clock in lockstep.
 */
#include "backends/headless/headless_backend.h"

namespace vx {

Services HeadlessBackend::GetServices() {
  return Services{input, audio, device, http, ads, analytics, games, notifications, review, files};
}

void HeadlessBackend::Step(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Runs before the clock moves, so the first frame sees the starting time.
    engine.Frame(step_);
    audio.Advance(step_);
    device.AdvanceClock(step_);
  }
}

}  // namespace vx

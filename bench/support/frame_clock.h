// The measuring loop of the desktop frame's benchmarks: the command line they share, and the time
// of each frame drawn and presented, printed as milliseconds per frame in one line that
// scripts/bench-desktop-frame reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/render_list.h"

namespace vx::bench {

struct FrameBenchOptions {
  int width = 540, height = 960;  // the window's and the game's screen size in pixels
  int frames = 600;               // frames timed, after the warm-up
  int warmup = 60;
  int recorded = 120;      // distinct game frames recorded, drawn in turn
  std::string screenshot;  // where the first recorded frame goes as a PNG; empty: none
};

// Exits with CLI11's message and status on a bad command line (and after --help).
FrameBenchOptions ParseFrameBenchOptions(int argc, char** argv, const std::string& description);

// Draws the recorded frames in turn, warm-up first, and prints one line:
// "NAME: W x H, RENDERER, N frames: MEAN ms/frame (median M, p95 P), CPU C ms/frame", where C is
// the CPU time of all the process's threads (the renderer's too). draw must draw, present and wait
// until the GL has finished.
void TimeFrames(const std::string& name, const std::string& renderer, const FrameBenchOptions& options,
                const std::vector<RenderList>& recorded, const std::function<void(const RenderList&)>& draw);

}  // namespace vx::bench

// The headless session: the game booted without a display, stepped for a number of fixed frames
// with seeded randomness and played as a new player's first seconds (a real tap on the tutorial
// bubble's button whenever it shows one, then the one merge the tutorial's hand shows), then a
// report (one line of JSON) and a PNG of the last frame from the software rasteriser. Used by the
// headless program, and by the game program when there is no display.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace vx::app {

struct HeadlessOptions {
  int frames = 600;
  std::uint64_t seed = 1;
  int width = 540, height = 960;
  std::string png = "vexlorn-headless.png";  // empty: no picture
  std::string fontPath;
  std::string assetsDir;  // empty: the assets of the source tree
  std::string artCacheDir;  // where the drawn art is kept between runs; empty: drawn every time
};

// Runs the session and writes its report to out. Returns the process exit code (0 on success).
int RunHeadlessSession(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vx::app

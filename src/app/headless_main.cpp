// vexlorn-headless: plays a scripted session of the game without a display and writes what happened.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/session/game_boot.h"
#include "app/session/headless_session.h"

int main(int argc, char** argv) {
  vx::app::HeadlessOptions options;
  // The font path and cache folder are set before parsing because CLI11 writes a bound field only
  // when its option is given. --font can replace the first; no option changes the second.
  options.fontPath = VX_FONT_PATH;
  options.artCacheDir = vx::app::UserArtCacheDir();
  CLI::App cli{"Vexlorn headless: plays a scripted session at 1/60 s per frame and writes a report and a picture"};
  // Both ends of the range are accepted; 1000000 frames at 1/60 s are about 4.6 hours of play.
  cli.add_option("--frames", options.frames, "frames to step")->check(CLI::Range(1, 1000000));
  cli.add_option("--seed", options.seed, "seed of the game's randomness");
  cli.add_option("--width", options.width, "screen width in pixels")->check(CLI::Range(16, 8192));
  cli.add_option("--height", options.height, "screen height in pixels")->check(CLI::Range(16, 8192));
  cli.add_option("--png", options.png, "where to write the last frame (empty: nowhere)");
  cli.add_option("--font", options.fontPath, "TrueType font for text");
  cli.add_option("--assets", options.assetsDir, "the game's assets folder");
  // On a bad value or --help this macro returns from main with CLI11's exit code, so no session
  // starts.
  CLI11_PARSE(cli, argc, argv);
  return vx::app::RunHeadlessSession(options, std::cout, std::cerr);
}

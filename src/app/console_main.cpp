// vexlorn-console: scripted play without a display. Reads commands (console.h lists them) from a
// file or standard input, one per line, and writes one line of JSON per answer to standard
// output; the game's log goes to standard error. Exit code 0 when every command ran, 1 when some
// answered with an error, 2 when the script cannot be read or the game does not boot.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/console/console.h"
#include "app/session/game_boot.h"
#include "backends/desktop/curl_http.h"
#include "backends/headless/fake_services.h"
#include "content/game_content.h"
#include "platform/storage/files.h"

int main(int argc, char** argv) {
  std::string script = "-";
  std::uint64_t seed = 1;
  bool quiet = false;
  vx::app::SessionOptions options;
  options.fontPath = VX_FONT_PATH;

  CLI::App cli{"Vexlorn console: scripted headless play, one command per line, one JSON line per answer"};
  cli.add_option("script", script, "file of commands; none or '-' reads standard input");
  cli.add_option("--seed", seed, "seed of the game's randomness (the `seed` command rebuilds the game)");
  cli.add_option("--assets", options.assetsDir, "content folder (default: the assets of the source tree)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--font", options.fontPath, "TrueType font for text in screenshots (empty: no text)");
  cli.add_option("--width", options.width, "screen width in pixels")->check(CLI::Range(16, 8192));
  cli.add_option("--height", options.height, "screen height in pixels")->check(CLI::Range(16, 8192));
  cli.add_flag("--quiet", quiet, "drop the game's log lines once it has booted");
  std::string dataDir;
  cli.add_option("--data", dataDir, "data folder holding the save file and the cloud copy (default: in memory)");
  bool askAge = false;
  cli.add_flag("--ask-age", askAge,
               "a new game waits at the age gate for `age N` and `consent yes|no` (default: each new game answers "
               "for a player of 30 who consents)");
  double clockSeconds = 0;
  cli.add_option("--clock", clockSeconds,
                 "the device clock starts this many seconds after the headless start (2024-01-01 12:00:00), as "
                 "if the `clock` command had moved it: a new console on a data folder that an earlier one played on "
                 "finds the clock where that one left it")
      ->check(CLI::Range(0.0, 1e9));
  CLI11_PARSE(cli, argc, argv);
  std::optional<vx::LocalDateTime> startClock;
  if (clockSeconds > 0) {
    vx::FakeDevice device;
    device.AdvanceClock(clockSeconds);
    startClock = device.LocalNow();
  }

  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "vexlorn-console: cannot read " << script << "\n";
      return 2;
    }
    in = &file;
  }

  // The world content is drawn once; `seed` and `lang` only install it into a new engine.
  try {
    const std::string assetsDir = options.assetsDir.empty() ? std::string(VX_ASSETS_DIR) : options.assetsDir;
    options.content = vx::PrepareGameContent(assetsDir, vx::app::UserArtCacheDir());
  } catch (const std::exception& e) {
    std::cerr << "vexlorn-console: the game did not boot: " << e.what() << "\n";
    return 2;
  }
  // The location check asks a real service when `endpoint` names one; no address, no request.
  vx::CurlHttp http;
  auto factory = [options, quiet, startClock, &http](const vx::app::SessionOptions& console) {
    vx::app::SessionOptions sessionOptions = options;
    sessionOptions.seed = console.seed;
    sessionOptions.language = console.language;
    sessionOptions.numberLocale = console.numberLocale;
    sessionOptions.storage = console.storage;
    sessionOptions.games = console.games;
    // Until a `restart` carries the clock of a closing game, every new game starts at the start clock.
    sessionOptions.localNow = console.localNow ? console.localNow : startClock;
    sessionOptions.answers = console.answers;
    sessionOptions.adverts = console.adverts;
    sessionOptions.locationEndpoint = console.locationEndpoint;
    sessionOptions.http = &http;
    auto session = std::make_unique<vx::app::GameSession>(sessionOptions);
    session->GetEngine().GetLog().SetEnabled(!quiet);
    return session;
  };
  try {
    std::unique_ptr<vx::FileStorage> files;
    if (!dataDir.empty()) files = std::make_unique<vx::DiskStorage>(dataDir);
    vx::app::Console console(factory, seed, std::move(files), askAge);
    return console.Run(*in, std::cout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "vexlorn-console: the game did not boot: " << e.what() << "\n";
    return 2;
  }
}

// vexlorn-kill-test: kills the real console with SIGKILL at random moments while it plays and
// saves, and checks after every kill that the save on disk is a whole record holding what the game
// had done up to its last dump (under a second of play before the kill), and that the next console
// loads it and plays on. Prints the figures of the run; exit code 0 when every kill passed, 1 when
// one did not (the data folder and the console's log are kept then), 2 for bad arguments.
#include <signal.h>
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/kill/kill_run.h"

int main(int argc, char** argv) {
  vx::app::kill::KillOptions options;
  options.console = VX_CONSOLE_PATH;
  std::string workDir;
  CLI::App cli{"Vexlorn kill test: SIGKILL a playing console again and again; every save must survive"};
  cli.add_option("--kills", options.kills, "how many kills")->check(CLI::Range(1, 1000000));
  cli.add_option("--console", options.console, "the console program")->check(CLI::ExistingFile);
  cli.add_option("--play", options.mostPlaySeconds,
                 "the most real seconds of play before a kill (each kill comes at a random moment within them)")
      ->check(CLI::Range(0.0, 60.0));
  cli.add_option("--seed", options.seed, "seed of the kill moments and the games");
  cli.add_option("--work", workDir, "folder for the data folder and the console's log (default: a new one in /tmp)");
  CLI11_PARSE(cli, argc, argv);

  // A console that dies while we write to it must not take this program with it.
  ::signal(SIGPIPE, SIG_IGN);
  namespace fs = std::filesystem;
  const bool ownWork = workDir.empty();
  if (ownWork) {
    std::string pattern = (fs::temp_directory_path() / "vexlorn-kill-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::cerr << "vexlorn-kill-test: cannot make a folder in " << fs::temp_directory_path() << "\n";
      return 2;
    }
    workDir = pattern;
  }
  options.workDir = workDir;

  const vx::app::kill::KillFigures figures = vx::app::kill::RunKills(options, std::cerr);
  std::cout << "kills: " << figures.kills << " of " << options.kills << "\n"
            << "kills while the game started (before its first answer): " << figures.duringStart << "\n"
            << "kills that cut a write of the save (left its temporary): " << figures.duringWrite << "\n"
            << "kills after which the save held more than the last dump: " << figures.newerThanDump << "\n"
            << "most play at risk (last dump to kill): " << figures.mostFramesAtRisk << " frames ("
            << figures.mostFramesAtRisk / 60.0 << " s)\n"
            << "rounds of play: " << figures.rounds << ", answers: " << figures.answers
            << " (refused play commands: " << figures.refused << ")\n"
            << "time: " << figures.seconds << " s\n";
  if (!figures.failure.empty()) {
    std::cout << "FAILED at " << figures.failure << "\n";
    return 1;
  }
  std::cout << "every save survived\n";
  if (ownWork) fs::remove_all(workDir);
  return 0;
}

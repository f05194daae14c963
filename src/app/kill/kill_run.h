// The kill test: the real console plays on a data folder on disk and saves as it plays; at a
// random moment it is killed with SIGKILL, the save file is read with the game's strict reader,
// and a new console must load it and play on from it. Every kill must leave a whole record that
// holds at least the progress of the game's last dump, which is under a second of play older
// than the kill; nothing may be kept aside as damaged. Owns the data folder's checks and the
// figures of a run; the play itself is player.h's.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace vx::app::kill {

struct KillOptions {
  std::string console;  // the console program
  std::string workDir;  // holds data/ (the game's data folder) and console.log
  int kills = 30;
  double mostPlaySeconds = 0.3;  // each kill comes at most this long (real time) after the first answer
  std::uint64_t seed = 1;        // of the kill moments and of the games
};

struct KillFigures {
  int kills = 0;
  int duringStart = 0;       // kills before the game's first answer (it was loading and saving)
  int duringWrite = 0;       // kills that left a save temporary behind: the kill cut a write
  int newerThanDump = 0;     // kills after which the save held more than the last dump showed
  int mostFramesAtRisk = 0;  // the most frames of play between the last dump and a kill
  std::int64_t rounds = 0, answers = 0, refused = 0;  // refused: play commands answered with an error
  double seconds = 0;
  std::string failure;  // empty when every kill passed
};

// Runs the whole test; progress lines go to log.
KillFigures RunKills(const KillOptions& options, std::ostream& log);

}  // namespace vx::app::kill

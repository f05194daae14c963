#include "app/kill/kill_run.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/kill/console_process.h"
#include "app/kill/player.h"
#include "app/kill/progress.h"
#include "backends/headless/fake_services.h"
#include "persistence/save_system.h"
#include "platform/storage/files.h"
#include "platform/storage/nrbf.h"

namespace vx::app::kill {

namespace {

namespace fs = std::filesystem;
using Clock = ConsoleProcess::Clock;
using Json = nlohmann::json;

// An answer that takes this long means the console hangs.
constexpr auto kHangAfter = std::chrono::seconds(120);

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The names of the save's temporaries in data: what writes cut by a kill left behind.
std::set<std::string> SaveTemporaries(const fs::path& data) {
  const std::string prefix = std::string(".") + SaveSystem::kFileName + ".tmp-";
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().starts_with(prefix)) names.insert(entry.path().filename().string());
  return names;
}

void ExpectNothingDamaged(const fs::path& data) {
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find(".damaged") != std::string::npos)
      throw Failure("the game kept " + entry.path().filename().string() + " aside as damaged");
}

// The save file as the game's strict reader reads it; it must be there and whole.
Progress SaveOnDisk(const fs::path& data) {
  std::string error;
  const std::optional<std::string> text = ReadFileText(data / SaveSystem::kFileName, nrbf::kMaxInputBytes, &error);
  if (!text) throw Failure("the save file cannot be read: " + error);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
  std::optional<Progress> progress = ProgressOfSave(bytes, &error);
  if (!progress) throw Failure("the save file is not a whole record: " + error);
  return *progress;
}

bool SameProgress(const Progress& a, const Progress& b) {
  return a.field == b.field && a.upgrades == b.upgrades && a.spentCoins == b.spentCoins && a.enemyLevel == b.enemyLevel;
}

class KillRun {
 public:
  KillRun(const KillOptions& options, std::ostream& log)
      : options_(options), log_(log), data_(fs::path(options.workDir) / "data"), random_(options.seed) {}

  KillFigures Run() {
    const auto start = Clock::now();
    fs::create_directories(data_);
    try {
      for (int kill = 0; kill < options_.kills; ++kill) {
        KillOnce(kill);
        figures_.kills = kill + 1;
        if ((kill + 1) % 100 == 0) log_ << "kill-test: " << kill + 1 << " kills passed\n" << std::flush;
      }
      // The last kill's save must load as well.
      ConsoleProcess console(options_.console, Arguments(), LogPath());
      StartPlay(console, false);
    } catch (const std::exception& failure) {
      // A Failure, or a file, JSON or process error on the way: either way the run stops here.
      const std::string when = figures_.kills == options_.kills ? "the start after the last kill"
                                                                : "kill " + std::to_string(figures_.kills + 1);
      figures_.failure = when + ": " + failure.what() + " (see " + LogPath() + " and " + data_.string() + ")";
    }
    figures_.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return figures_;
  }

 private:
  // A new console's clock goes on from the last save, a second later, as a device's clock does
  // while the game is started again: a clock that went back would make the games service's copy,
  // which lags behind the save by up to a minute, look newer than it.
  std::vector<std::string> Arguments() const {
    const double headlessStart = SaveSystem::LocalTime(FakeDevice().LocalNow());
    const double clock = saved_ ? std::ceil(saved_->savedTime - headlessStart) + 1 : 0;
    return {"--quiet",
            "--data",
            data_.string(),
            "--seed",
            std::to_string(options_.seed + figures_.kills),
            "--clock",
            std::to_string(clock)};
  }
  std::string LogPath() const { return (fs::path(options_.workDir) / "console.log").string(); }

  // The answer to command, read before deadline; nullopt when the deadline came first.
  std::optional<Json> Ask(ConsoleProcess& console, const std::string& command, Clock::time_point deadline) {
    if (!console.Send(command)) throw Failure("the console stopped reading before \"" + command + "\"");
    const auto hang = Clock::now() + kHangAfter;
    const std::optional<std::string> line = console.ReadLine(std::min(deadline, hang));
    if (!line) {
      if (console.Ended()) throw Failure("the console ended by itself at \"" + command + "\"");
      if (Clock::now() >= hang) throw Failure("the console did not answer \"" + command + "\"");
      return std::nullopt;
    }
    ++figures_.answers;
    Json answer = Json::parse(*line, nullptr, false);
    if (answer.is_discarded()) throw Failure("the answer to \"" + command + "\" is not JSON: " + *line);
    return answer;
  }
  Json AskNow(ConsoleProcess& console, const std::string& command) {
    Json answer = *Ask(console, command, Clock::time_point::max());
    if (answer.contains("error")) throw Failure("\"" + command + "\" failed: " + answer["error"].dump());
    return answer;
  }

  // Checks a dump's game: in play with saving on, and already saved: the file on disk holds its
  // progress (every change saves the moment it happens).
  Progress CheckDump(const Json& dump) {
    if (dump.contains("error")) throw Failure("the dump failed: " + dump["error"].dump());
    if (!dump.value("doSaves", false)) throw Failure("the game does not save");
    std::string error;
    std::optional<Progress> progress = ProgressOfDump(dump, &error);
    if (!progress) throw Failure(error);
    if (const std::string lost = Lost(*progress, SaveOnDisk(data_)); !lost.empty())
      throw Failure("the game has changes it did not save: " + lost);
    return *progress;
  }

  struct Dumped {
    Json dump;
    Progress progress;
  };

  // A new console on the data folder: the game must have loaded the save of the last kill. Nullopt
  // when the deadline came before its first answer.
  std::optional<Dumped> StartPlay(ConsoleProcess& console, bool firstGame,
                                  Clock::time_point deadline = Clock::time_point::max()) {
    if (firstGame) {
      // A new player's game with its tutorial over, as the README shows.
      AskNow(console, "call ContinueTutorial bossDead2");
      AskNow(console, "restart");
    }
    const auto started = Clock::now();
    const std::optional<Json> dump = Ask(console, "dump", deadline);
    if (!dump) return std::nullopt;
    startSeconds_ = std::chrono::duration<double>(Clock::now() - started).count();
    const Progress loaded = CheckDump(*dump);
    if ((*dump)["fields"].value("tutorial", true)) throw Failure("the game started a new player's tutorial");
    if (saved_)
      if (const std::string missing = NotLoaded(*saved_, loaded); !missing.empty())
        throw Failure("the game did not load the save: " + missing);
    return Dumped{*dump, loaded};
  }

  Clock::time_point RandomMomentWithin(double seconds) {
    std::uniform_real_distribution<double> delay(0, seconds);
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay(random_)));
  }

  void KillOnce(int kill) {
    const std::set<std::string> temporariesBefore = SaveTemporaries(data_);
    ConsoleProcess console(options_.console, Arguments(), LogPath());
    // Every tenth kill may come while the game starts, which loads the save and writes it again.
    const bool duringStart = saved_ && kill % 10 == 9;
    std::optional<Dumped> started =
        StartPlay(console, kill == 0, duringStart ? RandomMomentWithin(startSeconds_) : Clock::time_point::max());
    if (!started) {
      ++figures_.duringStart;
      const Progress before = *saved_;  // Kill replaces saved_
      Kill(console, before, temporariesBefore);
      return;
    }
    auto& [dump, acknowledged] = *started;
    long dumpFrame = dump.value("frame", 0L), lastFrame = dumpFrame;
    int inFlight = 0;
    const auto deadline = RandomMomentWithin(options_.mostPlaySeconds);
    bool killed = false;
    for (int round = 0; !killed; ++round) {
      ++figures_.rounds;
      std::vector<Move> moves = RoundOfPlay(dump, round);
      moves.push_back({"dump", 0});
      for (const Move& move : moves) {
        killed = Clock::now() >= deadline;
        if (killed) break;
        const std::optional<Json> answer = Ask(console, move.command, deadline);
        killed = !answer;
        if (killed) {
          inFlight = move.frames;
          break;
        }
        lastFrame = answer->value("frame", lastFrame);
        if (move.command != "dump") {
          figures_.refused += answer->contains("error");
          continue;
        }
        dump = *answer;
        acknowledged = CheckDump(dump);
        dumpFrame = lastFrame;
      }
    }
    figures_.mostFramesAtRisk = std::max(figures_.mostFramesAtRisk, int(lastFrame - dumpFrame) + inFlight);
    Kill(console, acknowledged, temporariesBefore);
  }

  // Kills the console and checks what it left: nothing kept aside, and a whole save holding at
  // least the acknowledged progress.
  void Kill(ConsoleProcess& console, const Progress& acknowledged, const std::set<std::string>& temporariesBefore) {
    if (!console.Kill()) throw Failure("the console had ended before the kill");
    ExpectNothingDamaged(data_);
    const std::set<std::string> temporaries = SaveTemporaries(data_);
    figures_.duringWrite += std::any_of(temporaries.begin(), temporaries.end(),
                                        [&](const std::string& name) { return !temporariesBefore.contains(name); });
    const Progress onDisk = SaveOnDisk(data_);
    // Kept for a failure's report: the next console rewrites the save as soon as it has loaded it.
    fs::copy_file(data_ / SaveSystem::kFileName, fs::path(options_.workDir) / "save-after-last-kill",
                  fs::copy_options::overwrite_existing);
    if (const std::string lost = Lost(acknowledged, onDisk); !lost.empty())
      throw Failure("the save lost what the game had done before the kill: " + lost);
    figures_.newerThanDump += !SameProgress(acknowledged, onDisk);
    saved_ = onDisk;
  }

  const KillOptions& options_;
  std::ostream& log_;
  const fs::path data_;
  std::mt19937_64 random_;
  KillFigures figures_;
  std::optional<Progress> saved_;  // what the save held after the last kill
  double startSeconds_ = 0;        // how long the last start took to its first answer
};

}  // namespace

KillFigures RunKills(const KillOptions& options, std::ostream& log) { return KillRun(options, log).Run(); }

}  // namespace vx::app::kill

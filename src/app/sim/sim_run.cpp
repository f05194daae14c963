/*
 * Plays one game from a prepared save to the end of its hours and gathers samples and totals on
 * the way. RunSimulation builds a Run, whose constructor makes the save and boots the console on
 * it, and whose Play loop then samples, leaves and returns, or lets the player act, in that order.
 * Time is counted in frames, 60 to a second of play, so results in game time do not depend on how
 * fast the machine runs. Time away is kept apart and added only to the elapsed total.
 */
#include "app/sim/sim_run.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "app/console/console.h"
#include "app/session/game_session.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "platform/log.h"
#include "platform/storage/files.h"
#include "services/game_manager.h"

namespace vx::app::sim {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Counts the game's log lines by level and keeps the last error; nothing else is kept, so a long
// run's log costs no memory.
class CountingLogSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    if (level == LogLevel::Warning) ++warnings;
    if (level == LogLevel::Error) {
      ++errors;
      lastError = line;
    }
  }
  std::int64_t warnings = 0, errors = 0;
  std::string lastError;
};

// The save file of a new game stopped before play begins with its tutorial marked over, as the
// game writes it: a run starts in normal play, at level 1 with the starting purse.
std::vector<std::uint8_t> TutorialDoneSave(const std::shared_ptr<const GameContent>& content) {
  SessionOptions fresh;
  fresh.content = content;
  fresh.settle = false;
  fresh.answers.reset();
  // Declared before the session that writes to it, so that it is destroyed after it.
  CountingLogSink quiet;
  fresh.logSink = &quiet;
  GameSession session(fresh);
  Game& game = session.GetGame();
  game.tutorial = false;
  // The record is built from the live game, so the flag and the time must be set before it is
  // encoded.
  game.savedTime = SaveSystem::LocalTime();
  return SaveSystemData(game, GameManager::inst).Encode();
}

Sample TakeSample(GameSession& session, double minutes, double playedMinutes) {
  const Game& game = session.GetGame();
  Sample sample{.minutes = minutes,
                .playedMinutes = playedMinutes,
                .level = game.currectEnemyLevel,
                .subLevel = game.currectEnemySubLevel,
                .bestMutant = game.newOne_currectSpawnLevel,
                .coins = game.coins,
                .crystals = game.cry,
                .keys = game.keys,
                .chests = game.chest1Number + game.chest2Number + game.chest3Number,
                .footprint = MeasureFootprint(session.GetEngine())};
  // Bounded by both sizes: with fewer upgrades than columns the rest stay 0, and any beyond
  // kUpgradeCount are left out.
  for (std::size_t i = 0; i < kUpgradeCount && i < game.upgrades.allUpgrades.size(); ++i)
    sample.upgrades[i] = game.upgrades.allUpgrades[i].level;
  return sample;
}

// Runs one console line that must work: the run cannot go on without it.
void MustRun(Console& console, const std::string& line) {
  // Unlike the player's failed commands, which are only tallied, an error here ends the run with
  // an exception.
  const auto answer = console.Execute(line);
  if (answer && answer->contains("error")) throw std::runtime_error("'" + line + "' failed: " + answer->dump());
}

// Holds options by reference, so they must outlive it, and the session factory captures this, so a
// Run must stay where it was built. The member order matters: options_ is used while console_ is
// built, and player_ needs the finished console.
class Run {
 public:
  explicit Run(const RunOptions& options)
      : options_(options),
        console_(MakeFactory(), options.seed, FreshDataFolder()),
        player_(console_, options.strategy) {}

  RunResult Play() {
    const Clock::time_point start = Clock::now();
    CountFrames();  // the first game's start-up
    const double total = options_.hours * 3600;
    const double playSeconds = options_.strategy.playMinutes * 60;
    // With no play period the first leave is set beyond the total, which the loop never reaches.
    double nextSample = 0, nextLeave = playSeconds > 0 ? playSeconds : total + 1;
    Clock::time_point sampleStart = Clock::now();
    std::int64_t sampleFrames = frames_;
    // Measured in play, so time away does not shorten the run.
    while (Played() < total) {
      if (Played() >= nextSample) {
        Sample sample = TakeSample(*console_.Session(), Elapsed() / 60, Played() / 60);
        const std::int64_t stepped = frames_ - sampleFrames;
        // Wall time over the frames stepped since the last sample: 1.8 s for 3600 frames gives 500
        // microseconds. The first sample has no frames behind it and gets 0.
        sample.frameMicros = stepped > 0 ? SecondsSince(sampleStart) * 1e6 / double(stepped) : 0;
        result_.samples.push_back(sample);
        sampleStart = Clock::now();
        sampleFrames = frames_;
        // Advanced from the planned time and not from the present one, so a late sample does not
        // push back those that follow.
        nextSample += options_.sampleSeconds;
      }
      if (Played() >= nextLeave) {
        LeaveAndReturn();
        nextLeave += playSeconds;
        // The frame time measures play, not the game's start-up after a restart.
        sampleStart = Clock::now();
        sampleFrames = frames_;
        continue;
      }
      const long before = SessionFrame();
      // The wait in whole frames: 0.25 s is 15 and 0.2 s is 12. At least one frame passes each
      // turn, or a very short wait would leave the loop without progress.
      const int tickFrames = std::max(1, int(std::lround(player_.NextLookSeconds(options_.tickSeconds) * 60)));
      player_.Act(Played());
      const long acted = SessionFrame() - before;
      // Frames the action itself ran count towards the wait: after 6 of 15 the session steps 9
      // more, and after 20 it steps none.
      if (acted < tickFrames) console_.Session()->Step(int(tickFrames - acted));
      CountFrames();
    }
    result_.tally = player_.Tally();
    result_.simulatedSeconds = Elapsed();
    result_.playedSeconds = Played();
    result_.frames = frames_;
    result_.wallSeconds = SecondsSince(start);
    result_.logWarnings = log_.warnings;
    result_.logErrors = log_.errors;
    result_.lastLogError = log_.lastError;
    // Moves the result out, so Play may be called only once on a Run.
    return std::move(result_);
  }

 private:
  SessionFactory MakeFactory() {
    return [this](const SessionOptions& console) {
      SessionOptions options = console;
      options.content = options_.content;
      options.logSink = &log_;
      return std::make_unique<GameSession>(options);
    };
  }

  // Memory only, so runs share no files and leave none behind.
  std::unique_ptr<FileStorage> FreshDataFolder() {
    auto files = std::make_unique<MemoryStorage>();
    files->WriteAtomic(SaveSystem::kFileName, TutorialDoneSave(options_.content));
    return files;
  }

  // The player leaves the game for the strategy's time away and comes back to it.
  void LeaveAndReturn() {
    const double away = options_.strategy.awayMinutes * 60;
    const ReturnMode mode = options_.strategy.returns;
    // Alternate goes by the trips made so far: the first return (0 before it) regains focus, the
    // second restarts, the third regains focus again.
    const bool restart =
        mode == ReturnMode::Restart || (mode == ReturnMode::Alternate && (result_.restarts + result_.focusReturns) % 2);
    MustRun(console_, "focus lost");
    MustRun(console_, "clock " + std::to_string(away));
    awaySeconds_ += away;
    if (restart) {
      MustRun(console_, "restart");
      ++result_.restarts;
      // The frames of the session that follows are counted from zero, as those of the first one
      // were.
      sessionFramesSeen_ = 0;
    } else {
      MustRun(console_, "focus gained");
      ++result_.focusReturns;
    }
    CountFrames();
  }

  long SessionFrame() { return console_.Session()->GetEngine().GetTime().FrameCount(); }
  // Adds only what passed since the last call, so calling it twice in a row adds nothing. It must
  // run after anything that steps frames and before Played is read.
  void CountFrames() {
    const long now = SessionFrame();
    frames_ += now - sessionFramesSeen_;
    sessionFramesSeen_ = now;
  }
  double Played() const { return double(frames_) / 60; }
  double Elapsed() const { return Played() + awaySeconds_; }

  const RunOptions& options_;
  CountingLogSink log_;  // before the console: its sessions write to it
  Console console_;
  SimPlayer player_;
  RunResult result_;
  std::int64_t frames_ = 0;
  long sessionFramesSeen_ = 0;
  double awaySeconds_ = 0;
};

}  // namespace

// Reads the ids from a default catalogue, so no game needs to be running. Places beyond the
// catalogue's end stay empty strings.
std::array<std::string, kUpgradeCount> UpgradeIds() {
  const Upgrades catalogue;
  std::array<std::string, kUpgradeCount> ids;
  for (std::size_t i = 0; i < kUpgradeCount && i < catalogue.allUpgrades.size(); ++i)
    ids[i] = catalogue.allUpgrades[i].id;
  return ids;
}

RunResult RunSimulation(const RunOptions& options) {
  Run run(options);
  return run.Play();
}

}  // namespace vx::app::sim

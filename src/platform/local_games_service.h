// LocalGamesService: a games service kept on this device, for platforms without an online one:
// sign-in always works, achievement progress and step counts are kept in a small JSON file in the
// data folder (written atomically after each change), the achievements screen is a log line of
// what is unlocked and, once the screen is attached to an engine, a card listing every described
// achievement with its progress (AchievementsScreen), and saved games are files of their own
// beside it. Answers reach their callbacks from Poll(), as from a real service. It relies on
// FileStorage and a Log; a damaged file is logged and treated as empty, never lost silently (it
// is kept under another name).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/achievements_screen.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/pending_calls.h"

namespace vx {

class FileStorage;

class LocalGamesService final : public GamesService {
 public:
  // files and log are not owned and must outlive the service.
  LocalGamesService(FileStorage& files, Log& log);

  void SignIn(Done callback) override;
  bool IsSignedIn() const override { return signedIn_; }
  void ReportProgress(const std::string& id, double percent, Done callback) override;
  void Increment(const std::string& id, int steps, Done callback) override;
  void ShowAchievements() override;
  void OpenSavedGame(const std::string& name, std::function<void(bool ok, SavedGameMeta meta)> callback) override;
  void ReadSavedGame(const std::string& name,
                     std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) override;
  void WriteSavedGame(const std::string& name, std::vector<std::uint8_t> data, SavedGameMeta meta,
                      Done callback) override;
  void Poll() override { pending_.Run(); }
  // Forgets the answers not delivered yet: they belong to a game that has ended, and the service
  // lives on for the next one (what was written stays written).
  void DropAnswers() { pending_.Clear(); }
  // Delivers the queued answers and, for a few rounds, those they queue in turn: a game that quits
  // gets its last requests answered (its cloud copy opened and written) before it ends.
  void DeliverQueuedAnswers() {
    for (int round = 0; round < 4 && pending_.Size() > 0; ++round) pending_.Run();
  }

  // What is kept: achievement id -> percent (0..100), and id -> steps.
  const std::map<std::string, double>& Progress() const { return progress_; }
  const std::map<std::string, int>& Steps() const { return steps_; }

  // What the screen says of an identifier: its words, and the steps that complete it (0: a
  // one-shot, complete at 100 %).
  struct Description {
    std::string id = {}, title = {}, description = {};
    int steps = 0;
  };
  // The screen's own words; in steps, "{0}" is the steps done and "{1}" the steps that complete it.
  struct ScreenTexts {
    std::string title = "Achievements";
    std::string unlocked = "Unlocked";
    std::string locked = "Locked";
    std::string steps = "{0} / {1}";
  };
  // The achievements the screen lists, in this order.
  void Describe(std::vector<Description> achievements) { descriptions_ = std::move(achievements); }
  void SetScreenTexts(ScreenTexts texts) { texts_ = std::move(texts); }
  // The rows the screen lists now: the described achievements, then any identifier with progress
  // but no description, under its id.
  std::vector<AchievementRow> Rows() const;
  AchievementsScreen& Screen() { return screen_; }
  const AchievementsScreen& Screen() const { return screen_; }

  static constexpr const char* kFileName = "achievements.json";

 private:
  void Load();
  void Store();
  AchievementRow RowOf(const Description& description) const;

  FileStorage& files_;
  Log& log_;
  PendingCalls pending_;
  bool signedIn_ = false;
  std::map<std::string, double> progress_;
  std::map<std::string, int> steps_;
  std::vector<Description> descriptions_;
  ScreenTexts texts_;
  AchievementsScreen screen_;
};

}  // namespace vx

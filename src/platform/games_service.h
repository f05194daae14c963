// The platform games service: sign-in, achievement progress and increments, the achievements
// screen, and saved games kept by the service. Implemented by each backend (none:
// NoGamesService). Relies on the standard library only. Every answer reaches its callback on the
// main thread from Poll(), never inside the call that asked. A call may throw when the service
// is in a bad state; callers guard their calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

// What the service keeps beside a saved game's data block.
struct SavedGameMeta {
  std::string description = {};  // empty: the saved game was never written
  std::int64_t playedTime = 0;   // total played time in units of 100 nanoseconds
};

class GamesService {
 public:
  using Done = std::function<void(bool ok)>;
  virtual ~GamesService() = default;
  virtual void SignIn(Done callback) = 0;
  virtual bool IsSignedIn() const = 0;
  // Sets an achievement's progress; percent is 0..100.
  virtual void ReportProgress(const std::string& id, double percent, Done callback) = 0;
  // Adds steps to an incremental achievement.
  virtual void Increment(const std::string& id, int steps, Done callback) = 0;
  virtual void ShowAchievements() = 0;
  // Opens the saved game of that name, creating it empty when missing; keeps the copy with the
  // longer played time when copies conflict.
  virtual void OpenSavedGame(const std::string& name,
                             std::function<void(bool ok, SavedGameMeta meta)> callback) = 0;
  // Reads the data block of a saved game opened before.
  virtual void ReadSavedGame(
      const std::string& name,
      std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) = 0;
  // Replaces the data block and metadata of a saved game opened before.
  virtual void WriteSavedGame(const std::string& name, std::vector<std::uint8_t> data,
                              SavedGameMeta meta, Done callback) = 0;
  // Called once per frame on the main thread: delivers the answers that have arrived.
  virtual void Poll() {}
};

}  // namespace vx

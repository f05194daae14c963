// RecordingOutbox: where the programs, the console and the tests send the game's calls into
// subsystems that are not built yet. Each call becomes one line of text naming the operation and
// its arguments ("FindSlotsForHandAndAdd"), kept in order until cleared, and optionally
// echoed to a log. It changes no game state.
#pragma once

#include <string>
#include <vector>

#include "core/game_outbox.h"
#include "platform/log.h"

namespace vx::app {

class RecordingOutbox final : public GameOutbox {
 public:
  // echo (not owned, may be null) gets every line. Without keep nothing is recorded (a long
  // session would only grow the record).
  explicit RecordingOutbox(Log* echo = nullptr, bool keep = true) : echo_(echo), keep_(keep) {}

  const std::vector<std::string>& Calls() const { return calls_; }
  // The recorded lines that start with prefix, in order.
  std::vector<std::string> Named(const std::string& prefix) const;
  void Clear() { calls_.clear(); }

  void FindSlotsForHandAndAdd() override;

 private:
  void Add(std::string line);
  std::vector<std::string> calls_;
  Log* echo_;
  bool keep_;
};

}  // namespace vx::app

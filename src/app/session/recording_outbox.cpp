/*
 * Funnels outbox calls through Add, which echoes and records them independently of each other.
 */
#include "app/session/recording_outbox.h"

namespace vx::app {

namespace {
// Searching back from position 0 can match only at the start; an empty prefix matches every line.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::vector<std::string> RecordingOutbox::Named(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (StartsWith(c, prefix)) out.push_back(c);
  return out;
}

void RecordingOutbox::Add(std::string line) {
  // The echo comes first because recording moves the text away.
  if (echo_) echo_->Info("outbox: " + line);
  if (keep_) calls_.push_back(std::move(line));
}

void RecordingOutbox::FindSlotsForHandAndAdd() { Add("FindSlotsForHandAndAdd"); }

}  // namespace vx::app

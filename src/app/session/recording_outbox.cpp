#include "app/session/recording_outbox.h"

namespace vx::app {

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::vector<std::string> RecordingOutbox::Named(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (StartsWith(c, prefix)) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingOutbox::Take(const std::string& prefix) {
  std::vector<std::string> taken, kept;
  for (auto& c : calls_) (StartsWith(c, prefix) ? taken : kept).push_back(std::move(c));
  calls_ = std::move(kept);
  return taken;
}

void RecordingOutbox::Add(std::string line) {
  if (echo_ && !StartsWith(line, "PlaySound")) echo_->Info("outbox: " + line);
  if (keep_) calls_.push_back(std::move(line));
}

void RecordingOutbox::ApplyLowSettings() { Add("ApplyLowSettings"); }
void RecordingOutbox::PlaySound(const std::string& name) { Add("PlaySound " + name); }
void RecordingOutbox::StopMusic() { Add("StopMusic"); }
void RecordingOutbox::LogAnalyticsEvent(const std::string& event, const std::string& parameter, std::int64_t value) {
  Add("LogAnalyticsEvent " + event + " " + parameter + " " + std::to_string(value));
}
void RecordingOutbox::ShowNewMutantPresentation(int level) { Add("ShowNewMutantPresentation " + std::to_string(level)); }
void RecordingOutbox::FindSlotsForHandAndAdd() { Add("FindSlotsForHandAndAdd"); }
void RecordingOutbox::ContinueTutorial(const std::string& what) { Add("ContinueTutorial " + what); }
void RecordingOutbox::AddTutorial(const std::string& step) { Add("AddTutorial " + step); }
void RecordingOutbox::LoadReview() { Add("LoadReview"); }

}  // namespace vx::app

// GameOutbox: the operations the game calls in subsystems that are not built yet (the quality
// fallback, sound, analytics, presentations, the tutorial and the review prompt). Game and GameManager call each exactly where their rules say; until the
// subsystem exists, the call arrives here. The programs install LoggingOutbox (one log line per
// call), tests and the console install recorders. Each method takes the arguments the receiving
// subsystem's operation takes.
#pragma once

#include <cstdint>
#include <string>

namespace vx {

class GameOutbox {
 public:
  virtual ~GameOutbox() = default;
  // Quality fallback.
  virtual void ApplyLowSettings() = 0;
  // Sound, analytics.
  virtual void PlaySound(const std::string& name) = 0;
  virtual void StopMusic() = 0;
  virtual void LogAnalyticsEvent(const std::string& event, const std::string& parameter, std::int64_t value) = 0;
  // Presentations, tutorial, review prompt.
  virtual void ShowNewMutantPresentation(int level) = 0;
  virtual void FindSlotsForHandAndAdd() = 0;
  virtual void ContinueTutorial(const std::string& what) = 0;
  virtual void AddTutorial(const std::string& step) = 0;
  virtual void LoadReview() = 0;
};

}  // namespace vx

// Animator: named triggers that start UI animations. Content registers what each trigger does
// (usually a tween) with OnTrigger; game code fires them with SetTrigger. Every trigger is
// recorded (the last name and the counts, for tests and debugging); a name without a handler, or a
// trigger on a disabled or inactive animator, does nothing else. Owns its handlers (copied with the
// component when a template is instantiated); it animates nothing itself and must never run a
// handler outside SetTrigger.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace vx::ui {

class Animator : public ComponentOf<Animator> {
 public:
  bool enabled = true;

  // Sets what the trigger name does, replacing an earlier handler of that name.
  void OnTrigger(std::string name, std::function<void()> handler);
  // Records the trigger and runs its handler when there is one and the animator is enabled and
  // active in the hierarchy.
  void SetTrigger(std::string_view name);

  const std::string& LastTrigger() const { return last_; }  // empty before the first
  int TriggerCount() const { return total_; }               // every SetTrigger so far
  int TriggerCount(std::string_view name) const;

 private:
  std::map<std::string, std::function<void()>, std::less<>> handlers_;
  std::map<std::string, int, std::less<>> counts_;
  std::string last_;
  int total_ = 0;
};

}  // namespace vx::ui

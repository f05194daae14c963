/*
 * Keeps one callback per trigger name and runs it synchronously inside SetTrigger, once the name
 * and both counters have been updated.
 */
#include "platform/widgets/animator.h"

namespace vx::ui {

void Animator::OnTrigger(std::string name, std::function<void()> handler) {
  if (handler) handlers_[std::move(name)] = std::move(handler);
  else handlers_.erase(name);
}

void Animator::SetTrigger(std::string_view name) {
  last_.assign(name);
  ++total_;
  auto count = counts_.find(name);
  // The map compares with std::less<>, so lookups take the string_view as it is and a std::string
  // is built only for a name's first trigger.
  if (count == counts_.end()) count = counts_.emplace(std::string(name), 0).first;
  ++count->second;
  if (!enabled || !GetGameObject().ActiveInHierarchy()) return;
  const auto handler = handlers_.find(name);
  // A copy: the handler may replace itself or destroy the animator's object.
  if (handler != handlers_.end()) std::function<void()>(handler->second)();
}

int Animator::TriggerCount(std::string_view name) const {
  const auto count = counts_.find(name);
  return count == counts_.end() ? 0 : count->second;
}

}  // namespace vx::ui

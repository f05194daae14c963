// Local notifications: one channel registration, scheduling a notification to fire later, and
// cancelling every pending one. Implemented by each backend (none: NoNotifications); the game
// never looks at a result, so there are none. Relies on the standard library only.
#pragma once

#include <string>

namespace vx {

struct Notification {
  std::string title = {};
  std::string text = {};
  std::string smallIcon = {};  // names of icon resources of the application package
  std::string largeIcon = {};
  double fireInSeconds = 0;  // from now
  std::string channelId = {};
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Registers (or updates) a channel with the platform's default importance and no extras.
  virtual void RegisterChannel(const std::string& id, const std::string& name,
                               const std::string& description) = 0;
  virtual void Schedule(const Notification& notification) = 0;
  // Cancels every scheduled notification that has not fired yet.
  virtual void CancelAll() = 0;
};

}  // namespace vx

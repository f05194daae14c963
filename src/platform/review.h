// The in-app review prompt: request a review flow, then launch it. Whether a prompt is really
// shown is the platform's decision; ok only says that the step worked. Implemented by each
// backend (none: NoReview). Relies on the standard library only. Answers reach their callbacks
// on the main thread from Poll(), never inside the call that asked.
#pragma once

#include <functional>

namespace vx {

class ReviewService {
 public:
  using Done = std::function<void(bool ok)>;
  virtual ~ReviewService() = default;
  virtual void RequestReview(Done callback) = 0;
  // Launches the flow obtained by the last successful RequestReview.
  virtual void LaunchReview(Done callback) = 0;
  // Called once per frame on the main thread: delivers the answers that have arrived.
  virtual void Poll() {}
};

}  // namespace vx

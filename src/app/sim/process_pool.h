// Runs jobs in child processes, at most `parallel` at a time, and waits for them all. A process
// per job because a game session is one per process (its pools and screen are single
// instances); what the parent prepared before (the drawn content) is shared with the children
// copy-on-write. The parent must have no other threads running when it calls this.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vx::app::sim {

struct JobOutcome {
  int exitCode = 0;  // the job's return value; 128 + N when signal N ended it
  std::string what;  // "" when the job returned 0, else how it ended
};

// job(i) runs in a child for i in [0, count) and returns its exit code (0: done). The outcomes
// come in job order.
std::vector<JobOutcome> RunInProcesses(int count, int parallel, const std::function<int(int index)>& job);

}  // namespace vx::app::sim

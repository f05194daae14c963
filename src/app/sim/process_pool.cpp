/*
 * Forks one child per job index up to the parallel limit, then blocks until a child ends and frees
 * a place for the next. The map from process id to job index ties each exit to its slot in the
 * result, so outcomes stand in job order whatever order the children finish in. A child's writes
 * to ordinary memory never reach the parent, which learns only how the child ended.
 */
#include "app/sim/process_pool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <stdexcept>

namespace vx::app::sim {

namespace {

JobOutcome OutcomeOf(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return {code, code == 0 ? "" : "exited with code " + std::to_string(code)};
  }
  // A job ended by signal 9 gives 128 + 9 = 137, as a shell reports it.
  if (WIFSIGNALED(status))
    return {128 + WTERMSIG(status), std::string("ended by signal ") + strsignal(WTERMSIG(status))};
  return {1, "ended in an unknown way"};
}

// In the child: the job's code, never returning into the parent's code.
[[noreturn]] void RunChild(const std::function<int(int)>& job, int index) {
  int code = 1;
  try {
    code = job(index);
  } catch (const std::exception& e) {
    std::cerr << "job " << index << ": " << e.what() << "\n";
  }
  // _exit flushes no stdio or iostream buffers, so without these calls output still buffered in
  // the child would be lost.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  _exit(code);
}

}  // namespace

std::vector<JobOutcome> RunInProcesses(int count, int parallel, const std::function<int(int index)>& job) {
  std::vector<JobOutcome> outcomes(std::size_t(std::max(count, 0)));
  std::map<pid_t, int> running;
  int next = 0;
  while (next < count || !running.empty()) {
    while (next < count && int(running.size()) < std::max(parallel, 1)) {
      // What the parent buffered must not be written again by the child.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid < 0) throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
      if (pid == 0) RunChild(job, next);
      running[pid] = next++;
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("cannot wait for a process: ") + std::strerror(errno));
    }
    const auto found = running.find(done);
    // waitpid(-1) also collects children that were not started here; they have no slot to fill.
    if (found == running.end()) continue;
    outcomes[std::size_t(found->second)] = OutcomeOf(status);
    running.erase(found);
  }
  return outcomes;
}

}  // namespace vx::app::sim

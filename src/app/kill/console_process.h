// ConsoleProcess: the real console program running as a child process, driven line by line
// through pipes: a command goes to its standard input, its answer (one flushed JSON line) comes
// back from its standard output, and the child can be killed with SIGKILL at any moment. Its
// standard error goes to a log file. Owns the child and both pipes; the destructor kills a child
// still running and reaps it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vx::app::kill {

class ConsoleProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts program with args; its standard error goes to logPath (truncated). Throws
  // std::runtime_error when the process cannot be started.
  ConsoleProcess(const std::string& program, const std::vector<std::string>& args, const std::string& logPath);
  ~ConsoleProcess();
  ConsoleProcess(const ConsoleProcess&) = delete;
  ConsoleProcess& operator=(const ConsoleProcess&) = delete;

  // Sends one command line. False when the child no longer reads (it has ended).
  bool Send(const std::string& line);
  // The next answer line, or nullopt when the deadline passed first (the child is still running)
  // or the child closed its output (then Ended() is true).
  std::optional<std::string> ReadLine(Clock::time_point deadline);
  bool Ended() const { return ended_; }

  // SIGKILL, then waits for the child. True when the signal ended it (false: it had already
  // ended by itself).
  bool Kill();

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace vx::app::kill

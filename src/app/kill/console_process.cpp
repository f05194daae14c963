/*
 * Starts a program with its standard input and output joined to two pipes, then exchanges lines of
 * text with it. Send writes a whole line, and ReadLine collects output in a buffer until a line is
 * complete, the deadline passes or the output ends. Kill ends and reaps the child, and the
 * destructor calls it if that has not happened yet.
 */
#include "app/kill/console_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vx::app::kill {

namespace {

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

ConsoleProcess::ConsoleProcess(const std::string& program, const std::vector<std::string>& args,
                               const std::string& logPath) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) throw SystemError("cannot make a pipe");
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw SystemError("cannot make a pipe");
  }
  // If the log cannot be opened, the child keeps this process's standard error.
  const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must not change between here and execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    // dup2 clears close-on-exec on the copies, so exactly these three reach the program.
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    if (log >= 0) ::dup2(log, STDERR_FILENO);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  // The calls to close below may overwrite errno. The parent must close its copy of out[1], or
  // reading would never reach the end of the output after the child exits.
  const int forkError = errno;
  ::close(in[0]);
  ::close(out[1]);
  if (log >= 0) ::close(log);
  toChild_ = in[1];
  fromChild_ = out[0];
  if (pid_ < 0) {
    errno = forkError;
    ::close(toChild_);
    ::close(fromChild_);
    throw SystemError("cannot start " + program);
  }
}

ConsoleProcess::~ConsoleProcess() {
  // Kill sets pid_ to -1 once the child is reaped, so its process number, which may be reused, is
  // never signalled again.
  if (pid_ > 0) Kill();
  ::close(toChild_);
  ::close(fromChild_);
}

bool ConsoleProcess::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(toChild_, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A pipe may take only part of the text, so the next write goes on from here.
    done += std::size_t(written);
  }
  return true;
}

std::optional<std::string> ConsoleProcess::ReadLine(Clock::time_point deadline) {
  for (;;) {
    // The buffer is searched before the deadline is looked at, so a line already received is
    // returned even when time is up or the output has ended.
    if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    if (ended_) return std::nullopt;
    // Rounding up keeps a remainder of 0.3 ms as a wait of 1 ms instead of counting it as time up.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd wait{fromChild_, POLLIN, 0};
    // The cap makes a far deadline such as time_point::max() fit poll's int; after about 12 days
    // the loop would simply wait again.
    const int ready = ::poll(&wait, 1, int(std::min<long long>(left, 1 << 30)));
    if (ready < 0 && errno != EINTR) throw SystemError("cannot wait for the console's answer");
    if (ready <= 0) continue;
    char chunk[65536];
    const ssize_t got = ::read(fromChild_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the output. An unfinished last line stays in the buffer and is not
    // returned.
    if (got <= 0) {
      ended_ = true;
      continue;
    }
    buffer_.append(chunk, std::size_t(got));
  }
}

bool ConsoleProcess::Kill() {
  if (pid_ <= 0) return false;
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  ended_ = true;
  // A child that exited earlier remains a zombie until waitpid, which then reports its own exit
  // status and makes this false.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace vx::app::kill

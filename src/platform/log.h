// The debug log: diagnostic lines for developers, never shown to the player. Owns the on/off switch
// and the choice of sink; relies on a LogSink to put lines somewhere (stderr unless told
// otherwise). No globals: the Engine owns one Log and hands it out. Game rules must never depend on
// it: a dropped line changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink();
  // line carries no trailing newline.
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Writes "[info] line" (or warning/error) and a newline to stderr.
class StderrLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

// Keeps every line with its level, for tests and for showing recent lines in a debug overlay.
class LogCapture : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view line) override;
  const std::vector<Line>& Lines() const { return lines_; }
  // Whether any kept line contains text.
  bool Contains(std::string_view text) const;
  // How many kept lines contain text.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

class Log {
 public:
  // sink is not owned and must outlive the Log; null means stderr.
  explicit Log(LogSink* sink = nullptr) : sink_(sink) {}
  void SetSink(LogSink* sink) { sink_ = sink; }

  // On at start; when off, lines are dropped, not buffered.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }

 private:
  void Write(LogLevel level, std::string_view line);

  LogSink* sink_;
  StderrLogSink stderrSink_;
  bool enabled_ = true;
};

}  // namespace vx

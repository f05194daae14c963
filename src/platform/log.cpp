/*
 * Passes each line of an enabled Log to the sink that is set, or to its own stderr sink when there
 * is none; LogCapture keeps lines in memory so they can be searched.
 */
#include "platform/log.h"

#include <cstdio>

namespace vx {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumeration.
  return "info";
}

LogSink::~LogSink() = default;

void StderrLogSink::Write(LogLevel level, std::string_view line) {
  // One write per line keeps lines whole when other threads of the process print too.
  std::string text;
  // The longest level name, "warning", adds 11 characters with brackets, space and newline, so the
  // text grows without reallocating.
  text.reserve(line.size() + 12);
  text += '[';
  text += LogLevelName(level);
  text += "] ";
  text += line;
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void LogCapture::Write(LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int count = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one.
  for (const Line& line : lines_) count += line.text.find(text) != std::string::npos;
  return count;
}

void Log::Write(LogLevel level, std::string_view line) {
  if (!enabled_) return;
  (sink_ != nullptr ? *sink_ : static_cast<LogSink&>(stderrSink_)).Write(level, line);
}

}  // namespace vx

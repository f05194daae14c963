/*
 * Splits a console line into words and reads its arguments as typed values. The constructor stores
 * the line and records every word with its offset; the number readers fetch their word through
 * Word, which rejects a missing index, and report unreadable text through Malformed. Rest uses the
 * offsets to return the original text, and From parses that text again as a line of its own.
 */
#include "app/console/command_line.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/culture.h"

namespace vx::app {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The fail callback has to throw, because value is dereferenced right after it even when it is
// empty.
template <class T>
T Require(const std::optional<T>& value, auto&& fail) {
  if (!value) fail();
  return *value;
}

}  // namespace

CommandLine::CommandLine(std::string_view line) : line_(line) {
  std::size_t pos = line_.find_first_not_of(kBlanks);
  if (pos != std::string::npos && line_[pos] == '#') return;
  while (pos != std::string::npos) {
    const std::size_t end = line_.find_first_of(kBlanks, pos);
    words_.push_back({line_.substr(pos, end == std::string::npos ? std::string::npos : end - pos), pos});
    pos = end == std::string::npos ? end : line_.find_first_not_of(kBlanks, end);
  }
}

void CommandLine::ExpectArgs(std::size_t min, std::size_t max) const {
  const std::size_t n = ArgCount();
  if (n >= min && n <= max) return;
  std::string wanted = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
  throw ArgumentError("expected " + wanted + " argument" + (max == 1 ? "" : "s") + ", got " + std::to_string(n));
}

void CommandLine::ExpectAtLeast(std::size_t min) const {
  if (ArgCount() >= min) return;
  throw ArgumentError("expected at least " + std::to_string(min) + " argument" + (min == 1 ? "" : "s") + ", got " +
                      std::to_string(ArgCount()));
}

// Index 0 is the first argument, so the word sits at i + 1 behind the command and people see it
// counted from 1: i = 0 reads words_[1] and says "argument 1". Word must have accepted i
// beforehand.
void CommandLine::Malformed(std::size_t i, std::string_view expected) const {
  throw ArgumentError("argument " + std::to_string(i + 1) + " must be " + std::string(expected) + ", not '" +
                      words_[i + 1].text + "'");
}

const std::string& CommandLine::Word(std::size_t i) const {
  if (i >= ArgCount()) throw ArgumentError("argument " + std::to_string(i + 1) + " is missing");
  return words_[i + 1].text;
}

std::int32_t CommandLine::Int32(std::size_t i) const {
  return Require(Culture::Invariant().ParseInt32(Word(i)), [&] { Malformed(i, "a 32-bit integer"); });
}

std::int64_t CommandLine::Int64(std::size_t i) const {
  return Require(Culture::Invariant().ParseInt64(Word(i)), [&] { Malformed(i, "a 64-bit integer"); });
}

std::uint64_t CommandLine::UInt64(std::size_t i) const {
  const std::string& word = Word(i);
  std::uint64_t value = 0;
  // from_chars takes no sign for an unsigned type and stops at the first foreign character, so
  // "-1" fails and "12x" is caught by the end check.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) Malformed(i, "an unsigned 64-bit integer");
  return value;
}

double CommandLine::Double(std::size_t i) const {
  const auto value = Culture::Invariant().ParseDouble(Word(i));
  if (!value || !std::isfinite(*value)) Malformed(i, "a finite number");
  return *value;
}

float CommandLine::Float(std::size_t i) const {
  const double value = Double(i);
  // 1e39 is a finite double but exceeds the float range, and converting it would be undefined.
  if (std::fabs(value) > std::numeric_limits<float>::max()) Malformed(i, "a number in the float range");
  return static_cast<float>(value);
}

bool CommandLine::Bool(std::size_t i) const {
  const std::string& word = Word(i);
  if (word == "1") return true;
  if (word == "0") return false;
  return Require(Culture::ParseBool(word), [&] { Malformed(i, "true or false"); });
}

std::string_view CommandLine::Rest(std::size_t i) const {
  if (i >= ArgCount()) return {};
  std::string_view rest(line_);
  rest.remove_prefix(words_[i + 1].offset);
  // For "set a  b  c " Rest(1) gives "b  c". The view points into line_, so it must not outlive
  // this object.
  return rest.substr(0, rest.find_last_not_of(kBlanks) + 1);
}

CommandLine CommandLine::From(std::size_t i) const { return CommandLine(Rest(i)); }

}  // namespace vx::app

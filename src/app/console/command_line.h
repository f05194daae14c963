// CommandLine: one console line split into words, with its arguments read as typed values. It
// owns the words and the parsing rules of console arguments: the invariant culture ('.' decimals
// on every device), finite numbers only. It never runs a command; a bad or missing argument
// throws ArgumentError with a message naming the argument and what was expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx::app {

struct ArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CommandLine {
 public:
  // Words are separated by blanks; the first is the command. A line whose first non-blank
  // character is '#' is a comment and has no words.
  explicit CommandLine(std::string_view line);

  bool Empty() const { return words_.empty(); }
  const std::string& Command() const { return words_.front().text; }
  // The words after the command.
  std::size_t ArgCount() const { return words_.size() - 1; }

  // Throws ArgumentError unless there are min..max arguments.
  void ExpectArgs(std::size_t min, std::size_t max) const;
  void ExpectArgs(std::size_t count) const { ExpectArgs(count, count); }
  void ExpectAtLeast(std::size_t min) const;

  // Argument i (0 is the first after the command); each throws ArgumentError when it is missing
  // or does not read as the type.
  const std::string& Word(std::size_t i) const;
  std::int32_t Int32(std::size_t i) const;
  std::int64_t Int64(std::size_t i) const;
  std::uint64_t UInt64(std::size_t i) const;
  float Float(std::size_t i) const;
  double Double(std::size_t i) const;
  // true/false in any letter case, or 1/0.
  bool Bool(std::size_t i) const;
  // The text of the line from argument i to its end, as written (inner blanks kept).
  std::string_view Rest(std::size_t i) const;
  // The line from argument i on, as a line of its own (argument i becomes its command).
  CommandLine From(std::size_t i) const;

 private:
  struct Token {
    std::string text;
    std::size_t offset;  // where the word starts in line_
  };
  [[noreturn]] void Malformed(std::size_t i, std::string_view expected) const;

  std::string line_;
  std::vector<Token> words_;
};

}  // namespace vx::app

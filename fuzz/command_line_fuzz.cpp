// The console's command parser on any line: every accessor either reads its argument or throws
// ArgumentError with a message; nothing else escapes. The first byte picks the read made of each
// argument (a failed read throws, and a throw per read for every argument would make an input
// slow); the rest is the line.
#include <cstdlib>
#include <string>

#include "app/console/command_line.h"
#include "fuzz_input.h"

namespace {

template <class Read>
void Try(Read read) {
  try {
    read();
  } catch (const vx::app::ArgumentError& error) {
    if (std::string_view(error.what()).empty()) std::abort();
  }
}

void ReadArgument(const vx::app::CommandLine& line, std::size_t read, std::size_t i) {
  switch (read) {
    case 0:
      Try([&] { (void)line.Word(i); });
      break;
    case 1:
      Try([&] { (void)line.Int32(i); });
      break;
    case 2:
      Try([&] { (void)line.Int64(i); });
      break;
    case 3:
      Try([&] { (void)line.UInt64(i); });
      break;
    case 4:
      Try([&] { (void)line.Float(i); });
      break;
    case 5:
      Try([&] { (void)line.Double(i); });
      break;
    case 6:
      Try([&] { (void)line.Bool(i); });
      break;
    default:
      (void)line.Rest(i);
      break;
  }
}

// Every argument and one past the last, which is missing.
void ReadEverything(const vx::app::CommandLine& line, std::size_t read) {
  if (line.Empty()) return;
  (void)line.Command();
  Try([&] { line.ExpectArgs(1, 3); });
  Try([&] { line.ExpectAtLeast(2); });
  for (std::size_t i = 0; i <= line.ArgCount(); ++i) ReadArgument(line, read, i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::fuzz::Choice choice = vx::fuzz::Choose(data, size, 8);
  if (!choice.any) return 0;
  const vx::app::CommandLine line(vx::fuzz::Text(choice.rest));
  ReadEverything(line, choice.reader);
  if (!line.Empty() && line.ArgCount() > 0) ReadEverything(line.From(1), choice.reader);
  return 0;
}

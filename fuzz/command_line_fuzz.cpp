// The console's command parser on any line: every accessor either reads its argument or throws
// ArgumentError with a message; nothing else escapes.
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

void ReadEverything(const vx::app::CommandLine& line) {
  if (line.Empty()) return;
  (void)line.Command();
  Try([&] { line.ExpectArgs(1, 3); });
  Try([&] { line.ExpectAtLeast(2); });
  for (std::size_t i = 0; i <= line.ArgCount(); ++i) {
    Try([&] { (void)line.Word(i); });
    Try([&] { (void)line.Int32(i); });
    Try([&] { (void)line.Int64(i); });
    Try([&] { (void)line.UInt64(i); });
    Try([&] { (void)line.Float(i); });
    Try([&] { (void)line.Double(i); });
    Try([&] { (void)line.Bool(i); });
    Try([&] { (void)line.Rest(i); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::app::CommandLine line(vx::fuzz::Text({data, size}));
  ReadEverything(line);
  if (!line.Empty() && line.ArgCount() > 0) ReadEverything(line.From(1));
  return 0;
}

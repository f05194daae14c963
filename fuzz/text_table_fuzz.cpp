// The text table reader on any text: a table it accepts answers every key it holds, one it
// refuses throws LangError with a message.
#include <cstdlib>

#include "fuzz_input.h"
#include "services/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = vx::fuzz::Text({data, size});
  for (const char* language : {"German", "English"}) {
    try {
      const vx::Lang lang(text, language, vx::fuzz::QuietLog());
      for (const auto& [key, value] : lang.Strings()) (void)lang.GetString(key);
      (void)lang.GetString("no such key");
    } catch (const vx::LangError& error) {
      if (std::string_view(error.what()).empty()) std::abort();
    }
  }
  return 0;
}

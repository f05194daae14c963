// The console on hostile scripts: every line of the input runs on one console (a game whose
// tutorial is over), and every answer must be one line of valid JSON, whatever the bytes. Left out
// are the commands that write files where the input says (screenshot, audio) and those that boot
// a new game (seed, lang, locale, restart, adverts, endpoint: a second each), and frame counts
// above two seconds, which only make an input slow.
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "content/game_content.h"
#include "fuzz_input.h"

namespace {

constexpr std::size_t kMaxLines = 16;
constexpr double kMaxSeconds = 2;

std::unique_ptr<vx::app::GameSession> MakeSession(const vx::app::SessionOptions& options) {
  static const std::shared_ptr<const vx::GameContent> content =
      vx::PrepareGameContent(VX_ASSETS_DIR, VX_FUZZ_ART_CACHE);
  vx::app::SessionOptions quiet = options;
  quiet.content = content;
  quiet.logSink = &vx::fuzz::QuietSink();
  return std::make_unique<vx::app::GameSession>(quiet);
}

vx::app::Console& TheConsole() {
  static const std::unique_ptr<vx::app::Console> console = [] {
    auto made = std::make_unique<vx::app::Console>(&MakeSession, 1);
    made->Execute("call ContinueTutorial bossDead2");
    return made;
  }();
  return *console;
}

bool Allowed(std::string_view text) {
  const vx::app::CommandLine line(text);
  if (line.Empty()) return true;
  for (const char* slow : {"screenshot", "audio", "seed", "lang", "locale", "restart", "adverts", "endpoint"})
    if (line.Command() == slow) return false;
  const bool step = line.Command() == "step", wait = line.Command() == "wait";
  if (!(step || wait) || line.ArgCount() != 1) return true;
  try {
    return step ? line.Int32(0) <= kMaxSeconds * 60 : line.Double(0) <= kMaxSeconds;
  } catch (const vx::app::ArgumentError&) {
    return true;  // the console answers it with an error
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)TheConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = vx::fuzz::Text({data, size});
  std::string script;
  for (std::size_t lines = 0; !text.empty() && lines < kMaxLines; ++lines) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (Allowed(line)) script.append(line).push_back('\n');
  }
  std::istringstream in(script);
  std::ostringstream out;
  TheConsole().Run(in, out);
  std::istringstream answers(out.str());
  for (std::string answer; std::getline(answers, answer);)
    if (nlohmann::json::parse(answer, nullptr, false).is_discarded()) std::abort();
  return 0;
}

// The settings files that ship with the game (adverts, links, achievement identifiers), each read
// from any text: the first byte picks the reader. A refusal is a std::runtime_error naming the file.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "economy/achievement_ids.h"
#include "fuzz_input.h"
#include "services/service_settings.h"

namespace {

constexpr const char* kFile = "fuzzed-settings.json";

void ReadOne(std::size_t reader, std::string_view text) {
  switch (reader) {
    case 0:
      (void)vx::AdvertSettings::Parse(text, kFile);
      break;
    case 1:
      (void)vx::PageAddresses::Parse(text, kFile);
      break;
    default:
      (void)vx::AchievementIds::Parse(text, kFile).ForKey("achievementKillBoss5");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::fuzz::Choice choice = vx::fuzz::Choose(data, size, 3);
  if (!choice.any) return 0;
  try {
    ReadOne(choice.reader, vx::fuzz::Text(choice.rest));
  } catch (const std::runtime_error& error) {
    if (std::string_view(error.what()).find(kFile) == std::string_view::npos) std::abort();
  }
  return 0;
}

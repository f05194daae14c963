// The on-device analytics provider's files read from any bytes: the first byte picks the remote
// configuration or the player's event-log switch. Either file ends in values that read as
// settings, or in the defaults with a log line; never an exception.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fuzz_input.h"
#include "platform/local_analytics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::fuzz::Choice choice = vx::fuzz::Choose(data, size, 2);
  if (!choice.any) return 0;
  vx::MemoryStorage files;
  const char* name = choice.reader == 0 ? vx::LocalAnalytics::kRemoteConfigName : vx::LocalAnalytics::kSwitchName;
  files.WriteAtomic(name, choice.rest);
  const vx::FakeDevice device;
  vx::LocalAnalytics analytics(files, device, vx::fuzz::QuietLog());
  analytics.SetDefaults({{"offlineTime", "6"}, {"adsEnabled", "true"}});
  analytics.SetCollectionEnabled(true);
  analytics.FetchAndActivate([](bool) {});
  analytics.Poll();
  analytics.LogEvent("fuzz", {});
  // Every key the file names reads in every form.
  const nlohmann::json root = nlohmann::json::parse(choice.rest.begin(), choice.rest.end(), nullptr, false);
  std::vector<std::string> keys{"offlineTime", "adsEnabled"};
  if (root.is_object())
    for (const auto& item : root.items()) keys.push_back(item.key());
  for (const std::string& key : keys) {
    (void)analytics.GetBool(key);
    (void)analytics.GetInt64(key);
    (void)analytics.GetDouble(key);
    (void)analytics.GetString(key);
  }
  return 0;
}

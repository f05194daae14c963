/*
 * Turns settings text into plain structs and refuses whatever does not fit exactly. Both Parse
 * methods hand a table of entry names and member pointers to one shared reader, which checks the
 * JSON and fills the struct; the advert settings then have two of their values checked further.
 * The first problem found ends the parse with an exception, so a caller gets a complete struct or
 * none.
 */
#include "services/service_settings.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace vx {

namespace {

constexpr std::size_t kAppKeyLength = 9;

template <class Settings>
using TextEntry = std::pair<const char*, std::string Settings::*>;

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw std::runtime_error("settings " + file + ": " + what);
}

// Every entry of the file is one of entries, each present once and a text.
template <class Settings>
Settings ReadTextEntries(std::string_view jsonText, const std::string& file,
                         std::initializer_list<TextEntry<Settings>> entries) {
  // The last argument turns the parser's own exceptions off: a syntax error gives a discarded
  // value instead, which the next check reports with the file's name.
  const nlohmann::json root = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (root.is_discarded()) Fail(file, "not valid JSON");
  if (!root.is_object()) Fail(file, "must be a JSON object");
  // Unknown names are refused before any entry is read, so a misspelt "appkey" is reported as
  // unknown rather than as a missing "appKey".
  for (const auto& [name, value] : root.items()) {
    const bool known =
        std::any_of(entries.begin(), entries.end(), [&key = name](const auto& e) { return key == e.first; });
    if (!known) Fail(file, "unknown entry \"" + name + "\"");
  }
  Settings settings;
  for (const auto& [name, field] : entries) {
    const auto it = root.find(name);
    if (it == root.end()) Fail(file, std::string("entry \"") + name + "\" is missing");
    if (!it->is_string()) Fail(file, std::string("entry \"") + name + "\" must be a text");
    settings.*field = it->template get<std::string>();
  }
  return settings;
}

bool IsAppKey(const std::string& key) {
  // Upper case is refused too: "0a1b2c3d4" passes, "0A1B2C3D4" and an empty key do not.
  return key.size() == kAppKeyLength &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

AdvertSettings AdvertSettings::Parse(std::string_view jsonText, const std::string& file) {
  AdvertSettings settings = ReadTextEntries<AdvertSettings>(jsonText, file,
                                                            {{"appKey", &AdvertSettings::appKey},
                                                             {"adPlatform", &AdvertSettings::adPlatform},
                                                             {"provider", &AdvertSettings::provider},
                                                             {"locationEndpoint", &AdvertSettings::locationEndpoint}});
  // Only appKey and provider are limited in value; adPlatform and locationEndpoint may hold any
  // text, even an empty one.
  if (!IsAppKey(settings.appKey))
    Fail(file, "\"appKey\" must be 9 lower-case hexadecimal digits (0-9, a-f), not \"" + settings.appKey + "\"");
  if (settings.provider != "none" && settings.provider != "house")
    Fail(file, "\"provider\" must be \"none\" or \"house\", not \"" + settings.provider + "\"");
  return settings;
}

PageAddresses PageAddresses::Parse(std::string_view jsonText, const std::string& file) {
  return ReadTextEntries<PageAddresses>(jsonText, file,
                                        {{"privacyPolicy", &PageAddresses::privacyPolicy},
                                         {"termsOfService", &PageAddresses::termsOfService},
                                         {"socialPage", &PageAddresses::socialPage}});
}

}  // namespace vx

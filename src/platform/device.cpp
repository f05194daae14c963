#include "platform/device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vx {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kLanguages{{
    {"en", "English"},
    {"de", "German"},
    {"fr", "French"},
    {"es", "Spanish"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"pl", "Polish"},
    {"tr", "Turkish"},
    {"nl", "Dutch"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"zh", "Chinese"},
    {"uk", "Ukrainian"},
}};

}  // namespace

std::string LanguageNameFromLocale(std::string_view posixOrBcp47) {
  // The language is the leading subtag: everything before a region ('_' or '-'), a code set ('.')
  // or a modifier ('@').
  const std::size_t end = posixOrBcp47.find_first_of("_-.@");
  std::string code(posixOrBcp47.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [iso, name] : kLanguages) {
    if (code == iso) return std::string(name);
  }
  return "Unknown";
}

}  // namespace vx

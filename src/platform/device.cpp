#include "platform/device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vx {

namespace {

// ISO 639 language codes and the names the text table's sections use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> kLanguages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"no", "Norwegian"},  {"nb", "Norwegian"},
    {"nn", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Chinese names its script: simplified for the mainland and Singapore or "Hans", traditional for
// Taiwan, Hong Kong, Macao or "Hant"; plain Chinese when the locale says neither.
std::string ChineseVariant(std::string_view rest) {
  const std::string tags = Lower(rest.substr(0, rest.find_first_of(".@")));
  for (std::string_view t : {"hant", "tw", "hk", "mo"})
    if (tags.find(t) != std::string::npos) return "ChineseTraditional";
  for (std::string_view t : {"hans", "cn", "sg"})
    if (tags.find(t) != std::string::npos) return "ChineseSimplified";
  return "Chinese";
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view posixOrBcp47) {
  // The language is the leading subtag: everything before a region ('_' or '-'), a code set ('.')
  // or a modifier ('@').
  const std::size_t end = posixOrBcp47.find_first_of("_-.@");
  const std::string code = Lower(posixOrBcp47.substr(0, end));
  for (const auto& [iso, name] : kLanguages) {
    if (code != iso) continue;
    if (code == "zh" && end != std::string_view::npos) return ChineseVariant(posixOrBcp47.substr(end));
    return std::string(name);
  }
  return "Unknown";
}

std::string LocaleOfLanguage(std::string_view languageName) {
  if (languageName == "ChineseSimplified") return "zh-Hans";
  if (languageName == "ChineseTraditional") return "zh-Hant";
  for (const auto& [iso, name] : kLanguages)
    if (name == languageName) return std::string(iso);
  return "";
}

}  // namespace vx

// Lang: one language's section of the text table, read into a dictionary, and the lookup that turns
// a text key into what the player reads. Relies on pugixml for the XML and on a Log for the warnings
// of loading and for missing keys. It never touches the device or a global: the caller hands in the
// table's XML text, the language name and the log. It never changes after construction.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/log.h"

namespace vx {

// A text table the game cannot start with: not valid XML, no English section, or an unreadable file.
class LangError : public std::runtime_error {
 public:
  explicit LangError(const std::string& message) : std::runtime_error(message) {}
};

class Lang {
 public:
  // Loads the section of xmlText named language, or the English one (with a warning) when the table
  // lacks it. log is not owned and must outlive the Lang. Throws LangError for a table that is not
  // valid XML or has no English section.
  Lang(std::string_view xmlText, const std::string& language, Log& log);

  // The text of key name with each backslash-n pair turned into a line break; name itself (and a
  // log line) when the section lacks the key.
  std::string GetString(const std::string& name) const;

  // key -> text as written in the table (backslash-n pairs still two characters).
  const std::unordered_map<std::string, std::string>& Strings() const { return strings_; }
  // The section that was loaded: "English" after a fallback.
  const std::string& Language() const { return language_; }

 private:
  std::unordered_map<std::string, std::string> strings_;
  std::string language_;
  Log* log_;
};

// The text table's file name inside the assets folder, and the size past which it is refused unread.
inline constexpr std::string_view kTextTableFile = "alltexts.xml";
inline constexpr std::size_t kMaxTextTableBytes = std::size_t{8} << 20;

// Reads assetsDir/alltexts.xml and loads language from it. Throws LangError, naming the file, when
// it cannot be read or Lang rejects it.
Lang LoadLang(const std::string& assetsDir, const std::string& language, Log& log);

}  // namespace vx

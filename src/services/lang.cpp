/*
 * Parses the XML text table, copies one language's entries into a map and answers lookups from it.
 * The constructor does all the parsing and checking, so the XML text is not needed afterwards.
 * LoadLang puts the file reading in front of it and adds the path to its errors. Line breaks are
 * converted at lookup, not at loading.
 */
#include "services/lang.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <pugixml.hpp>

#include "platform/storage/files.h"

namespace vx {

namespace {

// "line L, column C" of a byte offset, so a broken table says where to look.
std::string Position(std::string_view text, std::ptrdiff_t offset) {
  // Clamped because an offset outside the text would put the iterator past its ends.
  const auto end =
      text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  const auto line = std::count(text.begin(), end, '\n') + 1;
  const auto lastBreak = std::find(std::make_reverse_iterator(end), text.rend(), '\n');
  const auto column = std::distance(lastBreak.base(), end) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// All character data inside element, nested elements and CDATA included, in document order.
void AppendTextContent(const pugi::xml_node& element, std::string& out) {
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      // Recursing at this point keeps nested text in its place: "a", an element holding "b", then
      // "c" gives "abc".
      AppendTextContent(child, out);
    }
  }
}

std::string ReplaceLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bounds test lets a lone backslash at the very end through unchanged.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

Lang::Lang(std::string_view xmlText, const std::string& language, Log& log)
    : language_(language), log_(&log) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed) {
    throw LangError("the text table is not valid XML: " + std::string(parsed.description()) + " at " +
                    Position(xmlText, parsed.offset));
  }
  const pugi::xml_node root = doc.last_child();
  // English is every table's fallback, so a table without it is broken whatever the device says.
  if (!root.child("English")) {
    throw LangError("the text table has no \"English\" section under its root element <" +
                    std::string(root.name()) + ">");
  }
  pugi::xml_node section = root.child(language.c_str());
  if (!section) {
    log.Warning("The specified language does not exist: " + language + ", loading English..");
    // Updated so that Language() and the warnings below name the section that is really read.
    language_ = "English";
    section = root.child("English");
  }

  int n = 0;
  for (const pugi::xml_node& entry : section.children("string")) {
    // Counted before the name check, so the number in a warning is the entry's position in the
    // section, from 1, skipped entries included.
    ++n;
    const pugi::xml_attribute name = entry.attribute("name");
    if (!name) {
      log.Warning("Text entry " + std::to_string(n) + " of " + language_ +
                  " has no name attribute and was skipped");
      continue;
    }
    std::string text;
    AppendTextContent(entry, text);
    // try_emplace leaves an existing key alone, so the first of two entries with the same name
    // wins.
    if (!strings_.try_emplace(name.value(), std::move(text)).second) {
      log.Warning("Detected conflicting entries " + std::string(name.value()) + ", entry " +
                  std::to_string(n) + " weren't added.");
    }
  }
}

std::string Lang::GetString(const std::string& name) const {
  const auto found = strings_.find(name);
  if (found == strings_.end()) {
    log_->Info("The specified string does not exist: " + name);
    return name;
  }
  return ReplaceLineBreaks(found->second);
}

Lang LoadLang(const std::string& assetsDir, const std::string& language, Log& log) {
  const std::filesystem::path path = std::filesystem::path(assetsDir) / kTextTableFile;
  std::string error;
  const std::optional<std::string> text = ReadFileText(path, kMaxTextTableBytes, &error);
  if (!text) throw LangError(path.string() + ": the text table cannot be read: " + error);
  try {
    return Lang(*text, language, log);
  } catch (const LangError& error) {
    throw LangError(path.string() + ": " + error.what());
  }
}

}  // namespace vx

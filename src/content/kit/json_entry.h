// JsonEntry: typed, checked reads of one JSON object of a scene file. Every problem (a missing
// field, a wrong type, an unknown value, a field nobody reads) throws a ContentError whose message
// names the file and the entry, e.g. "…/mutants.json: entry 7 (level 8): unknown shape \"blobz\"".
// It relies on nlohmann::json and only reads; it never keeps the JSON beyond the reference given.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/kit/content_error.h"
#include "platform/math.h"

namespace vx::content {

// Parses a whole scene file; a missing or unreadable file or bad JSON throws a ContentError.
nlohmann::json ReadJsonFile(const std::string& path);

// Colour text "#RRGGBB" or "#RRGGBBAA" (hex digits, either case); false for anything else.
bool ParseHexColor(const std::string& text, Color& out);

// Names element i of an array for messages, "boosts entry 2 (BoostCrit)": what, the index, and the
// element's "name" when it has one; a describe for JsonEntry::Objects.
std::function<std::string(std::size_t, const nlohmann::json&)> DescribedByName(const std::string& what);

class JsonEntry {
 public:
  // where describes the entry ("entry 3 (level 4)", "tiles entry 1"); empty for the file's top level.
  JsonEntry(const nlohmann::json& value, std::string file, std::string where);

  [[noreturn]] void Fail(const std::string& problem) const;
  const std::string& Where() const { return where_; }
  bool Has(const std::string& key) const;

  int Int(const std::string& key) const;
  // An integer field within [min, max].
  int IntIn(const std::string& key, int min, int max) const;
  float Float(const std::string& key) const;
  // A number field above zero.
  float Positive(const std::string& key) const;
  bool Bool(const std::string& key) const;
  std::string String(const std::string& key) const;
  Color ColorOf(const std::string& key) const;  // "missing colour" when absent
  // A tint for a sprite renderer: a colour as ColorOf reads it, or [r, g, b] or [r, g, b, a] with
  // each channel in 0..2; a colour channel above 1 washes the picture toward white.
  Color TintOf(const std::string& key) const;
  Vec2 Pair(const std::string& key) const;      // [x, y]
  std::vector<std::string> Strings(const std::string& key) const;
  JsonEntry Object(const std::string& key) const;
  // The objects of an array field; describe(i) names element i in messages.
  template <class Describe>
  std::vector<JsonEntry> Objects(const std::string& key, Describe describe) const;

  // The value of a string field looked up in a table of names.
  template <class T>
  T Choice(const std::string& key, std::initializer_list<std::pair<const char*, T>> table) const;

  // Fails on the first field that no read above asked for (a misspelt key, a stale field).
  void RejectUnread() const;

 private:
  const nlohmann::json& Field(const std::string& key, const char* what) const;
  const nlohmann::json& value_;
  std::string file_, where_;
  mutable std::set<std::string> read_;
};

template <class Describe>
std::vector<JsonEntry> JsonEntry::Objects(const std::string& key, Describe describe) const {
  const nlohmann::json& array = Field(key, "field");
  if (!array.is_array()) Fail("field \"" + key + "\" must be an array");
  std::vector<JsonEntry> out;
  for (std::size_t i = 0; i < array.size(); ++i) {
    JsonEntry entry(array[i], file_, describe(i, array[i]));
    if (!array[i].is_object()) entry.Fail("must be an object");
    out.push_back(std::move(entry));
  }
  return out;
}

template <class T>
T JsonEntry::Choice(const std::string& key, std::initializer_list<std::pair<const char*, T>> table) const {
  const std::string name = String(key);
  for (const auto& [text, value] : table)
    if (name == text) return value;
  Fail("unknown " + key + " \"" + name + "\"");
}

}  // namespace vx::content

/*
 * Reads scene files and turns their JSON into checked values. ReadJsonFile supplies the document,
 * a JsonEntry wraps one object of it, and the typed getters go through Field, which fails on a
 * missing key and records the key as read. RejectUnread compares the object's keys with that
 * record, so it belongs after the last read of an entry. Failures are raised through Fail, which
 * puts the file and the entry's place before the problem.
 */
#include "content/kit/json_entry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/storage/files.h"

namespace vx::content {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // No digit has this value, so callers can test for a bad character with a sign check.
  return -1;
}

}  // namespace

nlohmann::json ReadJsonFile(const std::string& path) {
  // The largest scene file is well under a megabyte; a much larger one is refused unread.
  constexpr std::size_t kMaxSceneFileBytes = std::size_t{32} << 20;
  std::string error;
  const std::optional<std::string> text = ReadFileText(path, kMaxSceneFileBytes, &error);
  if (!text) throw ContentError(path + ": cannot open the file: " + error);
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number no double holds
    // Rethrown as a ContentError so that the message names the file, which the parser does not
    // know.
    throw ContentError(path + ": not valid JSON: " + e.what());
  }
}

bool ParseHexColor(const std::string& text, Color& out) {
  // Seven characters mean three channels and nine mean four. With either length the loop below
  // takes whole pairs of digits and cannot run past the text or the array.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 1 and is overwritten only by a fourth pair: "#FF8000" gives 1, 0.502, 0 and
  // alpha 1.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = float(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::function<std::string(std::size_t, const nlohmann::json&)> DescribedByName(const std::string& what) {
  // The text is captured by copy because the returned function may outlive the argument.
  return [what](std::size_t i, const nlohmann::json& value) {
    std::string text = what + " entry " + std::to_string(i);
    if (value.is_object() && value.contains("name") && value["name"].is_string())
      text += " (" + value["name"].get<std::string>() + ")";
    return text;
  };
}

// value_ is a reference, so the JSON must outlive this entry, and also the entries that Object and
// Objects make from it.
JsonEntry::JsonEntry(const nlohmann::json& value, std::string file, std::string where)
    : value_(value), file_(std::move(file)), where_(std::move(where)) {}

void JsonEntry::Fail(const std::string& problem) const {
  throw ContentError(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + problem);
}

// Asking does not count as reading. An optional field that is found here must still be fetched by
// a getter, or RejectUnread reports it as unknown.
bool JsonEntry::Has(const std::string& key) const { return value_.is_object() && value_.contains(key); }

const nlohmann::json& JsonEntry::Field(const std::string& key, const char* what) const {
  if (!Has(key)) Fail(std::string("missing ") + what + " \"" + key + "\"");
  read_.insert(key);
  return value_.at(key);
}

int JsonEntry::Int(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  // The test is on how the number is stored, so 3.0 is refused although its value is whole.
  if (!v.is_number_integer()) Fail("field \"" + key + "\" must be an integer");
  return v.get<int>();
}

int JsonEntry::IntIn(const std::string& key, int min, int max) const {
  const int v = Int(key);
  if (v < min || v > max)
    Fail("field \"" + key + "\" is " + std::to_string(v) + ", must be " + std::to_string(min) + ".." +
         std::to_string(max));
  return v;
}

float JsonEntry::Float(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  if (!v.is_number() || !std::isfinite(v.get<double>())) Fail("field \"" + key + "\" must be a number");
  return v.get<float>();
}

float JsonEntry::Positive(const std::string& key) const {
  const float v = Float(key);
  if (!(v > 0)) Fail("field \"" + key + "\" must be above zero");
  return v;
}

bool JsonEntry::Bool(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  if (!v.is_boolean()) Fail("field \"" + key + "\" must be true or false");
  return v.get<bool>();
}

std::string JsonEntry::String(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  if (!v.is_string()) Fail("field \"" + key + "\" must be a string");
  return v.get<std::string>();
}

Color JsonEntry::ColorOf(const std::string& key) const {
  const nlohmann::json& v = Field(key, "colour");
  Color c;
  // The type test must come first: get on a value that is not a string would throw the library's
  // own error, without the file and entry.
  if (!v.is_string() || !ParseHexColor(v.get<std::string>(), c))
    Fail("colour \"" + key + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

Color JsonEntry::TintOf(const std::string& key) const {
  const nlohmann::json& v = Field(key, "tint");
  // ColorOf fetches the field a second time, which is harmless because read_ is a set.
  if (v.is_string()) return ColorOf(key);
  const auto channel = [](const nlohmann::json& c) {
    return c.is_number() && c.get<float>() >= 0 && c.get<float>() <= 2;
  };
  if (!v.is_array() || v.size() < 3 || v.size() > 4 || !std::all_of(v.begin(), v.end(), channel))
    Fail("tint \"" + key + "\" must be \"#RRGGBB[AA]\" or [r, g, b] or [r, g, b, a] with channels in 0..2");
  // Three channels mean an opaque tint, so alpha falls back to 1.
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

Vec2 JsonEntry::Pair(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail("field \"" + key + "\" must be a pair of numbers");
  return {v[0].get<float>(), v[1].get<float>()};
}

std::vector<std::string> JsonEntry::Strings(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  if (!v.is_array()) Fail("field \"" + key + "\" must be an array of strings");
  std::vector<std::string> out;
  for (const auto& item : v) {
    if (!item.is_string()) Fail("field \"" + key + "\" must be an array of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

JsonEntry JsonEntry::Object(const std::string& key) const {
  const nlohmann::json& v = Field(key, "field");
  // Places grow by nesting: key "waves" inside "entry 3" becomes "entry 3, waves", while at the
  // top level it is just "waves".
  JsonEntry entry(v, file_, where_.empty() ? key : where_ + ", " + key);
  if (!v.is_object()) Fail("field \"" + key + "\" must be an object");
  return entry;
}

// Covers this object's own keys only. An entry from Object or Objects has its own read_, so each
// nested entry needs its own call.
void JsonEntry::RejectUnread() const {
  if (!value_.is_object()) return;
  for (const auto& item : value_.items())
    if (!read_.contains(item.key())) Fail("unknown field \"" + item.key() + "\"");
}

}  // namespace vx::content

/*
 * Turns the comfort options into a JSON object and back, with kComfortOptions tying each name to
 * its flag in both directions. A file is accepted only as a whole: ParseOptions returns the first
 * problem as text, and ReadComfortOptions then logs it and falls back to the defaults.
 */
#include "platform/comfort.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/storage/files.h"

namespace vx {

namespace {

using Json = nlohmann::json;

// The file is one short line; a larger one is refused unread, as the other settings files are.
constexpr std::size_t kMaxComfortBytes = std::size_t{1} << 20;

// Why the file's text cannot be used, or empty; options gets what it holds.
std::string ParseOptions(const std::vector<std::uint8_t>& bytes, ComfortOptions& options) {
  // The last two arguments mean no callback and no exceptions, so malformed text comes back as a
  // discarded value.
  const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded()) return "it is not JSON";
  if (!root.is_object()) return "it is not an object of options";
  for (const auto& [key, value] : root.items()) {
    const ComfortOption* option = FindComfortOption(key);
    if (!option) return "\"" + key + "\" is not a comfort option";
    if (!value.is_boolean()) return "\"" + key + "\" is not true or false";
    // Flags set before a later bad entry stay set, so the caller must not use options once a
    // problem is returned. Options the file leaves out keep their default.
    options.*option->flag = value.get<bool>();
  }
  return {};
}

}  // namespace

const ComfortOption* FindComfortOption(const std::string& name) {
  for (const ComfortOption& option : kComfortOptions)
    if (name == option.name) return &option;
  return nullptr;
}

ComfortOptions ReadComfortOptions(FileStorage& files, Log& log) {
  if (!files.Exists(kComfortFileName)) return {};
  const std::string where = files.DataDirectory() + "/" + kComfortFileName;
  const std::optional<std::vector<std::uint8_t>> bytes = files.Read(kComfortFileName, kMaxComfortBytes);
  std::string problem = bytes ? std::string() : files.LastError();
  ComfortOptions options;
  if (bytes) problem = ParseOptions(*bytes, options);
  if (problem.empty()) return options;
  const std::optional<std::string> kept = KeepAside(files, kComfortFileName);
  log.Warning(where + " cannot be used (" + problem + "); the comfort options are off" +
              (kept ? ", the file is kept as " + *kept : ""));
  // Fresh defaults rather than options, which may be half filled by then.
  return {};
}

bool WriteComfortOptions(FileStorage& files, Log& log, const ComfortOptions& options) {
  Json root = Json::object();
  // Writes the options that are off as well, so the file lists each name.
  for (const ComfortOption& option : kComfortOptions) root[option.name] = options.*option.flag;
  const std::string text = root.dump() + "\n";
  if (files.WriteAtomic(kComfortFileName, std::vector<std::uint8_t>(text.begin(), text.end()))) return true;
  log.Error("the comfort options are not kept for the next run: " + files.LastError());
  return false;
}

}  // namespace vx

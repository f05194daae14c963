/*
 * Appends each accepted event to a text file as one JSON line, and turns two small JSON files into
 * an on/off switch and a set of remote settings. The switch is read during construction and gates
 * LogEvent together with the collection flag. FetchAndActivate has the settings parsed into a map
 * of its own and hands that over only when the whole file was usable. Files are read and written
 * inside the calls themselves; only the answers wait in pending_ until Poll runs.
 */
#include "platform/local_analytics.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/storage/files.h"

namespace vx {

namespace {

using Json = nlohmann::json;

// Both files are a few lines; a larger one is refused unread.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

// Local time without a zone offset. With a four-digit year the zero-padded fields take 23
// characters, which fit the buffer with the terminator.
std::string TimeText(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

Json ValueJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

// A setting's value as the provider keeps it: a text, a number or true/false written as text.
std::optional<std::string> SettingText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // A number keeps its JSON spelling: 3 gives "3", 0.5 gives "0.5". Null, arrays and objects end
  // in nullopt.
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

}  // namespace

// ReadSwitch runs while the members are being initialised and uses files_ and log_, so both must
// stay declared before keepEventLog_ in the class.
LocalAnalytics::LocalAnalytics(FileStorage& files, const DeviceInfo& device, Log& log)
    : files_(files), device_(device), log_(log), keepEventLog_(ReadSwitch()) {}

bool LocalAnalytics::ReadSwitch() {
  if (!files_.Exists(kSwitchName)) return true;
  const std::optional<std::vector<std::uint8_t>> bytes = files_.Read(kSwitchName, kMaxSettingsBytes);
  if (!bytes) {
    log_.Warning(files_.DataDirectory() + "/" + kSwitchName + " cannot be read (" + files_.LastError() +
                 "); the event log stays on");
    return true;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the warning below.
  const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  const auto keep = root.is_object() ? root.find("keepEventLog") : root.end();
  if (root.is_object() && keep != root.end() && keep->is_boolean()) return keep->get<bool>();
  log_.Warning(files_.DataDirectory() + "/" + kSwitchName +
               " cannot be used (no \"keepEventLog\": true or false); the event log stays on");
  return true;
}

void LocalAnalytics::KeepPlayerEventLog(bool keep) {
  // Set before the write, so the choice holds for this run even when the file cannot be written.
  keepEventLog_ = keep;
  const std::string text = Json{{"keepEventLog", keep}}.dump() + "\n";
  if (!files_.WriteAtomic(kSwitchName, std::vector<std::uint8_t>(text.begin(), text.end())))
    log_.Error("the event log switch is not kept for the next run: " + files_.LastError());
}

void LocalAnalytics::CheckDependencies(std::function<void(bool available)> callback) {
  pending_.Deliver(std::move(callback), true);
}

void LocalAnalytics::LogEvent(const std::string& name, AnalyticsParams params) {
  if (!collecting_ || !keepEventLog_) return;
  Json parameters = Json::object();
  for (const auto& [key, value] : params) parameters[key] = ValueJson(value);
  const Json line{{"time", TimeText(device_.LocalNow())}, {"event", name}, {"params", std::move(parameters)}};
  // Indent -1 keeps the object on one line, and newlines inside texts are escaped. Without the
  // replace handler, a text that is not valid UTF-8 would make dump throw.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  if (files_.Append(kEventLogName, std::vector<std::uint8_t>(text.begin(), text.end()))) return;
  // Once per run: a full disk would otherwise fill the log with the same line.
  if (!writeFailureLogged_) log_.Error("analytics events are not kept: " + files_.LastError());
  writeFailureLogged_ = true;
}

void LocalAnalytics::FetchAndActivate(std::function<void(bool fetched)> callback) {
  std::map<std::string, std::string> values;
  const bool fetched = ReadRemoteConfig(values);
  // After a failed read the values activated earlier stay in force; the callback still gets its
  // answer, false.
  if (fetched) values_.Activate(std::move(values));
  pending_.Deliver(std::move(callback), fetched);
}

bool LocalAnalytics::ReadRemoteConfig(std::map<std::string, std::string>& values) {
  if (!files_.Exists(kRemoteConfigName)) return false;
  const std::string where = files_.DataDirectory() + "/" + kRemoteConfigName;
  const std::optional<std::vector<std::uint8_t>> bytes = files_.Read(kRemoteConfigName, kMaxSettingsBytes);
  if (!bytes) {
    log_.Warning(where + " cannot be read (" + files_.LastError() + "); the remote settings keep their defaults");
    return false;
  }
  const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  std::string problem;
  if (root.is_discarded()) problem = "it is not JSON";
  else if (!root.is_object()) problem = "it is not an object of settings";
  // Stops at the first unusable setting. An empty object passes and counts as fetched.
  for (auto it = root.is_object() ? root.begin() : root.end(); problem.empty() && it != root.end(); ++it) {
    if (const std::optional<std::string> text = SettingText(*it)) values[it.key()] = *text;
    else problem = "the setting \"" + it.key() + "\" is not a number, a text or true/false";
  }
  if (problem.empty()) return true;
  log_.Warning(where + " cannot be used: " + problem + "; the remote settings keep their defaults");
  // Settings before the bad one are already in the map: {"a": 1, "b": null} stores a, then fails
  // on b. Clearing makes the file count whole or not at all.
  values.clear();
  return false;
}

}  // namespace vx

// Analytics events and remote configuration of one provider: a dependency check, the collection
// switch, events with typed parameters, registered defaults, fetch-and-activate and typed reads.
// Implemented by each backend (none: NoAnalytics). Relies on the standard library only. Answers
// reach their callbacks on the main thread from Poll(), never inside the call that asked.
// RemoteValues is the one place that says how a remote text reads as each type.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vx {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Asks whether the provider can run on this device; callback runs once, from a later Poll().
  virtual void CheckDependencies(std::function<void(bool available)> callback) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, AnalyticsParams params) = 0;
  // The values reads answer until a fetch activates others; texts, as the provider keeps them.
  virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
  // Fetches the remote values and activates them; fetched is false when nothing new came.
  virtual void FetchAndActivate(std::function<void(bool fetched)> callback) = 0;
  // Reads of the active value of key; a missing or unreadable value reads as false, 0 or "".
  virtual bool GetBool(const std::string& key) const = 0;
  virtual std::int64_t GetInt64(const std::string& key) const = 0;
  virtual double GetDouble(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  // Called once per frame on the main thread: delivers the answers that have arrived.
  virtual void Poll() {}

  // A record of the events kept on this device for the player to read, which the player may
  // switch off: its file name in the data folder; "" when the provider keeps none (then the
  // switch below reads false and does nothing).
  virtual std::string PlayerEventLog() const { return {}; }
  virtual bool PlayerEventLogKept() const { return false; }
  // The player's choice, remembered for later runs.
  virtual void KeepPlayerEventLog(bool keep) { (void)keep; }
};

// Registered defaults and activated remote values, read with the provider's conversions:
// "true"/"1"/"yes"/"on" (any case) are true; numbers are locale-free, surrounding blanks ignored;
// an integer read of a decimal text truncates it.
class RemoteValues {
 public:
  void SetDefaults(std::map<std::string, std::string> defaults) { defaults_ = std::move(defaults); }
  const std::map<std::string, std::string>& Defaults() const { return defaults_; }
  // Activated values win over defaults until the next Activate.
  void Activate(std::map<std::string, std::string> values) { active_ = std::move(values); }

  std::string GetString(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
  }
  bool GetBool(const std::string& key) const {
    std::string text(Trim(GetString(key)));
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text == "true" || text == "1" || text == "yes" || text == "on";
  }
  std::int64_t GetInt64(const std::string& key) const {
    const std::string text = GetString(key);
    const std::string_view view = Trim(text);
    std::int64_t value = 0;
    if (auto [end, err] = std::from_chars(view.data(), view.data() + view.size(), value);
        err == std::errc() && end == view.data() + view.size()) {
      return value;
    }
    const double real = ParseDouble(view);
    // 2^63 is exactly representable; anything at or past it does not fit.
    return std::isfinite(real) && std::fabs(real) < 9223372036854775808.0
               ? static_cast<std::int64_t>(real)
               : 0;
  }
  double GetDouble(const std::string& key) const {
    const std::string text = GetString(key);
    return ParseDouble(Trim(text));
  }

 private:
  static std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  }
  static double ParseDouble(std::string_view text) {
    double value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    return err == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value
                                                                                          : 0.0;
  }

  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
};

// A provider that keeps its remote values on the device: the registered defaults and the reads
// answer from RemoteValues; the provider activates what it fetched into values_.
class KeptRemoteValuesAnalytics : public AnalyticsService {
 public:
  void SetDefaults(std::map<std::string, std::string> defaults) override { values_.SetDefaults(std::move(defaults)); }
  bool GetBool(const std::string& key) const override { return values_.GetBool(key); }
  std::int64_t GetInt64(const std::string& key) const override { return values_.GetInt64(key); }
  double GetDouble(const std::string& key) const override { return values_.GetDouble(key); }
  std::string GetString(const std::string& key) const override { return values_.GetString(key); }

 protected:
  RemoteValues values_;
};

}  // namespace vx

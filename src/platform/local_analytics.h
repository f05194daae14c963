// LocalAnalytics: an analytics provider kept on this device, for platforms without an online one.
// While collection is on, each event becomes one JSON object on a line of "analytics.jsonl" in the
// data folder (local time, event name, parameters), a file the player may read and delete; with
// the event log switched off nothing is written; the player's switch is kept in
// "analytics-settings.json" beside it (no file: on). The remote settings are read from
// "remote-config.json" beside it when present: a missing file leaves the registered defaults, a
// malformed one too, with one log line naming the file and the problem. Answers reach their
// callbacks from Poll(). Relies on FileStorage, DeviceInfo (the clock) and a Log.
#pragma once

#include <map>
#include <string>

#include "platform/analytics.h"
#include "platform/pending_calls.h"

namespace vx {

class DeviceInfo;
class FileStorage;
class Log;

class LocalAnalytics final : public KeptRemoteValuesAnalytics {
 public:
  static constexpr const char* kEventLogName = "analytics.jsonl";
  static constexpr const char* kRemoteConfigName = "remote-config.json";
  static constexpr const char* kSwitchName = "analytics-settings.json";

  // files, device and log are not owned and must outlive the provider. The player's switch is
  // read at once; an unreadable switch file counts as on, with one log line naming it.
  LocalAnalytics(FileStorage& files, const DeviceInfo& device, Log& log);

  void CheckDependencies(std::function<void(bool available)> callback) override;
  void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void LogEvent(const std::string& name, AnalyticsParams params) override;
  void FetchAndActivate(std::function<void(bool fetched)> callback) override;
  void Poll() override { pending_.Run(); }

  // While the log is switched off, events are dropped even while collection is on.
  std::string PlayerEventLog() const override { return kEventLogName; }
  bool PlayerEventLogKept() const override { return keepEventLog_; }
  // Writes the switch file; a write that fails is logged and the choice holds for this run only.
  void KeepPlayerEventLog(bool keep) override;
  // Switches the log off for this run without changing the remembered choice (a program option).
  void SkipEventLogThisRun() { keepEventLog_ = false; }

 private:
  bool ReadSwitch();
  // The settings of the remote-configuration file; false, with the log line written, when there is
  // none or it cannot be used.
  bool ReadRemoteConfig(std::map<std::string, std::string>& values);

  FileStorage& files_;
  const DeviceInfo& device_;
  Log& log_;
  bool keepEventLog_ = true;
  bool collecting_ = false;
  bool writeFailureLogged_ = false;
  PendingCalls pending_;
};

}  // namespace vx

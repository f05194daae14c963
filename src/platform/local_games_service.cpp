/*
 * Keeps achievement percents and step counts in two maps that mirror one JSON file, and each saved
 * game in a file of its own. The constructor loads the maps; ReportProgress and Increment change
 * them and rewrite the whole file through Store, while Rows derives the screen's list from them on
 * request. Saved games are not cached: each open, read or write goes to storage within the call.
 * Answers are queued in pending_ and run from Poll, so a callback never runs inside the request
 * that caused it. Damaged files are moved aside before anything can write over them.
 */
#include "platform/local_games_service.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/files.h"
#include "platform/widgets/widget_builder.h"

namespace vx {

namespace {

using Json = nlohmann::json;

constexpr const char* kSavedGameSuffix = ".savedgame";
// Sizes past which a file is refused unread: the achievements are a few hundred bytes, a saved
// game holds one save record (at most 4 MiB) and its metadata line.
constexpr std::size_t kMaxAchievementsBytes = std::size_t{1} << 20;
// Leaves 1 MiB above the largest save record for the metadata line.
constexpr std::size_t kMaxSavedGameBytes = std::size_t{5} << 20;

std::string SavedGameFile(const std::string& name) { return name + kSavedGameSuffix; }

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Keeps a file that could not be read beside it so that the next write does not replace it. False
// when it could not be moved.
bool KeepDamaged(FileStorage& files, Log& log, const std::string& name) {
  if (const std::optional<std::string> copy = KeepAside(files, name)) {
    log.Warning("kept the damaged " + name + " as " + *copy);
    return true;
  }
  log.Error("could not keep a copy of the damaged " + name + ": " + files.LastError());
  return false;
}

// The type test must come first: get<double> throws on a value that is not a number.
bool IsPercent(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0 &&
         value.get<double>() <= 100;
}

// Fractions are refused, even 3.0. The upper bound lets Load take the value as an int without
// narrowing.
bool IsStepCount(const Json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= INT_MAX;
}

// A saved game's file: one line of JSON metadata, then the data block as it is.
std::vector<std::uint8_t> EncodeSavedGame(const SavedGameMeta& meta, const std::vector<std::uint8_t>& data) {
  // The file starts like {"description":"Cave","playedTime":120}, then a newline, then the raw
  // data. Dumping without indentation matters: a line break inside the header would end it early
  // for DecodeSavedGame.
  const Json header{{"description", meta.description}, {"playedTime", meta.playedTime}};
  std::vector<std::uint8_t> bytes = Bytes(header.dump(-1, ' ', false, Json::error_handler_t::replace));
  bytes.push_back('\n');
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

struct SavedGame {
  SavedGameMeta meta;
  std::vector<std::uint8_t> data;
};

// Nullopt when the metadata line is missing or wrong. JSON escapes newlines, so the first one ends it.
std::optional<SavedGame> DecodeSavedGame(const std::vector<std::uint8_t>& bytes) {
  // Only the first newline counts; later ones belong to the data, which may hold arbitrary bytes.
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t('\n'));
  if (end == bytes.end()) return std::nullopt;
  const Json meta = Json::parse(bytes.begin(), end, nullptr, false);
  // Each key is checked with contains before it is indexed, because operator[] on a const object
  // requires the key to exist.
  if (!meta.is_object() || !meta.contains("description") || !meta["description"].is_string() ||
      !meta.contains("playedTime") || !meta["playedTime"].is_number_integer())
    return std::nullopt;
  // When the newline is the last byte, the data is empty and the saved game is still valid.
  return SavedGame{{meta["description"].get<std::string>(), meta["playedTime"].get<std::int64_t>()},
                   {end + 1, bytes.end()}};
}

}  // namespace

LocalGamesService::LocalGamesService(FileStorage& files, Log& log) : files_(files), log_(log) { Load(); }

void LocalGamesService::SignIn(Done callback) {
  // The state changes when the queued call runs, not when SignIn returns, and before the callback,
  // which therefore already sees IsSignedIn() as true.
  pending_.Add([this, callback = std::move(callback)] {
    signedIn_ = true;
    if (callback) callback(true);
  });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, Done callback) {
  // NaN has to be stopped here: it would pass through the clamp and the comparison below, be
  // written as null, and make the next Load reject the whole file.
  if (id.empty() || std::isnan(percent)) {
    log_.Warning("achievement report refused: id \"" + id + "\", percent " + std::to_string(percent));
    pending_.Deliver(std::move(callback), false);
    return;
  }
  // Out-of-range reports are accepted at the nearest bound: -5 becomes 0 and 130 becomes 100.
  percent = std::clamp(percent, 0.0, 100.0);
  const auto it = progress_.find(id);
  // With 60 stored, a report of 40 or of 60 again is answered true without touching the file.
  if (it != progress_.end() && it->second >= percent) {
    pending_.Deliver(std::move(callback), true);  // progress is never lowered
    return;
  }
  progress_[id] = percent;
  Store();
  pending_.Deliver(std::move(callback), true);
}

void LocalGamesService::Increment(const std::string& id, int steps, Done callback) {
  if (id.empty() || steps <= 0) {
    log_.Warning("achievement increment refused: id \"" + id + "\", steps " + std::to_string(steps));
    pending_.Deliver(std::move(callback), false);
    return;
  }
  // An id seen for the first time starts at 0.
  int& count = steps_[id];
  // Saturates instead of overflowing: INT_MAX - 2 plus 5 steps stays at INT_MAX. The subtraction
  // itself cannot overflow because steps is positive here.
  count = count > INT_MAX - steps ? INT_MAX : count + steps;
  Store();
  pending_.Deliver(std::move(callback), true);
}

// The log line goes by the stored maps alone: an achievement completed by steps appears there with
// its count, not among the unlocked ones, since step goals are known only to the descriptions.
void LocalGamesService::ShowAchievements() {
  std::string unlocked;
  for (const auto& [id, percent] : progress_)
    if (percent >= 100) unlocked += (unlocked.empty() ? "" : ", ") + id;
  std::string steps;
  for (const auto& [id, count] : steps_) steps += (steps.empty() ? "" : ", ") + id + " " + std::to_string(count);
  log_.Info("achievements unlocked: " + (unlocked.empty() ? std::string("none") : unlocked) +
            "; steps: " + (steps.empty() ? std::string("none") : steps));
  if (screen_.Attached()) screen_.Show(texts_.title, Rows());
}

std::vector<AchievementRow> LocalGamesService::Rows() const {
  std::vector<AchievementRow> rows;
  std::set<std::string> listed;
  for (const Description& description : descriptions_) {
    rows.push_back(RowOf(description));
    listed.insert(description.id);
  }
  // A set, so that an id with both a percent and steps gets one row; these rows follow the
  // described ones in id order.
  std::set<std::string> others;
  for (const auto& [id, percent] : progress_) others.insert(id);
  for (const auto& [id, count] : steps_) others.insert(id);
  // A row made from an id alone has no step goal, so RowOf judges it by its percent.
  for (const std::string& id : others)
    if (!listed.contains(id)) rows.push_back(RowOf({.id = id, .title = id}));
  return rows;
}

AchievementRow LocalGamesService::RowOf(const Description& description) const {
  // Looked up with find, so that showing the screen adds no entries to the maps that Store writes.
  const auto percent = progress_.find(description.id);
  const auto count = steps_.find(description.id);
  const double done = percent == progress_.end() ? 0 : percent->second;
  const int steps = count == steps_.end() ? 0 : count->second;
  AchievementRow row{.title = description.title, .description = description.description};
  // Either source unlocks: a percent of 100 or enough steps. Testing this first keeps the fraction
  // below under 1: with a goal of 10, 4 steps give 0.4 and "4 / 10", while 12 steps end here with
  // a full bar.
  if (done >= 100 || (description.steps > 0 && steps >= description.steps)) {
    row.state = AchievementRow::State::Unlocked;
    row.progress = 1;
    row.stateText = texts_.unlocked;
  } else if (description.steps > 0) {
    row.state = steps > 0 ? AchievementRow::State::InProgress : AchievementRow::State::Locked;
    row.progress = float(steps) / float(description.steps);
    row.stateText = ui::WithValues(texts_.steps, {std::to_string(steps), std::to_string(description.steps)});
  } else {  // a one-shot reported in part shows its share on the bar
    // A percent of 40 fills 0.4 of the bar while the text still says locked.
    row.progress = float(done / 100);
    row.stateText = texts_.locked;
  }
  return row;
}

void LocalGamesService::OpenSavedGame(const std::string& name,
                                      std::function<void(bool ok, SavedGameMeta meta)> callback) {
  const std::string file = SavedGameFile(name);
  // The name becomes part of a file name, so it is checked before storage is touched.
  if (!IsPlainFileName(name)) {
    log_.Warning("refused the saved game name \"" + name + "\": only a plain file name is allowed");
    pending_.Deliver(std::move(callback), false, SavedGameMeta{});
    return;
  }
  if (!files_.Exists(file)) {  // opens empty; the file comes with the first write
    pending_.Deliver(std::move(callback), true, SavedGameMeta{});
    return;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = files_.Read(file, kMaxSavedGameBytes);
  // A file that cannot be read may still be intact, so it stays in place and the open fails.
  if (!bytes) {
    log_.Error("cannot read the saved game " + file + ": " + files_.LastError());
    pending_.Deliver(std::move(callback), false, SavedGameMeta{});
    return;
  }
  std::optional<SavedGame> saved = DecodeSavedGame(*bytes);
  if (!saved) {
    log_.Error("the saved game " + file + " is damaged; it opens empty");
    // Without a kept copy the next write would replace the only one, so the open fails instead.
    const bool kept = KeepDamaged(files_, log_, file);
    pending_.Deliver(std::move(callback), kept, SavedGameMeta{});
    return;
  }
  pending_.Deliver(std::move(callback), true, std::move(saved->meta));
}

void LocalGamesService::ReadSavedGame(const std::string& name,
                                      std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) {
  // No session to open on this device: reading a saved game reads its file, when there is one.
  const std::string file = SavedGameFile(name);
  if (!IsPlainFileName(name)) {
    pending_.Deliver(std::move(callback), false, std::vector<std::uint8_t>{});
    return;
  }
  if (!files_.Exists(file)) {
    pending_.Deliver(std::move(callback), true, std::vector<std::uint8_t>{});
    return;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = files_.Read(file, kMaxSavedGameBytes);
  // Both failures end in the branch below, and bytes tells them apart for the log. A damaged file
  // is not moved aside here; OpenSavedGame does that.
  std::optional<SavedGame> saved = bytes ? DecodeSavedGame(*bytes) : std::nullopt;
  if (!saved) {
    log_.Error("cannot read the saved game " + file + (bytes ? ": damaged" : ": " + files_.LastError()));
    pending_.Deliver(std::move(callback), false, std::vector<std::uint8_t>{});
    return;
  }
  pending_.Deliver(std::move(callback), true, std::move(saved->data));
}

void LocalGamesService::WriteSavedGame(const std::string& name, std::vector<std::uint8_t> data, SavedGameMeta meta,
                                       Done callback) {
  const std::string file = SavedGameFile(name);
  // A refused name short-circuits, so nothing is written. The write is finished when this call
  // returns and only the answer waits, so a read requested right after it finds the new data.
  const bool ok = IsPlainFileName(name) && files_.WriteAtomic(file, EncodeSavedGame(meta, data));
  if (!ok) log_.Error("cannot write the saved game \"" + name + "\": " + files_.LastError());
  pending_.Deliver(std::move(callback), ok);
}

// Fills the maps completely or leaves them empty; a missing file is a normal first start and logs
// nothing.
void LocalGamesService::Load() {
  if (!files_.Exists(kFileName)) return;
  const std::optional<std::vector<std::uint8_t>> bytes = files_.Read(kFileName, kMaxAchievementsBytes);
  if (!bytes) {
    log_.Error(std::string("cannot read ") + kFileName + ": " + files_.LastError() + "; achievements start empty");
    KeepDamaged(files_, log_, kFileName);  // the next store must not replace it
    return;
  }
  const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  std::map<std::string, double> progress;
  std::map<std::string, int> steps;
  bool good = root.is_object() && root.contains("progress") && root["progress"].is_object() &&
              root.contains("steps") && root["steps"].is_object();
  // Entries go into local maps, and good never turns true again once an entry fails. One percent
  // of 120 therefore rejects the whole file rather than loading part of it.
  if (good) {
    for (const auto& [id, value] : root["progress"].items()) {
      good = good && !id.empty() && IsPercent(value);
      if (good) progress[id] = value.get<double>();
    }
    for (const auto& [id, value] : root["steps"].items()) {
      good = good && !id.empty() && IsStepCount(value);
      if (good) steps[id] = value.get<int>();
    }
  }
  if (!good) {
    log_.Error(std::string(kFileName) + " is damaged; achievements start empty");
    // Store rewrites the file at the next change, so the damaged one has to be out of the way by
    // then.
    KeepDamaged(files_, log_, kFileName);
    return;
  }
  progress_ = std::move(progress);
  steps_ = std::move(steps);
}

// Writes both maps in full each time. The replace handler keeps an id that is not valid UTF-8 from
// making dump throw.
void LocalGamesService::Store() {
  const Json root{{"progress", progress_}, {"steps", steps_}};
  if (!files_.WriteAtomic(kFileName, Bytes(root.dump(2, ' ', false, Json::error_handler_t::replace))))
    log_.Error(std::string("cannot store the achievements: ") + files_.LastError());
}

}  // namespace vx

/*
 * Plays the outside services for tests: calls are written down in memory at once, while later
 * answers are queued as closures that the service's Poll runs. Many closures read the object's
 * settings only when they run, so a setting changed between the call and the Poll still counts.
 * They capture this, so the object has to stay in place while answers wait. Storage answers
 * directly, without a queue. The audio part logs its calls and passes them to a real mixer, whose
 * position follows the time given to Advance.
 */
#include "backends/headless/fake_services.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace vx {

// --- FakeDevice ----------------------------------------------------------------------------------

bool FakeDevice::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  return openUrlWorks_;
}

void FakeDevice::AdvanceClock(double seconds) {
  using namespace std::chrono;
  // The local fields are counted as if they had no time zone, so each day has 24 hours and no
  // daylight-saving jump occurs.
  const sys_days date = year_month_day{year{now_.year}, month{static_cast<unsigned>(now_.month)},
                                       day{static_cast<unsigned>(now_.day)}};
  // The step is rounded to the nearest millisecond on each call, so 0.0004 s moves nothing.
  const sys_time<milliseconds> then =
      date + hours{now_.hour} + minutes{now_.minute} + std::chrono::seconds{now_.second} +
      milliseconds{now_.millisecond} + round<milliseconds>(duration<double>{seconds});
  // floor goes towards the past even before 1970, which keeps the time of day from going negative.
  // From 2024-01-01 12:00:00.000, a step of -43200.5 s gives 2023-12-31 23:59:59.500.
  const sys_days newDate = floor<days>(then);
  const year_month_day ymd{newDate};
  const hh_mm_ss time{then - newDate};
  now_ = LocalDateTime{int(ymd.year()),
                       int(unsigned(ymd.month())),
                       int(unsigned(ymd.day())),
                       int(time.hours().count()),
                       int(time.minutes().count()),
                       int(time.seconds().count()),
                       int(time.subseconds().count())};
}

// --- FakeHttp ------------------------------------------------------------------------------------

HttpResponse FakeHttp::Reply(long status, std::string body) {
  // Status 204 gives ok with an empty error, 404 gives "HTTP 404"; the body is kept either way.
  const bool ok = status >= 200 && status < 300;
  return HttpResponse{.ok = ok,
                      .error = ok ? std::string() : "HTTP " + std::to_string(status),
                      .status = status,
                      .body = std::move(body)};
}

void FakeHttp::SetResponse(const std::string& url, HttpResponse response) {
  // Replaces an earlier answer for the same URL. The table is read in Poll, so an answer set after
  // Get still reaches a waiting request.
  responses_[url] = std::move(response);
}

void FakeHttp::Get(const std::string& url, Callback callback) {
  requests_.push_back(url);
  waiting_.emplace_back(url, std::move(callback));
}

void FakeHttp::Poll() {
  // Held requests keep their order and are answered by the first Poll after the hold ends.
  if (held_) return;
  // Requests made by the callbacks below wait for the next Poll.
  auto answering = std::move(waiting_);
  // A moved-from vector is only promised to be valid, so it is emptied explicitly before a
  // callback can append to it.
  waiting_.clear();
  for (auto& [url, callback] : answering) {
    if (!callback) continue;
    // Looked up for each request in turn, so a callback that calls SetResponse can change later
    // answers of this same Poll. Entries stay in the table and serve repeated requests.
    const auto it = responses_.find(url);
    callback(
        it != responses_.end()
            ? it->second
            : HttpResponse{
                  .ok = false, .error = "could not connect to " + url, .status = 0, .body = {}});
  }
}

// --- FakeAds -------------------------------------------------------------------------------------

namespace {

// These words end up in the recorded init line, so changing one changes what SetUpCalls returns.
// The "?" is reached only by a value outside the listed units.
const char* UnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::RewardedVideo:
      return "rewardedVideo";
    case AdUnit::Interstitial:
      return "interstitial";
    case AdUnit::Offerwall:
      return "offerwall";
    case AdUnit::Banner:
      return "banner";
  }
  return "?";
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

}  // namespace

// All set-up calls share one list, which keeps the order between different kinds visible, such as
// consent before init.
void FakeAds::SetNetworkStateTracking(bool track) { setUpCalls_.push_back("track network " + BoolText(track)); }

void FakeAds::SetUserAge(int years) { setUpCalls_.push_back("age " + std::to_string(years)); }

void FakeAds::SetConsent(bool personalised) { setUpCalls_.push_back("consent " + BoolText(personalised)); }

void FakeAds::SetMetaData(const std::string& key, const std::string& value) {
  // The map keeps the last value per key, while the call list keeps each call, repeats included.
  metaData_[key] = value;
  setUpCalls_.push_back("meta " + key + "=" + value);
}

void FakeAds::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  // Counted before ReportReadiness, because IsRewardedReady needs a count above 0. A
  // SetReady(true) made before Init is therefore announced from here.
  ++initCount_;
  std::string call = "init " + appKey;
  for (const AdUnit unit : units) call += std::string(" ") + UnitName(unit);
  setUpCalls_.push_back(call);
  ReportReadiness();
}

void FakeAds::LoadInterstitial() { setUpCalls_.push_back("load interstitial"); }

void FakeAds::SetReady(bool ready) {
  ready_ = ready;
  ReportReadiness();
}

// Queues an event only when readiness differs from the last one queued. SetReady(true) then
// SetReady(false) before a Poll gives two events, since each closure holds its own value.
void FakeAds::ReportReadiness() {
  if (IsRewardedReady() == reportedReady_) return;
  reportedReady_ = IsRewardedReady();
  // The listener is looked up at delivery, as a real service's callback would find it.
  pending_.Add([this, ready = reportedReady_] {
    if (events_.onAvailability) events_.onAvailability(AdEvent::RewardedVideoAvailabilityChanged, ready);
  });
}

void FakeAds::ShowRewarded(const std::string& placement) {
  shown_.push_back(placement);
  // The chosen outcome is used up even when no advert is ready, so it cannot carry over to a later
  // call.
  const AdOutcome outcome = nextOutcome_;
  nextOutcome_ = AdOutcome::Complete;
  if (!IsRewardedReady() || outcome == AdOutcome::Fail) {
    // Missing readiness wins over a chosen Fail: error 0 when nothing is ready, error 1 when a
    // ready advert was told to fail.
    const AdError error = IsRewardedReady() ? AdError{1, "advert failed to show"} : AdError{0, "no advert ready"};
    pending_.Add([this, error] {
      if (events_.onFailed) events_.onFailed(AdEvent::RewardedVideoShowFailed, error);
    });
    return;
  }
  // The outcome is captured by value because nextOutcome_ is already reset. The reward comes
  // between opened and closed, and CloseEarly leaves it out. Showing does not change readiness.
  pending_.Add([this, placement, outcome] {
    if (events_.onNotice) events_.onNotice(AdEvent::RewardedVideoOpened, placement);
    if (outcome == AdOutcome::Complete && events_.onRewarded) events_.onRewarded(AdReward{placement, "Reward", 1});
    if (events_.onNotice) events_.onNotice(AdEvent::RewardedVideoClosed, placement);
  });
}

void FakeAds::Emit(std::function<void(const AdsEvents& listener)> raise) {
  // raise is called without a check, so it must not be empty.
  pending_.Add([this, raise = std::move(raise)] { raise(events_); });
}

// --- RecordingAnalytics --------------------------------------------------------------------------

namespace {

std::string ValueText(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  std::ostringstream real;
  real << std::get<double>(value);
  return real.str();
}

}  // namespace

std::string AnalyticsEvent::Text() const {
  std::string text = name;
  for (const auto& [key, value] : params) text += " " + key + "=" + ValueText(value);
  return text;
}

void RecordingAnalytics::CheckDependencies(std::function<void(bool available)> callback) {
  // Answered as things stand when the answer arrives, as a real check would.
  pending_.Add([this, callback = std::move(callback)] {
    if (callback) callback(dependenciesAvailable_);
  });
}

void RecordingAnalytics::LogEvent(const std::string& name, AnalyticsParams params) {
  // Thrown straight to the caller, not through Poll, and before anything is recorded.
  if (throwOnLogEvent_) throw std::runtime_error("the analytics service refused the event " + name);
  events_.Add(AnalyticsEvent{name, std::move(params)});
}

void RecordingAnalytics::FetchAndActivate(std::function<void(bool fetched)> callback) {
  // The remote side is read when the answer arrives, as a real fetch would.
  pending_.Add([this, callback = std::move(callback)] {
    // Activated before the callback runs, so the callback can already read the fetched values. A
    // failed fetch skips this step and still answers, with false.
    if (fetchWorks_) values_.Activate(remote_);
    if (callback) callback(fetchWorks_);
  });
}

// --- FakeGamesService ----------------------------------------------------------------------------

void FakeGamesService::SignIn(Done callback) {
  pending_.Add([this, callback = std::move(callback)] {
    // The state changes only when Poll delivers the answer; until then IsSignedIn gives the old
    // value. A failed attempt also signs out a player who was signed in.
    signedIn_ = signInWorks_;
    if (callback) callback(signedIn_);
  });
}

void FakeGamesService::ReportProgress(const std::string& id, double percent, Done callback) {
  if (throwOnReport_) throw std::runtime_error("games service refused the report of " + id);
  // Recorded whether or not the player is signed in; only the answer tells the two apart.
  reports_.push_back(AchievementReport{id, percent});
  pending_.Deliver(std::move(callback), signedIn_);
}

void FakeGamesService::Increment(const std::string& id, int steps, Done callback) {
  if (throwOnReport_) throw std::runtime_error("games service refused the increment of " + id);
  // Each call is kept as its own entry; steps for the same id are not added up.
  increments_.push_back(AchievementIncrement{id, steps});
  pending_.Deliver(std::move(callback), signedIn_);
}

bool FakeGamesService::IsOpen(const std::string& name) const {
  // Nothing takes a name out of opened_, so a saved game stays open after a write or a failed
  // sign-in.
  return std::find(opened_.begin(), opened_.end(), name) != opened_.end();
}

void FakeGamesService::OpenSavedGame(const std::string& name,
                                     std::function<void(bool ok, SavedGameMeta meta)> callback) {
  if (throwOnSavedGames_) throw std::runtime_error("games service refused to open " + name);
  if (!signedIn_) {
    pending_.Deliver(std::move(callback), false, SavedGameMeta{});
    return;
  }
  // The check keeps a reopened name from being listed twice. The lookup with [] below is what
  // creates the empty saved game for a new name.
  if (!IsOpen(name)) opened_.push_back(name);
  pending_.Deliver(std::move(callback), true, saved_[name].meta);
}

void FakeGamesService::ReadSavedGame(
    const std::string& name,
    std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) {
  // An unopened name answers false with no data, even if a saved game exists. The
  // throwOnSavedGames_ setting has no effect on reads.
  if (!IsOpen(name)) {
    pending_.Deliver(std::move(callback), false, std::vector<std::uint8_t>{});
    return;
  }
  pending_.Deliver(std::move(callback), true, saved_[name].data);
}

void FakeGamesService::WriteSavedGame(const std::string& name, std::vector<std::uint8_t> data,
                                      SavedGameMeta meta, Done callback) {
  if (throwOnSavedGames_) throw std::runtime_error("games service refused to write " + name);
  const bool ok = IsOpen(name);
  // The new content replaces data and meta together at once, so SavedGame shows it before Poll
  // delivers the answer. For an unopened name nothing is stored.
  if (ok) saved_[name] = FakeSavedGame{std::move(meta), std::move(data)};
  pending_.Deliver(std::move(callback), ok);
}

std::optional<FakeSavedGame> FakeGamesService::SavedGame(const std::string& name) const {
  // find rather than [], so asking never creates an entry; the caller gets a copy.
  const auto it = saved_.find(name);
  if (it == saved_.end()) return std::nullopt;
  return it->second;
}

// --- RecordingNotifications ----------------------------------------------------------------------

void RecordingNotifications::RegisterChannel(const std::string& id, const std::string& name,
                                             const std::string& description) {
  // Registering an id twice leaves two entries, so repeats can be seen.
  channels_.push_back(NotificationChannel{id, name, description});
}

void RecordingNotifications::Schedule(const Notification& notification) {
  pending_.push_back(notification);
  scheduled_.push_back(notification);
}

void RecordingNotifications::CancelAll() {
  pending_.clear();
  // Counts calls, including those that found nothing pending.
  ++cancelCount_;
}

// --- FakeReview ----------------------------------------------------------------------------------

void FakeReview::RequestReview(Done callback) {
  // Counted at the call, whatever the answer will be.
  ++requests_;
  pending_.Add([this, callback = std::move(callback)] {
    // A failed request also drops a flow left by an earlier success.
    flowReady_ = requestWorks_;
    if (callback) callback(requestWorks_);
  });
}

void FakeReview::LaunchReview(Done callback) {
  pending_.Add([this, callback = std::move(callback)] {
    // The flow is checked at delivery and spent even when the launch fails. After one request, a
    // second launch answers false.
    const bool ok = launchWorks_ && flowReady_;
    flowReady_ = false;
    if (ok) ++promptsShown_;
    if (callback) callback(ok);
  });
}

// --- MemoryStorage -------------------------------------------------------------------------------

bool MemoryStorage::CheckName(const std::string& name) const {
  if (IsPlainFileName(name)) return true;
  // lastError_ is mutable so that const reads can explain a refusal. Success does not clear it, so
  // the text matters only right after a failure.
  lastError_ = "refused file name \"" + name + "\": only a plain name is allowed";
  return false;
}

bool MemoryStorage::Exists(const std::string& name) const {
  // Both a refused and an absent name give false, but only the refused one sets lastError_.
  return CheckName(name) && files_.contains(name);
}

std::optional<std::vector<std::uint8_t>> MemoryStorage::ReadUpTo(const std::string& name, std::size_t maxBytes) const {
  if (!CheckName(name)) return std::nullopt;
  const auto it = files_.find(name);
  if (it == files_.end()) {
    lastError_ = "no file " + name;
    return std::nullopt;
  }
  // The limit is inclusive: with maxBytes 10, a file of 10 bytes is returned and one of 11 is
  // refused whole, never cut. An empty file gives an empty vector, not nullopt.
  if (it->second.size() > maxBytes) {
    lastError_ = DataDirectory() + "/" + name + " is " + std::to_string(it->second.size()) + " bytes, more than the " +
                 std::to_string(maxBytes) + " it may have; it is not read";
    return std::nullopt;
  }
  return it->second;
}

bool MemoryStorage::WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!CheckName(name)) return false;
  if (failWrites_) {
    lastError_ = "cannot write " + name + ": writes are set to fail";
    return false;
  }
  // Reached only after both checks, so a refused write leaves content and count as they were.
  files_[name].assign(bytes.begin(), bytes.end());
  ++writeCounts_[name];
  return true;
}

bool MemoryStorage::Append(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (!CheckName(name)) return false;
  if (failWrites_) {
    lastError_ = "cannot write " + name + ": writes are set to fail";
    return false;
  }
  // Creates the file when there is none. writeCounts_ is not touched, so WriteCount covers
  // WriteAtomic alone.
  std::vector<std::uint8_t>& file = files_[name];
  file.insert(file.end(), bytes.begin(), bytes.end());
  return true;
}

bool MemoryStorage::Rename(const std::string& from, const std::string& to) {
  if (!CheckName(from) || !CheckName(to)) return false;
  const auto it = files_.find(from);
  // An existing target is never overwritten, which also refuses renaming a file to its own name.
  if (it == files_.end() || files_.contains(to)) {
    lastError_ = "cannot rename " + from + " to " + to + (it == files_.end() ? ": no such file" : ": the name is taken");
    return false;
  }
  // Inserting into a std::map keeps iterators valid, so it still points at the old entry here. The
  // write count stays with the old name.
  files_[to] = std::move(it->second);
  files_.erase(from);
  return true;
}

int MemoryStorage::WriteCount(const std::string& name) const {
  const auto it = writeCounts_.find(name);
  return it == writeCounts_.end() ? 0 : it->second;
}

bool MemoryStorage::Remove(const std::string& name) {
  if (!CheckName(name)) return false;
  // Removing an absent file succeeds too, and the name's write count is kept.
  files_.erase(name);
  return true;
}

// --- FakeAudio -----------------------------------------------------------------------------------

namespace {

// std::clamp would let NaN through, so it becomes 0 first; 1.5 gives 1 and -0.2 gives 0. Only the
// log uses this value: the mixer is handed the volume as it came.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

ClipId FakeAudio::AddClip(PcmClip clip) {
  // The mixer goes first here because the logged entry needs the id it returns.
  const ClipId id = mixer_.AddClip(std::move(clip));
  calls_.Add(AudioCall{.kind = AudioCallKind::AddClip, .clip = id});
  return id;
}

ChannelId FakeAudio::CreateChannel() {
  const ChannelId id = mixer_.CreateChannel();
  calls_.Add(AudioCall{.kind = AudioCallKind::CreateChannel, .channel = id});
  return id;
}

void FakeAudio::SetClip(ChannelId ch, ClipId clip) {
  calls_.Add(AudioCall{.kind = AudioCallKind::SetClip, .channel = ch, .clip = clip});
  mixer_.SetClip(ch, clip);
}

void FakeAudio::Play(ChannelId ch) {
  const AudioMixer::ChannelState* channel = mixer_.Channel(ch);
  // Logs the clip the channel holds at this moment, or -1 for an unknown channel.
  calls_.Add(AudioCall{.kind = AudioCallKind::Play, .channel = ch, .clip = channel ? channel->clip : -1});
  mixer_.Play(ch);
}

void FakeAudio::PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) {
  calls_.Add(AudioCall{
      .kind = AudioCallKind::PlayOneShot, .channel = ch, .clip = clip, .volume = ClampVolume(volume), .pitch = pitch});
  // A name is noted only when both channel and clip are known, while the call log above also keeps
  // calls with unknown ids.
  if (mixer_.Channel(ch) != nullptr) {
    if (const PcmClip* played = mixer_.Clip(clip)) oneShots_.Add(played->name);
  }
  mixer_.PlayOneShot(ch, clip, volume, pitch);
}

void FakeAudio::Stop(ChannelId ch) {
  // IsPlaying has to be read before the mixer stops the channel, or the flag would not tell what
  // was cut off.
  calls_.Add(AudioCall{.kind = AudioCallKind::Stop, .channel = ch, .flag = mixer_.IsPlaying(ch)});
  mixer_.Stop(ch);
}

void FakeAudio::SetVolume(ChannelId ch, float volume) {
  calls_.Add(AudioCall{.kind = AudioCallKind::SetVolume, .channel = ch, .volume = ClampVolume(volume)});
  mixer_.SetVolume(ch, volume);
}

float FakeAudio::GetVolume(ChannelId ch) const { return mixer_.GetVolume(ch); }

void FakeAudio::SetLoop(ChannelId ch, bool loop) {
  calls_.Add(AudioCall{.kind = AudioCallKind::SetLoop, .channel = ch, .flag = loop});
  mixer_.SetLoop(ch, loop);
}

void FakeAudio::SetMute(ChannelId ch, bool mute) {
  calls_.Add(AudioCall{.kind = AudioCallKind::SetMute, .channel = ch, .flag = mute});
  mixer_.SetMute(ch, mute);
}

bool FakeAudio::IsPlaying(ChannelId ch) const { return mixer_.IsPlaying(ch); }

void FakeAudio::Advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  // Frames follow the summed time, so steps that are not whole frames lose nothing.
  seconds_ += seconds;
  // At 48000 frames a second, three steps of 1/144 s give 333, 334 and 333 frames, 1000 in all. A
  // step too short for a frame stays in seconds_ and counts later.
  const auto frames = std::int64_t(std::llround(seconds_ * kAudioSampleRate)) - mixer_.Frames();
  if (frames <= 0) return;
  if (!recording_) {
    // Nobody hears this output: the voices move on exactly as mixed, and the limiter only
    // recovers (its attack is instant, so a recording started later still never clips).
    mixer_.Advance(frames);
    return;
  }
  // New output goes behind what is kept: 800 stereo frames add 1600 samples. The write position is
  // an offset because resize may move the buffer.
  const std::size_t at = recorded_.size();
  recorded_.resize(at + std::size_t(frames) * AudioMixer::kOutputChannels);
  mixer_.Mix(recorded_.data() + at, int(frames));
}

void FakeAudio::StartRecording() {
  recorded_.clear();
  recording_ = true;
}

std::vector<std::int16_t> FakeAudio::TakeRecording() {
  recording_ = false;
  // The buffer is moved out and left empty, so RecordedFrames is 0 afterwards.
  return std::exchange(recorded_, {});
}

std::vector<std::string> FakeAudio::TakeOneShots() {
  // The names are read before the mark moves up to the ring's total, since afterwards none would
  // count as new.
  std::vector<std::string> taken = OneShots();
  oneShotsTaken_ = oneShots_.Total();
  return taken;
}

}  // namespace vx

// The headless backend's stand-ins for the outside world: a device with a settable language,
// clock, clipboard and page controls, HTTP with scripted answers, adverts, analytics, games
// service, notifications, review, files in memory and an audio device that mixes for no sound
// card. Each records what the game asked of it so that tests can assert on it, and each can be
// told how to answer.
// Deterministic: no threads, no real time, no file system. Answers that the real services give
// later are queued and delivered from Poll(), as the interfaces promise.
// Relies on the platform layer only; never reaches the network, disk or a sound device.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/record_ring.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/audio/audio_mixer.h"
#include "platform/device.h"
#include "platform/games_service.h"
#include "platform/http.h"
#include "platform/notifications.h"
#include "platform/pending_calls.h"
#include "platform/review.h"
#include "platform/storage/files.h"

namespace vx {

// Starts in English with no number locale (the invariant conventions), online, at
// 2024-01-01 12:00:00.000 local time.
class FakeDevice final : public DeviceInfo {
 public:
  std::string SystemLanguage() const override { return language_; }
  std::string NumberLocale() const override { return numberLocale_; }
  bool InternetReachable() const override { return reachable_; }
  LocalDateTime LocalNow() const override { return now_; }
  // Records url; answers what SetOpenUrlWorks said (true at first).
  bool OpenUrl(const std::string& url) override;
  // A clipboard of its own: it keeps what the game or a test copies and pastes it back.
  bool SetClipboardText(const std::string& text) override {
    clipboard_ = text;
    return true;
  }
  std::string ClipboardText() const override { return clipboard_; }
  // As a browser that said no: nothing is copied, and a read is refused.
  void CopyText(const std::string& text, std::function<void(bool copied)> done) override {
    done(!clipboardRefused_ && SetClipboardText(text));
  }
  void PasteText(std::function<void(const ClipboardRead&)> done) const override {
    done(clipboardRefused_ ? ClipboardRead{true, {}} : ClipboardRead{false, clipboard_});
  }
  // Page controls, kept for the test to read and use, where a test offers them (a browser page).
  bool ShowPageControls(const PageControls& controls) override {
    if (pageControlsOffered_) pageControls_ = controls;
    return pageControlsOffered_;
  }
  void HidePageControls() override { pageControls_.reset(); }

  void SetClipboardRefused(bool refused) { clipboardRefused_ = refused; }
  void SetPageControlsOffered(bool offered) { pageControlsOffered_ = offered; }
  // The controls shown now; nullopt when none are.
  const std::optional<PageControls>& ShownPageControls() const { return pageControls_; }

  void SetLanguage(std::string language) { language_ = std::move(language); }
  void SetNumberLocale(std::string locale) { numberLocale_ = std::move(locale); }
  void SetInternetReachable(bool reachable) { reachable_ = reachable; }
  void SetNow(LocalDateTime now) { now_ = now; }
  // Moves the wall clock by seconds (negative goes back), to the millisecond, across dates.
  void AdvanceClock(double seconds);
  void SetOpenUrlWorks(bool works) { openUrlWorks_ = works; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 private:
  std::string language_ = "English";
  std::string numberLocale_;
  bool reachable_ = true;
  LocalDateTime now_{2024, 1, 1, 12, 0, 0, 0};
  bool openUrlWorks_ = true;
  std::vector<std::string> openedUrls_;
  std::string clipboard_;
  bool clipboardRefused_ = false;
  bool pageControlsOffered_ = false;
  std::optional<PageControls> pageControls_;
};

// Answers each GET from a table of responses by URL on the next Poll(); a URL without an entry
// answers a transport error. While held, requests wait unanswered.
class FakeHttp final : public HttpClient {
 public:
  void Get(const std::string& url, Callback callback) override;
  void Poll() override;

  // A response as a server with that status would give it: ok for 2xx, else an error text.
  static HttpResponse Reply(long status, std::string body);
  void SetResponse(const std::string& url, HttpResponse response);
  void SetHeld(bool held) { held_ = held; }
  // Every URL asked for, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  std::map<std::string, HttpResponse> responses_;
  std::vector<std::pair<std::string, Callback>> waiting_;
  std::vector<std::string> requests_;
  bool held_ = false;
};

enum class AdOutcome { Complete, Fail, CloseEarly };

// No advert is ready before Init, nor until SetReady(true). ShowRewarded records the placement
// and, on the next Poll(), reports the opened notice, onRewarded and the closed notice (Complete),
// the opened and closed notices alone (CloseEarly), or onFailed (Fail, or no advert ready). The
// set-up calls are recorded in order, as text.
class FakeAds final : public AdsService {
 public:
  void SetListener(AdsEvents events) override { events_ = std::move(events); }
  void SetNetworkStateTracking(bool track) override;
  void SetUserAge(int years) override;
  void SetConsent(bool personalised) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void LoadInterstitial() override;
  bool IsRewardedReady() const override { return ready_ && initCount_ > 0; }
  void ShowRewarded(const std::string& placement) override;
  void SetPaused(bool paused) override { pauses_.push_back(paused); }
  void Poll() override { pending_.Run(); }

  // A change of IsRewardedReady is reported through onAvailability on the next Poll().
  void SetReady(bool ready);
  // How the next shown advert ends; the one after goes back to Complete.
  void SetNextOutcome(AdOutcome outcome) { nextOutcome_ = outcome; }
  // Raises any event on the next Poll(): raise gets the listener as it is then.
  void Emit(std::function<void(const AdsEvents& listener)> raise);

  int InitCount() const { return initCount_; }
  // "track network true", "age 30", "consent false", "meta KEY=VALUE", "init KEY rewardedVideo
  // interstitial ...", "load interstitial", in the order the calls came.
  const std::vector<std::string>& SetUpCalls() const { return setUpCalls_; }
  const std::map<std::string, std::string>& MetaData() const { return metaData_; }
  // Placements of every ShowRewarded call, ready or not.
  const std::vector<std::string>& Shown() const { return shown_; }
  // Every SetPaused, in order.
  const std::vector<bool>& Pauses() const { return pauses_; }

 private:
  void ReportReadiness();

  AdsEvents events_;
  PendingCalls pending_;
  bool ready_ = false;
  bool reportedReady_ = false;
  AdOutcome nextOutcome_ = AdOutcome::Complete;
  int initCount_ = 0;
  std::vector<std::string> setUpCalls_;
  std::map<std::string, std::string> metaData_;
  std::vector<std::string> shown_;
  std::vector<bool> pauses_;
};

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
  // "name key=value key=value", parameters in the order sent.
  std::string Text() const;
};

// Dependencies available and fetches working at first. A fetch activates the values set with
// SetRemoteValue; reads answer those, else the registered defaults.
class RecordingAnalytics final : public KeptRemoteValuesAnalytics {
 public:
  void CheckDependencies(std::function<void(bool available)> callback) override;
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void LogEvent(const std::string& name, AnalyticsParams params) override;
  void FetchAndActivate(std::function<void(bool fetched)> callback) override;
  void Poll() override { pending_.Run(); }

  // Throws std::runtime_error from LogEvent, recording nothing, after SetThrowOnLogEvent(true).
  void SetThrowOnLogEvent(bool throws) { throwOnLogEvent_ = throws; }
  void SetDependenciesAvailable(bool available) { dependenciesAvailable_ = available; }
  void SetFetchWorks(bool works) { fetchWorks_ = works; }
  // A value on the remote side, active after the next successful fetch.
  void SetRemoteValue(const std::string& key, std::string value) {
    remote_[key] = std::move(value);
  }

  bool CollectionEnabled() const { return collectionEnabled_; }
  // The events sent, the last RecordRing::kCapacity of them kept.
  const RecordRing<AnalyticsEvent>& Events() const { return events_; }
  const std::map<std::string, std::string>& Defaults() const { return values_.Defaults(); }

 private:
  PendingCalls pending_;
  std::map<std::string, std::string> remote_;
  RecordRing<AnalyticsEvent> events_;
  bool dependenciesAvailable_ = true;
  bool fetchWorks_ = true;
  bool throwOnLogEvent_ = false;
  bool collectionEnabled_ = false;
};

struct AchievementReport {
  std::string id;
  double percent = 0;
};

struct AchievementIncrement {
  std::string id;
  int steps = 0;
};

struct FakeSavedGame {
  // A constructor rather than aggregate braces: GCC 12 at -O3 takes the nested brace form for
  // reading an uninitialised string.
  FakeSavedGame() = default;
  FakeSavedGame(SavedGameMeta meta, std::vector<std::uint8_t> data) : meta(std::move(meta)), data(std::move(data)) {}

  SavedGameMeta meta;
  std::vector<std::uint8_t> data;
};

// Sign-in works at first. Reports and increments are recorded and answer whether the player is
// signed in. Saved games live in memory; reading or writing one needs a successful open first.
class FakeGamesService final : public GamesService {
 public:
  void SignIn(Done callback) override;
  bool IsSignedIn() const override { return signedIn_; }
  // Throws std::runtime_error, recording nothing, after SetThrowOnReport(true).
  void ReportProgress(const std::string& id, double percent, Done callback) override;
  // Throws std::runtime_error, recording nothing, after SetThrowOnReport(true).
  void Increment(const std::string& id, int steps, Done callback) override;
  void ShowAchievements() override { ++achievementsShown_; }
  // Fails while signed out; otherwise creates an empty saved game when there is none. Opening and
  // writing throw std::runtime_error after SetThrowOnSavedGames(true).
  void OpenSavedGame(const std::string& name,
                     std::function<void(bool ok, SavedGameMeta meta)> callback) override;
  void ReadSavedGame(
      const std::string& name,
      std::function<void(bool ok, std::vector<std::uint8_t> data)> callback) override;
  void WriteSavedGame(const std::string& name, std::vector<std::uint8_t> data, SavedGameMeta meta,
                      Done callback) override;
  void Poll() override { pending_.Run(); }

  void SetSignInWorks(bool works) { signInWorks_ = works; }
  void SetThrowOnReport(bool throws) { throwOnReport_ = throws; }
  void SetThrowOnSavedGames(bool throws) { throwOnSavedGames_ = throws; }
  // Puts a saved game on the service side, as an earlier session would have left it.
  void PutSavedGame(const std::string& name, FakeSavedGame game) { saved_[name] = std::move(game); }

  const std::vector<AchievementReport>& Reports() const { return reports_; }
  const std::vector<AchievementIncrement>& Increments() const { return increments_; }
  int AchievementsShown() const { return achievementsShown_; }
  std::optional<FakeSavedGame> SavedGame(const std::string& name) const;

 private:
  bool IsOpen(const std::string& name) const;

  PendingCalls pending_;
  bool signInWorks_ = true;
  bool signedIn_ = false;
  bool throwOnReport_ = false;
  bool throwOnSavedGames_ = false;
  std::vector<AchievementReport> reports_;
  std::vector<AchievementIncrement> increments_;
  int achievementsShown_ = 0;
  std::map<std::string, FakeSavedGame> saved_;
  std::vector<std::string> opened_;
};

struct NotificationChannel {
  std::string id, name, description;
};

class RecordingNotifications final : public NotificationService {
 public:
  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description) override;
  void Schedule(const Notification& notification) override;
  void CancelAll() override;

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // Scheduled since the last CancelAll.
  const std::vector<Notification>& Pending() const { return pending_; }
  // Every notification ever scheduled, cancelled or not.
  const std::vector<Notification>& Scheduled() const { return scheduled_; }
  int CancelCount() const { return cancelCount_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<Notification> pending_;
  std::vector<Notification> scheduled_;
  int cancelCount_ = 0;
};

// Both steps work at first. A launch works only with a flow from a successful request, and uses
// that flow up.
class FakeReview final : public ReviewService {
 public:
  void RequestReview(Done callback) override;
  void LaunchReview(Done callback) override;
  void Poll() override { pending_.Run(); }

  void SetRequestWorks(bool works) { requestWorks_ = works; }
  void SetLaunchWorks(bool works) { launchWorks_ = works; }
  int Requests() const { return requests_; }
  // Launches that showed the prompt.
  int PromptsShown() const { return promptsShown_; }

 private:
  PendingCalls pending_;
  bool requestWorks_ = true;
  bool launchWorks_ = true;
  bool flowReady_ = false;
  int requests_ = 0;
  int promptsShown_ = 0;
};

// Files kept in a map, with the same name rules as DiskStorage; counts the writes of each name.
class MemoryStorage final : public FileStorage {
 public:
  std::string DataDirectory() const override { return "memory:"; }
  bool Exists(const std::string& name) const override;
  // Fails, keeping the previous content, after SetFailWrites(true).
  bool WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) override;
  // Fails, keeping the previous content, after SetFailWrites(true).
  bool Append(const std::string& name, std::span<const std::uint8_t> bytes) override;
  bool Remove(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  std::string LastError() const override { return lastError_; }

  void SetFailWrites(bool fail) { failWrites_ = fail; }
  const std::map<std::string, std::vector<std::uint8_t>>& Files() const { return files_; }
  // How many writes of name have succeeded.
  int WriteCount(const std::string& name) const;

 private:
  std::optional<std::vector<std::uint8_t>> ReadUpTo(const std::string& name, std::size_t maxBytes) const override;
  bool CheckName(const std::string& name) const;

  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::map<std::string, int> writeCounts_;
  bool failWrites_ = false;
  mutable std::string lastError_;
};

enum class AudioCallKind {
  AddClip,
  CreateChannel,
  SetClip,
  Play,
  PlayOneShot,
  Stop,
  SetVolume,
  SetLoop,
  SetMute
};

// One call made on FakeAudio; fields that the call does not carry keep their defaults.
struct AudioCall {
  AudioCallKind kind = AudioCallKind::Play;
  ChannelId channel = -1;
  ClipId clip = -1;
  float volume = 0;   // SetVolume, PlayOneShot
  float pitch = 1;    // PlayOneShot
  bool flag = false;  // SetLoop, SetMute; Stop: the channel's own clip was playing
};

// The sound device of headless runs: the real mixer, fed by the game's clock instead of a sound
// card. It records every call and, on request, the mixed output, so tests and scripts can hear
// what a player would.
class FakeAudio final : public AudioDevice {
 public:
  FakeAudio() { mixer_.KeepPlayedLog(true); }
  ClipId AddClip(PcmClip clip) override;
  ChannelId CreateChannel() override;
  void SetClip(ChannelId ch, ClipId clip) override;
  void Play(ChannelId ch) override;
  void PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) override;
  void Stop(ChannelId ch) override;
  void SetVolume(ChannelId ch, float volume) override;
  float GetVolume(ChannelId ch) const override;
  void SetLoop(ChannelId ch, bool loop) override;
  void SetMute(ChannelId ch, bool mute) override;
  bool IsPlaying(ChannelId ch) const override;

  // Moves the sound on by the next seconds; mixes the output only while recording.
  void Advance(double seconds);
  // Every call, the last RecordRing::kCapacity of them kept.
  const RecordRing<AudioCall>& Calls() const { return calls_; }
  // Names of the clips played by PlayOneShot since the last TakeOneShots (of the last
  // RecordRing::kCapacity played), in order.
  std::vector<std::string> OneShots() const { return oneShots_.Since(oneShotsTaken_); }
  // The same, handed over and forgotten.
  std::vector<std::string> TakeOneShots();
  // The name of the clip the channel's own voice plays now; "" when none.
  std::string PlayingClip(ChannelId ch) const { return mixer_.PlayingClip(ch); }
  // The voices the mixer started since the last call (name, output frame, loudest gain so far).
  std::vector<AudioMixer::PlayedVoice> TakePlayed() { return mixer_.TakePlayed(); }
  // Null for an unknown id.
  const AudioMixer::ChannelState* Channel(ChannelId ch) const { return mixer_.Channel(ch); }
  const PcmClip* Clip(ClipId clip) const { return mixer_.Clip(clip); }

  // Keeps the mixed output from now on (interleaved stereo at kAudioSampleRate), dropping what
  // an earlier recording kept.
  void StartRecording();
  // The output kept since StartRecording, handed over; recording stops.
  std::vector<std::int16_t> TakeRecording();
  bool Recording() const { return recording_; }
  // Output frames recorded so far.
  std::int64_t RecordedFrames() const { return std::int64_t(recorded_.size()) / AudioMixer::kOutputChannels; }
  // Output frames mixed since creation.
  std::int64_t Frames() const { return mixer_.Frames(); }

 private:
  AudioMixer mixer_{kAudioSampleRate};
  double seconds_ = 0;  // game time the mixer has been fed
  RecordRing<AudioCall> calls_;
  RecordRing<std::string> oneShots_;
  std::size_t oneShotsTaken_ = 0;
  bool recording_ = false;
  std::vector<std::int16_t> recorded_;
};

}  // namespace vx

#include "backends/headless/fake_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/none_services.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Listens to an advert service and writes each event as one line.
class AdsLog {
 public:
  // The handlers capture a pointer to this log, so the log must stay alive and in place for as
  // long as the service may call them.
  AdsEvents Events() {
    return AdsEvents{
        .onRewarded = [this](AdReward reward) { lines.push_back("rewarded " + reward.placement); },
        .onFailed = [this](
                        AdEvent event,
                        AdError error) { lines.push_back(std::string(AdEventName(event)) + ": " + error.description); },
        .onAvailability = [this](AdEvent, bool available) { lines.push_back(available ? "ready" : "not ready"); },
        .onNotice = [this](AdEvent event,
                           std::string subject) { lines.push_back(std::string(AdEventName(event)) + " " + subject); },
    };
  }
  // Moves the lines out and leaves an empty list, so each check sees just the events since the
  // previous one.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

TEST(FakeAdsTest, OutcomesArriveOnTheNextPollAndNeverInsideTheCall) {
  FakeAds ads;
  AdsLog log;
  ads.SetListener(log.Events());

  // Readiness set before Init is remembered but not reported: IsRewardedReady stays false, and
  // "ready" reaches the listener with the first Poll after Init.
  ads.SetReady(true);
  EXPECT_FALSE(ads.IsRewardedReady()) << "nothing is ready before the set-up";
  ads.Init("0123456789", {AdUnit::RewardedVideo});
  ads.ShowRewarded("DoubleCoins");
  EXPECT_THAT(log.lines, IsEmpty());
  ads.Poll();
  // A rewarded show gives three events in a fixed order, with the reward between the opening and
  // the closing.
  EXPECT_THAT(log.Take(), ElementsAre("ready", "rewarded video opened DoubleCoins", "rewarded DoubleCoins",
                                      "rewarded video closed DoubleCoins"));

  // Fail replaces the whole open, reward, close sequence with a single failure, while CloseEarly
  // keeps the opening and the closing and drops just the reward.
  ads.SetNextOutcome(AdOutcome::Fail);
  ads.ShowRewarded("Offline");
  ads.Poll();
  EXPECT_THAT(log.Take(), ElementsAre("rewarded video show failed: advert failed to show"));
  ads.SetNextOutcome(AdOutcome::CloseEarly);
  ads.ShowRewarded("Offline");
  ads.Poll();
  EXPECT_THAT(log.Take(), ElementsAre("rewarded video opened Offline", "rewarded video closed Offline"));
  // No outcome is set for this show, so it falls back to the rewarding one.
  ads.ShowRewarded("Offline");
  ads.Poll();
  EXPECT_THAT(log.Take(),
              ElementsAre("rewarded video opened Offline", "rewarded Offline", "rewarded video closed Offline"))
      << "an outcome is for one show";

  // Three things are queued here without a Poll between them, and they must come out in call
  // order. The emitted notice has an empty subject, so its line ends in the space that the log
  // puts before the subject.
  ads.SetReady(false);
  ads.ShowRewarded("Bonus");
  ads.Emit([](const AdsEvents& listener) { listener.onNotice(AdEvent::OfferwallOpened, ""); });
  ads.Poll();
  EXPECT_THAT(log.Take(), ElementsAre("not ready", "rewarded video show failed: no advert ready", "offerwall opened "));
  // Shown keeps every placement asked for, including the show that failed and the one refused
  // because no advert was ready.
  EXPECT_THAT(ads.Shown(), ElementsAre("DoubleCoins", "Offline", "Offline", "Offline", "Bonus"));
}

TEST(FakeAdsTest, AShowAskedForFromAnEventWaitsForTheFollowingPoll) {
  FakeAds ads;
  AdsLog log;
  AdsEvents events = log.Events();
  int closes = 0;
  // Replaces the log's own notice handler, so openings are not written here; the reward handler
  // copied from the log still is in use.
  events.onNotice = [&](AdEvent event, std::string) {
    if (event != AdEvent::RewardedVideoClosed) return;
    log.lines.push_back("closed");
    // Asks for a new show from inside Poll. The counter limits this to the first closing,
    // otherwise each closing would queue another show.
    if (++closes == 1) ads.ShowRewarded("again");
  };
  ads.SetListener(events);
  ads.Init("0123456789", {AdUnit::RewardedVideo});
  ads.SetReady(true);
  // Delivers the "ready" line, which is then thrown away so that the checks below see only the
  // shows.
  ads.Poll();
  log.Take();

  ads.ShowRewarded("first");
  ads.Poll();
  // Poll hands out what was waiting when it began. If it ran until the queue was empty, the lines
  // of "again" would already appear in this list.
  EXPECT_THAT(log.Take(), ElementsAre("rewarded first", "closed"));
  ads.Poll();
  EXPECT_THAT(log.Take(), ElementsAre("rewarded again", "closed"));
}

TEST(RecordingAnalyticsTest, RecordsEventsAndReadsDefaultsUntilAFetchActivatesRemoteValues) {
  RecordingAnalytics analytics;
  analytics.SetDefaults({{"config_boss_defeat_ads", "-1"}, {"config_show_banner", "false"}});
  // Remote values set here are only staged: reads keep giving the defaults until a fetch has
  // succeeded and been polled.
  analytics.SetRemoteValue("config_boss_defeat_ads", "4");
  analytics.SetRemoteValue("config_show_banner", "true");
  EXPECT_EQ(analytics.GetInt64("config_boss_defeat_ads"), -1);
  EXPECT_FALSE(analytics.GetBool("config_show_banner"));

  std::vector<bool> answers;
  analytics.FetchAndActivate([&](bool fetched) { answers.push_back(fetched); });
  // The new values become readable together with the answer, so code that reads between the
  // request and the Poll still gets the default.
  EXPECT_EQ(analytics.GetInt64("config_boss_defeat_ads"), -1) << "activated before the answer";
  analytics.Poll();
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_EQ(analytics.GetInt64("config_boss_defeat_ads"), 4);
  EXPECT_TRUE(analytics.GetBool("config_show_banner"));

  // A failed fetch keeps what an earlier one activated.
  analytics.SetFetchWorks(false);
  // The staged 9 must not leak through the failed fetch; the read below stays at 4 and does not
  // fall back to the default -1 either.
  analytics.SetRemoteValue("config_boss_defeat_ads", "9");
  analytics.FetchAndActivate([&](bool fetched) { answers.push_back(fetched); });
  analytics.Poll();
  EXPECT_THAT(answers, ElementsAre(true, false));
  EXPECT_EQ(analytics.GetInt64("config_boss_defeat_ads"), 4);

  analytics.LogEvent("level_end", {{"level_name", std::string("7")}, {"value", std::int64_t{3}}});
  analytics.LogEvent("GivenConsent", {});
  ASSERT_EQ(analytics.Events().Total(), 2u);
  EXPECT_EQ(analytics.Events().At(0).name, "level_end");
  // Parameters keep their types, text or 64-bit integer, and are compared as such; Text is where
  // they are flattened.
  EXPECT_EQ(analytics.Events().At(0).params,
            (AnalyticsParams{{"level_name", std::string("7")}, {"value", std::int64_t{3}}}));
  EXPECT_THAT(analytics.Events().At(1).params, IsEmpty());
  // Text joins the name and each key=value pair with single spaces in the order given, so an event
  // without parameters is the bare name.
  EXPECT_EQ(analytics.Events().At(0).Text(), "level_end level_name=7 value=3");
  EXPECT_EQ(analytics.Events().At(1).Text(), "GivenConsent");

  // The throw comes in place of recording, so the total stays at the two events logged before.
  analytics.SetThrowOnLogEvent(true);
  EXPECT_THROW(analytics.LogEvent("level_up", {}), std::runtime_error);
  EXPECT_EQ(analytics.Events().Total(), 2u) << "a refused event is not recorded";
}

TEST(RemoteValuesTest, ReadsTextsAsTheRequestedType) {
  struct Case {
    const char* text;
    bool asBool;
    std::int64_t asInt;
    double asDouble;
  };
  // Number reads need the whole text to be a number once outer spaces are dropped: " 42 " gives 42
  // but "12abc" and "0x10" give 0. Integers cut the fraction towards zero, so -2.75 reads as -2.
  // 1e30 is too large for 64 bits and gives 0 as an integer only, while 1e400 is also past a
  // double and gives 0 for both. As a bool, 42 and -1 are false although they are not zero.
  const Case cases[] = {
      {"true", true, 0, 0},     {"TRUE", true, 0, 0},     {"1", true, 1, 1},
      {"yes", true, 0, 0},      {"false", false, 0, 0},   {"-1", false, -1, -1},
      {" 42 ", false, 42, 42},  {"2.75", false, 2, 2.75}, {"-2.75", false, -2, -2.75},
      {"1e30", false, 0, 1e30}, {"1e400", false, 0, 0},   {"12abc", false, 0, 0},
      {"", false, 0, 0},        {"0x10", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    RemoteValues values;
    values.SetDefaults({{"key", c.text}});
    EXPECT_EQ(values.GetBool("key"), c.asBool);
    EXPECT_EQ(values.GetInt64("key"), c.asInt);
    EXPECT_EQ(values.GetDouble("key"), c.asDouble);
    // The text itself comes back untouched, with the spaces of " 42 " still in it.
    EXPECT_EQ(values.GetString("key"), c.text);
  }
  // A key without a value reads as an empty text and as zero, with no error.
  RemoteValues empty;
  EXPECT_EQ(empty.GetString("missing"), "");
  EXPECT_EQ(empty.GetInt64("missing"), 0);
}

TEST(FakeGamesServiceTest, RecordsReportsAndThrowsWhenTold) {
  FakeGamesService games;
  std::vector<bool> answers;
  const auto record = [&](bool ok) { answers.push_back(ok); };

  // This report is queued ahead of the sign-in, so it answers false, yet it is still kept in
  // Reports and found there at the end.
  games.ReportProgress("achievement_333", 100, record);
  games.SignIn(record);
  EXPECT_FALSE(games.IsSignedIn()) << "sign-in answers later";
  games.Poll();
  EXPECT_TRUE(games.IsSignedIn());
  games.Increment("achievement_master_lockpick", 1, record);
  games.Poll();
  EXPECT_THAT(answers, ElementsAre(false, true, true)) << "a report answers the sign-in state";

  games.SetThrowOnReport(true);
  EXPECT_THROW(games.ReportProgress("achievement_i_am_speed", 100, record), std::runtime_error);
  EXPECT_THROW(games.Increment("achievement_master_lockpick", 1, record), std::runtime_error);
  // A throwing call leaves nothing behind: this Poll brings no fourth answer, and both lists below
  // still hold one entry each.
  games.Poll();
  EXPECT_EQ(answers.size(), 3u);
  ASSERT_EQ(games.Reports().size(), 1u);
  EXPECT_EQ(games.Reports()[0].id, "achievement_333");
  EXPECT_EQ(games.Reports()[0].percent, 100);
  ASSERT_EQ(games.Increments().size(), 1u);
  EXPECT_EQ(games.Increments()[0].steps, 1);
}

TEST(FakeGamesServiceTest, SavedGamesNeedSignInAndAnOpenBeforeReadAndWrite) {
  FakeGamesService games;
  std::vector<std::string> log;
  const auto opened = [&](bool ok, SavedGameMeta meta) {
    log.push_back("open " + std::to_string(ok) + " '" + meta.description + "'");
  };
  const auto read = [&](bool ok, std::vector<std::uint8_t> data) {
    log.push_back("read " + std::to_string(ok) + " " + std::to_string(data.size()));
  };
  const auto written = [&](bool ok) { log.push_back("write " + std::to_string(ok)); };

  // Without a sign-in both the open and the write are answered with failure, not dropped, so a
  // caller waiting on them can go on.
  games.OpenSavedGame("cloud", opened);
  games.WriteSavedGame("cloud", {1, 2}, {"Saved game 5", 5}, written);
  games.Poll();
  EXPECT_THAT(log, ElementsAre("open 0 ''", "write 0"));

  games.SetSignInWorks(false);
  // Sign-in accepts an empty callback. The attempt still takes effect on the Poll, and a failed
  // one can be followed by another.
  games.SignIn(nullptr);
  games.Poll();
  EXPECT_FALSE(games.IsSignedIn());
  games.SetSignInWorks(true);
  games.SignIn(nullptr);
  games.Poll();
  log.clear();

  // All five requests wait for the same Poll and run in order. The first read therefore finds 0
  // bytes, since the write comes after it, and the second open and read see the new description
  // and its 3 bytes.
  games.OpenSavedGame("cloud", opened);
  games.ReadSavedGame("cloud", read);
  games.WriteSavedGame("cloud", {1, 2, 3}, {"Saved game 5", 5}, written);
  games.OpenSavedGame("cloud", opened);
  games.ReadSavedGame("cloud", read);
  games.Poll();
  EXPECT_THAT(log,
              ElementsAre("open 1 ''", "read 1 0", "write 1", "open 1 'Saved game 5'", "read 1 3"));
  ASSERT_TRUE(games.SavedGame("cloud").has_value());
  EXPECT_EQ(games.SavedGame("cloud")->meta.playedTime, 5);
}

TEST(NoneServicesTest, AnswerFailureOnlyFromPoll) {
  std::vector<std::string> log;
  NoHttp http;
  http.Get("https://example.invalid/", [&](HttpResponse response) {
    log.push_back("http " + std::to_string(response.ok) + " " + response.error);
  });
  NoAnalytics analytics;
  analytics.SetDefaults({{"config_not_watched_seconds_ads", "-1"}});
  analytics.CheckDependencies([&](bool ok) { log.push_back("deps " + std::to_string(ok)); });
  analytics.FetchAndActivate([&](bool ok) { log.push_back("fetch " + std::to_string(ok)); });
  NoGamesService games;
  games.SignIn([&](bool ok) { log.push_back("sign-in " + std::to_string(ok)); });
  NoReview review;
  review.RequestReview([&](bool ok) { log.push_back("review " + std::to_string(ok)); });
  NoAds ads;
  // Only the failure handler is set; the other members of the listener stay empty.
  ads.SetListener({.onFailed = [&](AdEvent, AdError error) { log.push_back("ad " + error.description); }});
  ads.ShowRewarded("any");
  // Each service has been asked by now and none has called back, so callers can rely on not being
  // re-entered from inside their own request.
  EXPECT_THAT(log, IsEmpty());

  http.Poll();
  analytics.Poll();
  games.Poll();
  review.Poll();
  ads.Poll();
  // Every service has its own queue, so the order follows the Poll calls above; within analytics
  // the two answers keep the order of the requests.
  EXPECT_THAT(log, ElementsAre("http 0 no network", "deps 0", "fetch 0", "sign-in 0", "review 0",
                               "ad no advert service"));
  // Defaults stay readable although the fetch failed, which is what lets the game run without
  // remote values.
  EXPECT_EQ(analytics.GetInt64("config_not_watched_seconds_ads"), -1);
  EXPECT_FALSE(games.IsSignedIn());
  EXPECT_FALSE(ads.IsRewardedReady());
}

TEST(FakeHttpTest, AnswersFromItsTableAndHoldsRequestsWhenTold) {
  FakeHttp http;
  http.SetResponse("https://consent/",
                   FakeHttp::Reply(200, R"({"is_request_in_eea_or_unknown":true})"));
  http.SetResponse("https://broken/", FakeHttp::Reply(503, "busy"));
  std::vector<HttpResponse> answers;
  const auto keep = [&](HttpResponse response) { answers.push_back(std::move(response)); };

  // While held, a request survives Poll and is counted by Waiting. It keeps its place, so once
  // released it is answered ahead of the two made later.
  http.SetHeld(true);
  http.Get("https://consent/", keep);
  http.Poll();
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_EQ(http.Waiting(), 1u);

  http.SetHeld(false);
  http.Get("https://broken/", keep);
  http.Get("https://unknown/", keep);
  http.Poll();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(answers[0].body, R"({"is_request_in_eea_or_unknown":true})");
  EXPECT_FALSE(answers[1].ok);
  // A reply of 503 counts as failed but keeps its status and gets an error made from it. An
  // address missing from the table has status 0 and some error text, as a request that got no
  // reply.
  EXPECT_EQ(answers[1].status, 503);
  EXPECT_EQ(answers[1].error, "HTTP 503");
  EXPECT_FALSE(answers[2].ok);
  EXPECT_EQ(answers[2].status, 0);
  EXPECT_FALSE(answers[2].error.empty());
  // Requests are listed when they are made, in call order, whether they were held, failed or
  // answered.
  EXPECT_THAT(http.Requests(),
              ElementsAre("https://consent/", "https://broken/", "https://unknown/"));
}

TEST(FakeReviewTest, ALaunchNeedsAFlowFromASuccessfulRequest) {
  FakeReview review;
  std::vector<bool> answers;
  const auto record = [&](bool ok) { answers.push_back(ok); };
  // Four calls, one flow: this launch comes before any request and fails, the request grants a
  // flow, the next launch uses it up and the last one finds none. Only the launch that worked
  // counts as a prompt.
  review.LaunchReview(record);
  review.RequestReview(record);
  review.LaunchReview(record);
  review.LaunchReview(record);
  review.Poll();
  EXPECT_THAT(answers, ElementsAre(false, true, true, false)) << "a flow is used up by a launch";
  EXPECT_EQ(review.PromptsShown(), 1);
}

// A quarter second of a steady mono level.
PcmClip QuarterSecond(std::string name, std::int16_t level) {
  // With one channel a sample is a frame, so the vector's length is also the clip's length in
  // frames.
  return PcmClip{std::move(name), kAudioSampleRate, 1, std::vector<std::int16_t>(kAudioSampleRate / 4, level)};
}

TEST(FakeAudioTest, RecordsTheMixedOutputOnTheGamesClock) {
  FakeAudio audio;
  const ClipId hit = audio.AddClip(QuarterSecond("hit", 1000));
  const ChannelId effects = audio.CreateChannel();
  audio.Advance(0.5);  // not recorded
  audio.StartRecording();
  audio.PlayOneShot(effects, hit, 0.5f, 1);
  // Thirty steps of 1/60 s make half a second. Rounding each step to whole frames on its own could
  // drift, so the count must come from the summed time.
  for (int frame = 0; frame < 30; ++frame) audio.Advance(1.0 / 60);
  EXPECT_EQ(audio.RecordedFrames(), kAudioSampleRate / 2) << "frames follow the summed time exactly";
  const std::vector<std::int16_t> heard = audio.TakeRecording();
  // Half a second of stereo is kAudioSampleRate / 2 frames of two samples, hence kAudioSampleRate
  // samples.
  ASSERT_EQ(heard.size(), std::size_t(kAudioSampleRate));
  // Level 1000 at volume 0.5 gives 500. Samples alternate between the sides, so frame n starts at
  // index 2 * n.
  EXPECT_EQ(heard[0], 500);
  EXPECT_EQ(heard[1], 500) << "both sides";
  EXPECT_EQ(heard[2 * (kAudioSampleRate / 4 - 1)], 500);
  EXPECT_EQ(heard[2 * (kAudioSampleRate / 4)], 0) << "the clip has ended";
  EXPECT_FALSE(audio.Recording());
  audio.Advance(1);
  EXPECT_EQ(audio.RecordedFrames(), 0) << "taking the recording stops it";
  // Frames counts all time passed, recorded or not: 0.5 s before, 0.5 s during and 1 s after the
  // recording make two seconds.
  EXPECT_EQ(audio.Frames(), 2 * kAudioSampleRate);
}

TEST(FakeAudioTest, KeepsEveryCallAndNamesTheOneShots) {
  FakeAudio audio;
  const ClipId hit = audio.AddClip(QuarterSecond("hit", 100));
  const ClipId music = audio.AddClip(QuarterSecond("music", 100));
  const ChannelId effects = audio.CreateChannel(), tune = audio.CreateChannel();
  audio.PlayOneShot(effects, hit, 2.0f, 1.5f);
  // Ids one past the last one handed out stand for unknown ones, so the channel created last and
  // the clip added last are used to form them.
  audio.PlayOneShot(tune + 1, hit, 1, 1);       // an unknown channel plays nothing
  audio.PlayOneShot(effects, music + 1, 1, 1);  // nor does an unknown clip
  EXPECT_THAT(audio.OneShots(), ElementsAre("hit"));
  EXPECT_THAT(audio.TakeOneShots(), ElementsAre("hit"));
  EXPECT_THAT(audio.OneShots(), IsEmpty());
  // Index 4 because set-up calls are recorded as well: two AddClip and two CreateChannel calls
  // take places 0 to 3.
  EXPECT_EQ(audio.Calls().At(4).kind, AudioCallKind::PlayOneShot);
  EXPECT_EQ(audio.Calls().At(4).volume, 1.0f) << "volume is kept within 0..1";
  EXPECT_EQ(audio.Calls().At(4).pitch, 1.5f);

  audio.SetClip(tune, music);
  audio.SetLoop(tune, true);
  audio.Play(tune);
  EXPECT_EQ(audio.PlayingClip(tune), "music");
  // The clip lasts a quarter second, so after a full second it could only still be playing because
  // of the loop.
  audio.Advance(1);
  EXPECT_TRUE(audio.IsPlaying(tune)) << "looping";
  audio.Stop(tune);
  audio.Stop(tune);
  EXPECT_EQ(audio.PlayingClip(tune), "");
  const RecordRing<AudioCall>& calls = audio.Calls();
  ASSERT_GE(calls.Total(), 2u);
  // The last two records are the two stops. PlayingClip, asked after them, adds no record, so
  // reading the state does not shift these places.
  EXPECT_TRUE(calls.At(calls.Total() - 2).flag) << "the first stop ended a clip that played";
  EXPECT_FALSE(calls.Last().flag) << "the second found nothing playing";
  // The two one-shots with unknown ids are missing here, and the music counts once although its
  // loop went round several times.
  const auto played = audio.TakePlayed();
  ASSERT_EQ(played.size(), 2u) << "what the mixer started";
  EXPECT_EQ(played[1].name, "music");
}

TEST(FakeAudioTest, RecordsNobodyReadsKeepOnlyTheLastOnesAndAReaderKeepsItsPlace) {
  constexpr std::size_t kKept = RecordRing<AudioCall>::kCapacity;
  FakeAudio audio;
  const ClipId hit = audio.AddClip(QuarterSecond("hit", 100));
  const ChannelId effects = audio.CreateChannel();
  // Set-up calls are already in the ring, so the counts below are taken relative to this total.
  const std::size_t before = audio.Calls().Total();
  // The pitch changes from call to call, so neighbouring records differ and reading the wrong one
  // would show in the pitch comparison below.
  for (std::size_t i = 0; i < kKept + 100; ++i) audio.PlayOneShot(effects, hit, 1, 1 + float(i % 7) / 10);
  EXPECT_EQ(audio.Calls().Total(), before + kKept + 100) << "every call is counted";
  EXPECT_EQ(std::size_t(std::distance(audio.Calls().begin(), audio.Calls().end())), kKept);
  // Places are numbered from the start of the log and do not shift when old records go. With
  // before + kKept + 100 calls made and kKept kept, the oldest one left is at before + 100.
  EXPECT_EQ(audio.Calls().First(), before + 100);
  EXPECT_EQ(audio.Calls().Since(audio.Calls().Total() - 3).size(), 3u) << "a reader sees what came after its place";
  EXPECT_EQ(audio.Calls().At(audio.Calls().Total() - 1).pitch, audio.Calls().Last().pitch);
  // Asking for a dropped place throws instead of returning the record that has since taken its
  // slot.
  EXPECT_THROW((void)audio.Calls().At(0), std::out_of_range);
  EXPECT_EQ(audio.OneShots().size(), kKept);
  audio.Advance(0.01);
  // The mixer limits its own log of started sounds separately from the ring of calls.
  EXPECT_EQ(audio.TakePlayed().size(), AudioMixer::kMaxPlayedLog);

  RecordingAnalytics analytics;
  for (std::size_t i = 0; i < kKept + 5; ++i) analytics.LogEvent("e" + std::to_string(i), {});
  EXPECT_EQ(analytics.Events().Total(), kKept + 5);
  // Unlike At, Since accepts a place that has been dropped and starts from the oldest record left.
  // Here e0 to e4 are gone, so e5 is in front.
  EXPECT_EQ(analytics.Events().Since(0).size(), kKept) << "the oldest went";
  EXPECT_EQ(analytics.Events().Since(0).front().name, "e5");
  EXPECT_EQ(analytics.Events().Last().name, "e" + std::to_string(kKept + 4));
}

TEST(FakeDeviceTest, AdvanceClockCarriesAcrossCalendarBoundaries) {
  struct Case {
    LocalDateTime from;
    double seconds;
    LocalDateTime to;
  };
  // The fields run from year to millisecond. The same second leads to 29 February in 2024 and to 1
  // March in 2023, one millisecond carries through every field into a new year, and a negative
  // step borrows back over the leap day.
  const Case cases[] = {
      {{2024, 2, 28, 23, 59, 59, 500}, 1.0, {2024, 2, 29, 0, 0, 0, 500}},
      {{2023, 2, 28, 23, 59, 59, 500}, 1.0, {2023, 3, 1, 0, 0, 0, 500}},
      {{2023, 12, 31, 23, 59, 59, 999}, 0.001, {2024, 1, 1, 0, 0, 0, 0}},
      {{2024, 3, 1, 0, 0, 0, 0}, -1.0, {2024, 2, 29, 23, 59, 59, 0}},
      {{2024, 1, 1, 12, 0, 0, 0}, 6 * 3600.0, {2024, 1, 1, 18, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    FakeDevice device;
    device.SetNow(c.from);
    device.AdvanceClock(c.seconds);
    const LocalDateTime now = device.LocalNow();
    EXPECT_EQ(now, c.to) << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":"
                         << now.minute << ":" << now.second << "." << now.millisecond;
  }
}

TEST(LanguageNameFromLocaleTest, MapsTheLanguageSubtag) {
  // The language ends at the first "_", "-", "." or "@", and its case does not matter. Chinese
  // also looks at what follows: Hant or HK gives the traditional name, Hans or CN the simplified
  // one, and a bare "zh" stays plain. Three-letter codes such as "deu" are not matched by their
  // first two letters.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "German"},
      {"de-DE", "German"},
      {"de", "German"},
      {"DE_at", "German"},
      {"en_US", "English"},
      {"fr_CA@euro", "French"},
      {"es-419", "Spanish"},
      {"it_IT", "Italian"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"ru_RU", "Russian"},
      {"pl_PL", "Polish"},
      {"tr_TR", "Turkish"},
      {"nl_BE", "Dutch"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR", "Korean"},
      {"zh-Hant-TW", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh", "Chinese"},
      {"uk_UA", "Ukrainian"},
      {"th_TH", "Thai"},
      {"nb_NO", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"iw_IL", "Hebrew"},
      {"vi_VN", "Vietnamese"},
      {"eu_ES", "Basque"},
      {"xx_YY", "Unknown"},
      {"deu", "Unknown"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(LanguageNameFromLocale(locale), language) << '"' << locale << '"';
  }
}

}  // namespace
}  // namespace vx

/*
 * Checks what the sound manager plays by driving it through the fixture's game, then reading the
 * calls the headless audio recorded, the channel volumes and the levels of the mixed output. The
 * first test scans the game's sources instead and matches the names found there against the sound
 * table. The timed tests count in frames, since StepSeconds rounds to sixtieths of a second: 0.25
 * s is 15 frames. Fades are therefore sampled half-way and again after their end.
 */
#include "audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound_fixture.h"
#include "persistence/save_system.h"
#include "platform/log.h"

namespace vx::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The sound names the game's code asks for, read from its sources: its PlaySound("name") calls.
std::set<std::string> NamesTheCodePlays() {
  // Only a plain literal of letters and digits as the first argument matches, so a name passed
  // through a variable or built at run time is not collected. The \s* also spans a line break
  // after the bracket.
  const std::regex call(R"re(\bPlaySound\(\s*"([A-Za-z0-9]+)")re");
  std::set<std::string> names;
  for (const auto& file : std::filesystem::recursive_directory_iterator(VX_SOURCE_DIR "/src")) {
    if (file.path().extension() != ".cpp") continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    // The match iterators point into this string, so it has to be a named variable that outlives
    // the loop; iterating over a temporary would leave them dangling.
    const std::string source = text.str();
    for (auto match = std::sregex_iterator(source.begin(), source.end(), call); match != std::sregex_iterator();
         ++match)
      names.insert((*match)[1]);
  }
  return names;
}

TEST_F(SoundTest, EveryNameTheCodePlaysHasAClip) {
  const std::set<std::string> names = NamesTheCodePlays();
  // Guards the loop below, which would pass without checking anything if the scan found no names.
  for (const char* known : {"merge", "hit", "coin", "music", "bossfight", "click", "tutor", "stun"})
    EXPECT_TRUE(names.count(known)) << "the scan of the sources misses " << known;
  for (const std::string& name : names) {
    const AudioClips* entry = Entry(name);
    // Asserts rather than expects, because the lines after it dereference the entry.
    ASSERT_NE(entry, nullptr) << name << " is played by the code but has no entry";
    ASSERT_FALSE(entry->audioClips.empty()) << name;
    for (const ClipId clip : entry->audioClips) {
      ASSERT_NE(Audio().Clip(clip), nullptr) << name;
      EXPECT_GT(Audio().Clip(clip)->Seconds(), 0.02) << name;
    }
    EXPECT_EQ(entry->isMusic, name == "music" || name == "bossfight") << name;
  }
  for (const char* burst : {"coin", "coins", "hit", "crit"}) EXPECT_TRUE(Entry(burst)->filterManySounds) << burst;
}

TEST_F(SoundTest, AMissingNameOrClipLogsOnceAndPlaysNothing) {
  // Two ways to fail: "Music" differs from the table's "music" only in case, and this entry exists
  // but has an empty clip list. Each is asked for three times, yet one warning per name is
  // expected.
  Manager().allSounds.push_back(AudioClips{.name = "unmade"});
  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  const std::size_t before = Audio().Calls().Total();
  for (int i = 0; i < 3; ++i) {
    Manager().Play("Music");
    Manager().Play("unmade");
  }
  // The capture is a local object, so the log is detached from it before the test ends.
  engine().GetLog().SetSink(nullptr);
  EXPECT_EQ(Audio().Calls().Total(), before);
  std::vector<std::string> lines;
  for (const LogCapture::Line& line : capture.Lines()) {
    EXPECT_EQ(line.level, LogLevel::Warning);
    lines.push_back(line.text);
  }
  EXPECT_THAT(lines,
              ElementsAre("SoundManager: no sound named 'Music'", "SoundManager: the sound 'unmade' has no clip"));
}

TEST_F(SoundTest, AFrequentEffectPlaysAtMostOncePerFifthOfASecond) {
  for (int i = 0; i < 3; ++i) Manager().Play("coin");
  EXPECT_EQ(Played("coin"), 1);
  // 6 frames after the first coin, inside the fifth of a second (12 frames). The 9 frames stepped
  // next make 15, which is past it.
  StepSeconds(0.1);
  Manager().Play("coin");
  EXPECT_EQ(Played("coin"), 1) << "still suppressed";
  StepSeconds(0.15);
  Manager().Play("coin");
  EXPECT_EQ(Played("coin"), 2) << "free 0.25 s later";
  for (int i = 0; i < 3; ++i) Manager().Play("click");
  EXPECT_EQ(Played("click"), 3) << "other effects are never dropped";
}

TEST_F(SoundTest, EffectsPlayAtTheirVolumeAndTheMergeChimeClimbsWithItsStep) {
  const std::size_t first = Audio().Calls().Total();
  // All twelve are asked for within one frame and all twelve must arrive, so the merge chime is
  // not thinned out the way the coin is.
  for (int step = 0; step < 12; ++step) Manager().Play("merge", step);
  std::vector<float> pitches;
  for (const AudioCall& call : Audio().Calls().Since(first)) {
    ASSERT_EQ(call.kind, AudioCallKind::PlayOneShot);
    EXPECT_EQ(call.channel, Manager().effectsSource);
    EXPECT_EQ(call.volume, Entry("merge")->Volume);
    pitches.push_back(call.pitch);
  }
  ASSERT_EQ(pitches.size(), 12u);
  EXPECT_EQ(pitches[0], 1.0f) << "the first merge at the chime's own pitch";
  // Sorted order alone would accept equal neighbours. The two checks after it pin the shape: the
  // pitch still rises from step 7 to step 8, then stays level up to step 11.
  EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
  EXPECT_GT(pitches[8], pitches[7]);
  EXPECT_EQ(pitches[11], pitches[8]) << "capped where it stops being pleasant";
  EXPECT_NEAR(pitches[5], 2.0f, 1e-4) << "five steps of the pentatonic scale are an octave";

  // Repeats of a frequent effect are detuned a little, each differently.
  std::set<float> hitPitches;
  // The 15 frames between hits keep each one clear of the limit on frequent effects. A suppressed
  // hit would add no call, and Last() would return the previous pitch again.
  for (int i = 0; i < 8; ++i) {
    Manager().Play("hit");
    hitPitches.insert(Audio().Calls().Last().pitch);
    StepSeconds(0.25);
  }
  EXPECT_GT(hitPitches.size(), 4u);
  for (float pitch : hitPitches) EXPECT_NEAR(pitch, 1.0f, Entry("hit")->pitchVariation + 1e-6f);
}

TEST_F(SoundTest, TheFirstMusicOfTheRunStartsAfterHalfASecondWithAShortFadeIn) {
  app::SessionOptions options;
  options.settle = false;  // at frame 0, start-up has just asked for the music
  options.answers = std::nullopt;  // and waits at the age gate, with no frame run for the answers
  Boot(options);
  EXPECT_EQ(Manager().currentMusic, "music");
  EXPECT_EQ(Manager().currentMusicSource, 0);
  // The manager stands at source 0 with nothing started, and a music change moves to the other
  // source, so the first music is expected on source 1.
  const ChannelId fresh = Manager().musicSources[1];
  // Asked for before the first frame, the music waits out the 30 frames after it.
  Step(30);
  EXPECT_FALSE(Audio().IsPlaying(fresh)) << "0.5 s: not yet";
  Step(1);
  EXPECT_EQ(Audio().PlayingClip(fresh), "music");
  EXPECT_EQ(Manager().currentMusicSource, 1);
  EXPECT_TRUE(Audio().Channel(fresh)->loop);
  EXPECT_EQ(Audio().GetVolume(fresh), 0) << "the fade starts from silence";
  // The fade lasts 6 frames, so 3 frames give half the volume and 3 more give all of it.
  Step(3);
  EXPECT_NEAR(Audio().GetVolume(fresh), 0.5f * Entry("music")->Volume, 0.01f) << "half-way through 0.1 s";
  Step(3);
  EXPECT_EQ(Audio().GetVolume(fresh), Entry("music")->Volume);
  EXPECT_FALSE(Audio().IsPlaying(Manager().musicSources[0]));
}

TEST_F(SoundTest, AMusicChangeCrossFadesAndTheMusicPlayingIsNotRestarted) {
  const ChannelId old = MusicChannel();
  ASSERT_EQ(Audio().PlayingClip(old), "music");
  const std::size_t before = Audio().Calls().Total();
  Manager().Play("music");
  EXPECT_EQ(Audio().Calls().Total(), before) << "the music that plays is not restarted";

  Manager().Play("bossfight");
  // Read again after Play, because the current source has already switched although the old
  // channel is still sounding.
  const ChannelId fresh = MusicChannel();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(Audio().PlayingClip(fresh), "bossfight");
  StepSeconds(0.25);
  EXPECT_NEAR(Audio().GetVolume(old), 0.5f * Entry("music")->Volume, 0.02f);
  EXPECT_NEAR(Audio().GetVolume(fresh), 0.5f * Entry("bossfight")->Volume, 0.02f);
  // Listening also runs the game: 18 frames on top of the 15 before make 33, past the 30 of the
  // cross-fade. The checks below therefore see its finished state.
  const PcmLevels during = Listen(0.3);
  EXPECT_GT(during.rmsDb, -40) << "no gap while the two overlap";
  EXPECT_FALSE(Audio().IsPlaying(old));
  EXPECT_EQ(Audio().GetVolume(fresh), Entry("bossfight")->Volume);
  EXPECT_EQ(Music(), "bossfight");
}

TEST_F(SoundTest, StopMusicFadesOutAndTheNextRequestStartsTheMusicAgain) {
  const ChannelId channel = MusicChannel();
  Manager().StopMusic();
  // The name is cleared at once while the channel goes on fading, which is why a later request for
  // the same music is not taken for music already playing.
  EXPECT_EQ(Manager().currentMusic, "");
  StepSeconds(0.25);
  EXPECT_NEAR(Audio().GetVolume(channel), 0.5f * Entry("music")->Volume, 0.02f);
  EXPECT_TRUE(Audio().IsPlaying(channel)) << "still fading";
  StepSeconds(0.3);
  EXPECT_FALSE(Audio().IsPlaying(channel));
  EXPECT_EQ(MusicStops(), 1);
  EXPECT_EQ(Listen(0.5).peakDb, kSilenceDb);

  Manager().Play("music");
  EXPECT_EQ(Audio().PlayingClip(MusicChannel()), "music") << "no first-music delay now";
  StepSeconds(0.25);
  EXPECT_NEAR(Audio().GetVolume(MusicChannel()), 0.5f * Entry("music")->Volume, 0.02f) << "a 0.5 s fade-in";
  EXPECT_GT(Listen(0.5).rmsDb, -40);
}

// The four setting words (and one the game does not know): what a player hears of effects and
// of music, after the word was saved and the game started again.
TEST_F(SoundTest, TheSoundSettingDecidesWhatIsHeardAndSurvivesARestart) {
  struct Case {
    const char* word;
    bool effects, music;
  };
  for (const Case& c : {Case{"all", true, true}, Case{"sound", true, false}, Case{"music", false, true},
                        Case{"none", false, false}, Case{"loud", false, false}}) {
    game().soundOptions = c.word;
    SaveSystem::SaveGame();
    app::SessionOptions options;
    // The files of the running session, with the word just saved, become the data folder of the
    // next one.
    options.files = session->Backend().files.Files();
    Boot(options);
    Quiet();
    EXPECT_EQ(game().soundOptions, c.word);
    EXPECT_EQ(Manager().musicMuted, !c.music) << c.word;

    const PcmLevels music = Listen(1);
    // One comparison covers both outcomes: above -40 dBFS when music is on, not above it when
    // music is off.
    EXPECT_EQ(music.rmsDb > -40, c.music) << c.word << ": music at " << music.rmsDb << " dBFS";
    if (!c.music) {
      EXPECT_EQ(music.peakDb, kSilenceDb) << c.word;
      EXPECT_FALSE(Audio().IsPlaying(MusicChannel())) << c.word << ": the silent music's channel is stopped";
    }

    Manager().StopMusic();
    // Waits out the half-second fade, so that the recording below holds the hit alone and its peak
    // is not the music's.
    StepSeconds(0.6);
    Manager().Play("hit");
    const PcmLevels effect = Listen(0.3);
    EXPECT_EQ(Played("hit"), 1) << c.word << ": played on a muted channel all the same";
    EXPECT_EQ(effect.peakDb > -20, c.effects) << c.word << ": a hit at " << effect.peakDb << " dBFS";
    if (!c.effects) {
      EXPECT_EQ(effect.peakDb, kSilenceDb) << c.word;
    }
  }
}

TEST_F(SoundTest, PauseSilencesEverythingAndResumeBringsItBack) {
  LogCapture capture;
  engine().GetLog().SetSink(&capture);
  Manager().Pause(true);
  StepSeconds(0.05);  // the mixer's 5 ms glide down
  Manager().Play("hit");
  EXPECT_EQ(Listen(0.3).peakDb, kSilenceDb);
  Manager().Pause(false);
  engine().GetLog().SetSink(nullptr);
  // Exactly two lines, so the hit played during the pause logged nothing.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].text, "SoundManager Pause - True");
  EXPECT_EQ(capture.Lines()[1].text, "SoundManager Pause - False");
  // The effects channel is back at full volume with no frame run since the resume, whereas the
  // music needs its half-second fade.
  EXPECT_EQ(Audio().GetVolume(Manager().effectsSource), 1);
  StepSeconds(0.25);
  EXPECT_NEAR(Audio().GetVolume(MusicChannel()), 0.5f * Entry("music")->Volume, 0.02f) << "the music fades back";
  StepSeconds(0.3);
  EXPECT_EQ(Audio().GetVolume(MusicChannel()), Entry("music")->Volume);
  EXPECT_GT(Listen(0.5).rmsDb, -40);
}

}  // namespace
}  // namespace vx::testing

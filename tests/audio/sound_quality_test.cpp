// What a player hears of the synthesised sounds: every clip clean (no clipping, no offset, no
// click where it starts or ends), the effects about equally loud, the music under the effects,
// and the mixer's output below -1 dBFS at the busiest moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "audio/sound_fixture.h"

namespace vx::testing {
namespace {

int PeakOf(const PcmClip& clip, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(clip.samples[i])));
  return peak;
}

double VolumeDb(float volume) { return 20 * std::log10(volume); }

class SoundQualityTest : public SoundTest {
 protected:
  // Every clip of the table with its entry.
  struct Clip {
    const AudioClips* entry;
    const PcmClip* clip;
  };
  std::vector<Clip> Clips(bool music) {
    std::vector<Clip> clips;
    for (const AudioClips& entry : Manager().allSounds)
      if (entry.isMusic == music)
        for (const ClipId id : entry.audioClips) clips.push_back({&entry, Audio().Clip(id)});
    return clips;
  }
  // The median of the effects' short-term loudness as played (dBFS, their volumes applied).
  double EffectsLoudness() {
    std::vector<double> loudness;
    for (const Clip& c : Clips(false))
      loudness.push_back(MeasurePcm(c.clip->samples, 1, kAudioSampleRate).loudestDb + VolumeDb(c.entry->Volume));
    std::sort(loudness.begin(), loudness.end());
    return loudness[loudness.size() / 2];
  }
};

TEST_F(SoundQualityTest, EveryEffectIsCleanShortAndAsLoudAsTheOthers) {
  const double median = EffectsLoudness();
  const std::size_t ms = kAudioSampleRate / 1000;
  for (const Clip& c : Clips(false)) {
    const std::string& name = c.entry->name;
    const PcmClip& clip = *c.clip;
    ASSERT_EQ(clip.channels, 1) << name;
    ASSERT_EQ(clip.sampleRate, kAudioSampleRate) << name;
    const PcmLevels levels = MeasurePcm(clip.samples, 1, kAudioSampleRate);
    EXPECT_LE(levels.peakDb, -2.9) << name << ": headroom for the mix";
    EXPECT_LT(std::abs(levels.dc), 1e-4) << name << ": no offset";
    EXPECT_GE(clip.Seconds(), 0.03) << name;
    EXPECT_LE(clip.Seconds(), 3.0) << name;
    // Starts and ends at zero, on a ramp: the first and last millisecond stay well under the peak.
    const std::size_t n = clip.samples.size();
    EXPECT_LE(std::abs(clip.samples.front()), 1) << name;
    EXPECT_LE(std::abs(clip.samples.back()), 1) << name;
    const int peak = PeakOf(clip, 0, n);
    EXPECT_LE(PeakOf(clip, 0, ms), peak * 0.35) << name << ": the start clicks";
    EXPECT_LE(PeakOf(clip, n - ms, n), peak * 0.35) << name << ": the end clicks";
    const double loudness = levels.loudestDb + VolumeDb(c.entry->Volume);
    EXPECT_NEAR(loudness, median, 3.0) << name << ": the loudest 100 ms against the effects' median";
  }
}

// That the loops run on without a seam is shown where they are made (music_loop_test.cpp).
TEST_F(SoundQualityTest, MusicLoopsAreCleanAndSitUnderTheEffects) {
  const double effects = EffectsLoudness();
  for (const Clip& c : Clips(true)) {
    const std::string& name = c.entry->name;
    const PcmClip& clip = *c.clip;
    ASSERT_EQ(clip.channels, 2) << name;
    EXPECT_GE(clip.Seconds(), 10) << name << ": long enough not to tire";
    const PcmLevels levels = MeasurePcm(clip.samples, 2, kAudioSampleRate);
    EXPECT_LE(levels.peakDb, -2.9) << name;
    EXPECT_LT(std::abs(levels.dc), 1e-4) << name;
    EXPECT_LE(levels.rmsDb + VolumeDb(c.entry->Volume), effects - 6) << name << ": under the effects";
    EXPECT_GT(levels.rmsDb + VolumeDb(c.entry->Volume), effects - 14) << name << ": but not lost under them";
  }
}

TEST_F(SoundQualityTest, EverySoundAtOnceStaysBelowMinusOneDbfs) {
  // Both music loops at full volume, and every clip of every effect started together.
  for (const Clip& c : Clips(true)) {
    Manager().Play(c.entry->name);
    StepSeconds(0.7);
  }
  for (const ChannelId music : Manager().musicSources) Audio().SetVolume(music, 1);
  for (const Clip& c : Clips(false))
    for (const ClipId id : c.entry->audioClips) Audio().PlayOneShot(Manager().effectsSource, id, c.entry->Volume, 1);
  const PcmLevels levels = Listen(2.5);
  EXPECT_LT(levels.peakDb, -1) << "the limiter holds the pile-up";
  EXPECT_GT(levels.peakDb, -4) << "and it is still loud";
  EXPECT_LT(std::abs(levels.dc), 1e-3);
}

TEST_F(SoundQualityTest, ABusyMinuteOfPlayMixesWithoutClipping) {
  // A full field fighting through the levels, merges every few seconds, and the boss fight the
  // levels lead to, tapped four times a second until its countdown runs out.
  for (int r = 0; r < game().fieldNoLenY; ++r)
    for (int c = 0; c < game().fieldNoLenX; ++c) Put(r, c, 6 + (r + c) % 3);
  game().critChance = 0.3f;
  game().newOne_currectSpawnLevel = 99;  // merges show no new-mutant window
  Audio().TakePlayed();
  Audio().StartRecording();
  for (int quarter = 0; quarter < 4 * 60; ++quarter) {
    if (quarter % 24 == 12) {
      Put(4, 0, 5);
      Put(4, 1, 5);
      session->Backend().input.Drag(session->SlotScreenPosition({4, 0}), session->SlotScreenPosition({4, 1}), 8);
    }
    if (game().isBoss && !game().addingNewEnemy) {
      if (game().currectEnemyMaxHp < 1e9f) game().currectEnemyHp = game().currectEnemyMaxHp = 1e9f;
      game().FireBoss("simple");
    }
    StepSeconds(0.25);
  }
  const PcmLevels levels = MeasurePcm(Audio().TakeRecording(), 2, kAudioSampleRate);
  std::set<std::string> heard;
  int voices = 0;
  for (const AudioMixer::PlayedVoice& voice : Audio().TakePlayed()) {
    voices += voice.volume > 0;
    if (voice.volume > 0) heard.insert(voice.name);
  }
  for (const char* name : {"hit", "crit", "coin", "coins", "merge", "enemyDead", "roar", "intro1", "bossfight", "stun"})
    EXPECT_TRUE(heard.count(name)) << name << " was not heard in the minute";
  EXPECT_GT(voices, 200);
  EXPECT_LT(levels.peakDb, -1);
  EXPECT_GT(levels.rmsDb, -35) << "something to hear";
  EXPECT_LT(std::abs(levels.dc), 1e-3);
}

}  // namespace
}  // namespace vx::testing

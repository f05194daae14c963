#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds/music_loops.h"

namespace vx::sounds {
namespace {

// The song played twice in a row, as one loop of twice the length.
Song Twice(Song song) {
  const double beats = double(song.bars * song.beatsPerBar);
  for (Track& track : song.tracks) {
    const std::size_t notes = track.notes.size();
    for (std::size_t i = 0; i < notes; ++i) {
      Note again = track.notes[i];
      again.beat += beats;
      track.notes.push_back(again);
    }
  }
  song.bars *= 2;
  return song;
}

// A loop is seamless when playing it over and over sounds exactly like the music running on: the
// twice-as-long rendering (in which the first pass runs into the second with nothing cut) holds
// the loop twice, its releases and echoes across the middle included.
TEST(MusicLoopTest, EachLoopRunsIntoItsOwnStartAsTheMusicWouldRunOn) {
  for (const auto& [name, song] : {std::pair{"field", FieldSong()}, std::pair{"boss fight", BossSong()}}) {
    const synth::Stereo once = RenderLoop(song);
    const synth::Stereo twice = RenderLoop(Twice(song));
    const std::size_t n = once.left.size();
    ASSERT_EQ(n, std::size_t(LoopFrames(song))) << name;
    ASSERT_EQ(twice.left.size(), 2 * n) << name;
    EXPECT_EQ(n % std::size_t(BeatFrames(song)), 0u) << name << ": whole beats";
    float worst = 0, loudest = 0;
    for (std::size_t i = 0; i < 2 * n; ++i) {
      worst = std::max(worst, std::abs(twice.left[i] - once.left[i % n]));
      worst = std::max(worst, std::abs(twice.right[i] - once.right[i % n]));
      loudest = std::max(loudest, std::abs(once.left[i % n]));
    }
    EXPECT_LT(worst, 1e-4f * loudest) << name;
    EXPECT_GT(std::abs(once.left[0]) + std::abs(once.right[0]), 0) << name << ": the tail sounds over the start";
  }
}

}  // namespace
}  // namespace vx::sounds

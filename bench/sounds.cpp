// The cost of the game's sound: making every clip (the effects and the two music loops, rendered
// in parallel as start-up does, and the heaviest one alone), getting the table from its cache file
// (as start-up does, and in memory: decoding and the checksum), and the mixer's work for one
// device period of
// 1024 frames at the busiest (the music, its cross-fade partner and a crowd of one-shots), which
// the sound thread must finish well within the period's 21 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/sounds/music_loops.h"
#include "content/sounds/sound_cache.h"
#include "content/sounds/sound_content.h"
#include "platform/audio/audio_mixer.h"

namespace {

const vx::SoundContent& Sounds() {
  static const vx::SoundContent sounds = vx::MakeSoundContent();
  return sounds;
}

void BM_MakeAllSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vx::MakeSoundContent());
}
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFieldMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vx::sounds::RenderLoop(vx::sounds::FieldSong()));
}
BENCHMARK(BM_RenderFieldMusic)->Unit(benchmark::kMillisecond);

void BM_PrepareFromCacheFile(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vx-bench-sounds-XXXXXX").string();
  const std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
  vx::PrepareSoundContent(folder);  // makes and stores them
  for (auto _ : state) benchmark::DoNotOptimize(vx::PrepareSoundContent(folder));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_PrepareFromCacheFile)->Unit(benchmark::kMillisecond);

void BM_DecodeSoundCache(benchmark::State& state) {
  const std::string key = vx::content::SoundCacheKey();
  const std::vector<std::uint8_t> bytes = vx::content::EncodeSounds(Sounds(), key);
  std::string problem;
  for (auto _ : state) benchmark::DoNotOptimize(vx::content::DecodeSounds(bytes, key, problem));
  state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeSoundCache)->Unit(benchmark::kMillisecond);

// state.range(0) one-shots at once over two music loops.
void BM_MixOnePeriod(benchmark::State& state) {
  vx::AudioMixer mixer(vx::kAudioSampleRate);
  const vx::ChannelId effects = mixer.CreateChannel();
  std::vector<vx::ClipId> clips;
  for (const vx::SoundEntry& entry : Sounds().entries) {
    for (const vx::PcmClip& clip : entry.variants) {
      const vx::ClipId id = mixer.AddClip(clip);
      if (!entry.isMusic) {
        clips.push_back(id);
        continue;
      }
      const vx::ChannelId music = mixer.CreateChannel();
      mixer.SetClip(music, id);
      mixer.SetLoop(music, true);
      mixer.Play(music);
    }
  }
  std::vector<std::int16_t> out(1024 * 2);
  const auto voices = std::size_t(state.range(0));
  for (auto _ : state) {
    // Keep the crowd full: every clip restarted, at several pitches, as bursts of hits and coins do.
    state.PauseTiming();
    while (std::size_t(mixer.VoiceCount()) < voices + 2)
      mixer.PlayOneShot(effects, clips[std::size_t(mixer.VoiceCount()) % clips.size()], 0.8f,
                        1.0f + 0.01f * float(mixer.VoiceCount() % 7));
    state.ResumeTiming();
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = double(mixer.VoiceCount());
}
BENCHMARK(BM_MixOnePeriod)->Arg(8)->Arg(32)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The console's commands for listening: what the mixer played (sounds) and the mixed output of
// the next seconds as a WAV file (audio), written once the commands after it have run that long.
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "audio/sound_manager.h"
#include "backends/headless/fake_services.h"
#include "platform/audio/pcm_levels.h"
#include "platform/audio/wav.h"
#include "services/game_manager.h"

namespace vx::app {

namespace {

using Json = nlohmann::ordered_json;

// The longest recording a script may ask for: ten minutes are about 115 MB of WAV.
constexpr double kMaxAudioSeconds = 600;

// value to the given number of decimals, as the nearest double prints them.
double Rounded(double value, int decimals) {
  // With value 0.12345 and 3 decimals, scale is 1000, 123.45 rounds to 123 and the result is
  // 0.123. Halves round away from zero, as std::round does.
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// The cast to double comes before the division, so a recording shorter than a second keeps its
// fraction. The offset dc gets six decimals where the decibel values get two, so that a very small
// one does not round to 0.
Json LevelsJson(const PcmLevels& levels) {
  return {{"seconds", Rounded(double(levels.frames) / kAudioSampleRate, 3)},
          {"peakDb", Rounded(levels.peakDb, 2)},
          {"rmsDb", Rounded(levels.rmsDb, 2)},
          {"loudestDb", Rounded(levels.loudestDb, 2)},
          {"dc", Rounded(levels.dc, 6)}};
}

}  // namespace

// Joins two sources: the voices handed over by the mixer's TakePlayed, and the music channel that
// SoundManager names as current. An empty music name with volume 0 is the answer when there is no
// manager, no current source or no clip on its channel.
Console::Json Console::Sounds(const CommandLine& line) {
  line.ExpectArgs(0);
  FakeAudio& audio = session_->Backend().audio;
  Json played = Json::array();
  for (const AudioMixer::PlayedVoice& voice : audio.TakePlayed()) {
    played.push_back({{"name", voice.name},
                      {"frame", voice.startFrame},
                      {"second", Rounded(double(voice.startFrame) / kAudioSampleRate, 3)},
                      {"volume", Rounded(voice.volume, 3)}});
  }
  std::string music;
  double musicVolume = 0;
  if (const SoundManager* manager = GameManager::inst ? GameManager::inst->soundManager : nullptr) {
    // A negative index means that no source is current. The test has to come before the cast to
    // std::size_t, which would turn -1 into a huge index.
    if (manager->currentMusicSource >= 0) {
      const ChannelId channel = manager->musicSources[std::size_t(manager->currentMusicSource)];
      music = audio.PlayingClip(channel);
      musicVolume = music.empty() ? 0 : Rounded(audio.GetVolume(channel), 3);
    }
  }
  return {{"sounds", played}, {"music", music}, {"musicVolume", musicVolume}};
}

// Only starts the recording and notes how long it should be. FinishAudio writes the file later, so
// the frame in this answer is where the recording begins.
Console::Json Console::Audio(const CommandLine& line) {
  line.ExpectArgs(2);
  const double seconds = line.Double(1);
  // Written as a negated range so that NaN is refused too: each comparison with NaN is false,
  // which makes the whole condition true.
  if (!(seconds > 0 && seconds <= kMaxAudioSeconds))
    throw ArgumentError("SECONDS must be more than 0 and at most " + std::to_string(int(kMaxAudioSeconds)));
  if (audio_) throw std::runtime_error("a recording to " + audio_->path + " is still running");
  // The length is kept in frames, which FinishAudio compares with the recorder's count. The
  // session number lets it notice that the game was rebuilt in between.
  audio_ = PendingAudio{line.Word(0), std::int64_t(std::llround(seconds * kAudioSampleRate)), sessionNumber_};
  session_->Backend().audio.StartRecording();
  return {{"path", audio_->path}, {"seconds", seconds}, {"frame", Frame()}};
}

// Leaves the answer untouched while nothing is pending or the recording is still too short.
// Otherwise it ends the recording in one of three ways: cancelled, failed to write, or written
// with its levels. When the script has ended it takes whatever was recorded and marks the result
// as partial.
void Console::FinishAudio(Json& answer, bool scriptEnded) {
  if (!audio_) return;
  if (audio_->session != sessionNumber_) {
    answer["audio"] = {{"path", audio_->path}, {"cancelled", "the game was rebuilt before the recording ended"}};
    audio_.reset();
    return;
  }
  FakeAudio& audio = session_->Backend().audio;
  if (audio.RecordedFrames() < audio_->frames && !scriptEnded) return;
  std::vector<std::int16_t> samples = audio.TakeRecording();
  // Samples are interleaved, so the limit is frames times channels: with two channels, 100 frames
  // asked for and 130 recorded leave 200 samples. The min matters for a partial recording, which
  // resize would otherwise pad with silence.
  samples.resize(std::min(samples.size(), std::size_t(audio_->frames) * AudioMixer::kOutputChannels));
  // The path is copied out because the reset destroys it. Resetting before the write means that a
  // failed write still leaves the console free to start another recording.
  const std::string path = audio_->path;
  audio_.reset();
  const std::vector<std::uint8_t> wav = EncodeWav(samples, AudioMixer::kOutputChannels, kAudioSampleRate);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  // Closing flushes the buffer, so the one test after it catches a failed open, write or flush.
  out.close();
  if (!out) {
    answer["error"] = "could not write the recording to " + path;
    return;
  }
  Json written{{"path", path}};
  written.update(LevelsJson(MeasurePcm(samples, AudioMixer::kOutputChannels, kAudioSampleRate)));
  if (scriptEnded) written["partial"] = true;
  answer["audio"] = written;
}

}  // namespace vx::app

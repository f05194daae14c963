// The fixture of the sound tests: the game booted and quieted (no mutants, spawns or drops, so no
// effect sounds by itself), with readers of the sound table, the music channel and what the
// headless mixer makes of the next seconds of play.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/audio/pcm_levels.h"
#include "services/game_manager.h"

namespace vx::testing {

class SoundTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Quiet();
    ClearRecords();
  }

  SoundManager& Manager() { return *GameManager::inst->soundManager; }
  FakeAudio& Audio() { return session->Backend().audio; }
  // The table's entry of name; null when it has none.
  const AudioClips* Entry(const std::string& name) {
    for (const AudioClips& entry : Manager().allSounds)
      if (entry.name == name) return &entry;
    return nullptr;
  }
  // The music channel now carrying the music (channel 0 before the first music).
  ChannelId MusicChannel() { return Manager().musicSources[std::size_t(std::max(0, Manager().currentMusicSource))]; }
  void StepSeconds(double seconds) { Step(int(std::lround(seconds * 60))); }
  // The mixed output (interleaved stereo) of the next seconds of play.
  std::vector<std::int16_t> Record(double seconds) {
    Audio().StartRecording();
    StepSeconds(seconds);
    return Audio().TakeRecording();
  }
  PcmLevels Listen(double seconds) { return MeasurePcm(Record(seconds), 2, kAudioSampleRate); }
};

}  // namespace vx::testing

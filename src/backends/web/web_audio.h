// vx::AudioDevice on Web Audio: the platform's mixer fills a script processor's buffers (2048
// stereo frames, about 43 ms) on the page's main thread, where the game runs too, so nothing needs
// a lock. Browsers start audio suspended until the player touches the page: the first touch,
// click or key resumes it, and until then (and wherever Web Audio is missing) the mixer follows
// the wall clock silently and play goes on. The output is suspended while the page is hidden.
// Relies on emscripten's EM_JS; one per page.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/shared/mixer_audio_device.h"

namespace vx {

class WebAudio final : public MixerAudioDevice {
 public:
  static constexpr int kFramesPerBuffer = 2048;

  // Opens an audio context at the game's rate (the browser may pick another one; the mixer then
  // runs at that one). Without Web Audio, logs one line and runs silent.
  WebAudio();
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // True when an audio context exists (it may still wait for the first touch).
  bool HasContext() const { return sampleRate_ > 0; }
  // Suspends the output while the page is hidden and resumes it when it shows again.
  void SetPageVisible(bool visible);
  // The output's next buffer (for the script processor): frames stereo frames, interleaved.
  const std::int16_t* MixBuffer(int frames);

 private:
  WebAudio(int sampleRate);
  bool OutputLive() const override;

  int sampleRate_;
  std::vector<std::int16_t> buffer_;
};

}  // namespace vx

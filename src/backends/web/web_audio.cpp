/*
 * Plays the mixer through the browser: a script processor's events call back into MixBuffer, and
 * the page turns its 16-bit samples into floats. The script functions share the context through
 * Module.vxAudio, and the device's address ties the events to one object. The context is opened
 * before the base class is built, because the rate the browser grants becomes the mixer's.
 */
#include "backends/web/web_audio.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>

extern "C" {
// Called by the script processor for each buffer it plays.
EMSCRIPTEN_KEEPALIVE const std::int16_t* vx_web_audio_mix(vx::WebAudio* audio, int frames) {
  return audio->MixBuffer(frames);
}
}

namespace {

// The audio context's sample rate, or 0 without Web Audio. The context and its processor live in
// Module.vxAudio.
// clang-format off
EM_JS(int, vx_audio_open, (void* device, int wantedRate, int frames), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  let context;
  try {
    context = new Context({sampleRate: wantedRate, latencyHint: "interactive"});
  } catch (e) {
    // A browser may refuse the wanted rate; a context at its own rate still plays, since the rate
    // returned below is the one the mixer gets.
    try { context = new Context(); } catch (e2) { return 0; }
  }
  const processor = context.createScriptProcessor(frames, 0, 2);
  processor.onaudioprocess = (event) => {
    const out = event.outputBuffer;
    const count = out.length;
    const start = _vx_web_audio_mix(device, count) >> 1;
    const pcm = HEAP16.subarray(start, start + count * 2);
    const left = out.getChannelData(0);
    const right = out.getChannelData(1);
    for (let i = 0; i < count; ++i) {
      // Scales 16-bit samples to Web Audio's range: -32768 becomes -1 and 16384 becomes 0.5. Even
      // indices are left, odd ones right.
      left[i] = pcm[2 * i] / 32768;
      right[i] = pcm[2 * i + 1] / 32768;
    }
  };
  processor.connect(context.destination);
  const audio = {context: context, processor: processor, hidden: false};
  // Browsers let audio start only inside a user's gesture.
  audio.resume = () => {
    if (!audio.hidden && context.state !== "running") context.resume();
  };
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"]) {
    document.addEventListener(type, audio.resume, {capture: true, passive: true});
  }
  Module.vxAudio = audio;
  return context.sampleRate;
});
// clang-format on

// clang-format off
EM_JS(int, vx_audio_running, (), {
  return Module.vxAudio && Module.vxAudio.context.state === "running" ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, vx_audio_set_hidden, (int hidden), {
  const audio = Module.vxAudio;
  if (!audio) return;
  audio.hidden = !!hidden;
  if (hidden) audio.context.suspend();
  else audio.resume();
});
// clang-format on

// clang-format off
EM_JS(void, vx_audio_close, (), {
  const audio = Module.vxAudio;
  if (!audio) return;
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"]) {
    // Removal needs the same function and capture flag as the registration; passive plays no part
    // in the match.
    document.removeEventListener(type, audio.resume, {capture: true});
  }
  audio.processor.disconnect();
  audio.context.close();
  delete Module.vxAudio;
});
// clang-format on

}  // namespace

namespace vx {

WebAudio::WebAudio() : WebAudio(vx_audio_open(this, kAudioSampleRate, kFramesPerBuffer)) {}

// A rate of 0 means no context: the base class gets the game's rate instead, while sampleRate_
// keeps the 0 that HasContext tests.
WebAudio::WebAudio(int sampleRate)
    : MixerAudioDevice(sampleRate > 0 ? sampleRate : kAudioSampleRate), sampleRate_(sampleRate) {
  if (sampleRate_ <= 0) std::fprintf(stderr, "audio: no sound (this browser has no Web Audio)\n");
}

WebAudio::~WebAudio() {
  if (HasContext()) vx_audio_close();
}

void WebAudio::SetPageVisible(bool visible) { vx_audio_set_hidden(visible ? 0 : 1); }

bool WebAudio::OutputLive() const { return HasContext() && vx_audio_running() != 0; }

const std::int16_t* WebAudio::MixBuffer(int frames) {
  // The page reads two samples per frame, 4096 for 2048 frames. The pointer returned holds only
  // until the next call, which may move the buffer.
  buffer_.resize(std::size_t(frames) * AudioMixer::kOutputChannels);
  Mix(buffer_.data(), frames);
  return buffer_.data();
}

}  // namespace vx

/*
 * Renders a Song into a stereo buffer that can repeat without a gap. PlayNote builds one note from
 * synthesised tones and noise bursts, mostly through Voice, which adds the release. RenderLoop
 * mixes the notes into a dry buffer and a mono send, runs the send through a two-sided echo, adds
 * that to the dry sound and folds the tail back onto the start. Positions are counted in whole
 * frames per beat, so notes, echo and loop length share one grid.
 */
#include "content/sounds/music_kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vx::sounds {
namespace {

using synth::AddAt;
using synth::Burst;
using synth::Frames;
using synth::Mono;
using synth::NoteHz;
using synth::Tone;
using synth::Wave;

// How long the loop's last notes and echoes are followed before they are folded onto its start.
constexpr double kTailSeconds = 5;

// Lets the note sound for gate seconds, then fades it out over release seconds and ends it.
void Release(Mono& note, double gate, double release) {
  const auto start = std::size_t(Frames(gate));
  // At least one frame, so the division in the fade is defined even for a release of zero.
  const auto length = std::size_t(std::max(1, Frames(release)));
  if (note.size() > start + length) note.resize(start + length);
  // Half a cosine wave takes the factor from 1 at the gate through 0.5 halfway towards 0 at the
  // end, without a click. With a gate of 1 s and a release of 0.5 s at 48000 frames a second, the
  // fade runs from frame 48000 to 72000 and is at half at 60000. A note that ends before the gate
  // is left as it is.
  for (std::size_t i = start; i < note.size(); ++i)
    note[i] *= float(0.5 + 0.5 * std::cos(synth::kPi * double(i - start) / double(length)));
}

// Overrides the tone's seconds with gate plus release, which is why the tones passed in by
// PlayNote leave that field out; without the extra time there would be nothing left to fade.
Mono Voice(const Tone& tone, double gate, double release) {
  Tone held = tone;
  held.seconds = gate + release;
  Mono out = synth::Render(held);
  Release(out, gate, release);
  return out;
}

// Starts from an empty buffer and leans on AddAt to grow it, so the result is as long as the
// longest layer.
Mono Layer(std::initializer_list<Mono> layers) {
  Mono out;
  for (const Mono& layer : layers) AddAt(out, layer, 0);
  return out;
}

}  // namespace

// A tempo below 1 counts as 1, which keeps the division defined. At 48000 frames a second, 100 bpm
// gives 28800 frames and 150 bpm gives 19200; a fraction would be dropped.
int BeatFrames(const Song& song) { return int(synth::kRate * 60 / std::max(1, song.bpm)); }

// Multiplies the whole-frame beat instead of rounding the total, so the loop ends exactly on a
// beat: 28800 × 4 × 8 = 921600 frames, or 19.2 s.
int LoopFrames(const Song& song) { return BeatFrames(song) * song.beatsPerBar * song.bars; }

// The seconds are the held time, and pitched instruments ring on for their release after it. Kick,
// Snare, Hat, OpenHat and Tom have fixed lengths and ignore it.
Mono PlayNote(Instrument instrument, double midi, double seconds) {
  const double hz = NoteHz(midi);
  switch (instrument) {
    case Instrument::Pad: {
      // Two saws a few cents apart, dark and slow to speak.
      const Tone saw{.hz = hz, .wave = Wave::Saw, .attack = 0.35, .decay = 5, .lowPassHz = 1000, .gain = 0.5f};
      Tone detuned = saw;
      // About 7 cents: at 220 Hz the second saw runs at 220.88 Hz, so the pair drifts in and out
      // of phase a little under once a second.
      detuned.hz = hz * 1.004;
      return Layer({Voice(saw, seconds, 0.5), Voice(detuned, seconds, 0.5)});
    }
    case Instrument::Bass:
      return Layer(
          {Voice(Tone{.hz = hz, .attack = 0.005, .decay = 0.5, .gain = 0.8f}, seconds, 0.06),
           Voice(Tone{.hz = hz, .wave = Wave::Saw, .attack = 0.005, .decay = 0.25, .lowPassHz = 500, .gain = 0.35f},
                 seconds, 0.06)});
    case Instrument::DriveBass:
      // The short release keeps fast repeats apart. A note held for 0.18 s ends after 0.21 s.
      return Layer(
          {Voice(Tone{.hz = hz, .wave = Wave::Saw, .attack = 0.003, .decay = 0.14, .lowPassHz = 750, .gain = 0.6f},
                 seconds, 0.03),
           Voice(Tone{.hz = hz, .attack = 0.003, .decay = 0.2, .gain = 0.6f}, seconds, 0.03)});
    case Instrument::Pluck:
      // The modulation dies away faster than the note, 0.06 against 0.22, so a bright attack gives
      // way to a plainer tone.
      return Voice(Tone{.hz = hz, .attack = 0.002, .decay = 0.22, .fmRatio = 2, .fmIndex = 1.6, .fmDecay = 0.06},
                   seconds, 0.05);
    case Instrument::Lead:
      // A soft ocarina: a triangle with a little of its octave and a slow vibrato.
      return Layer({Voice(Tone{.hz = hz,
                               .wave = Wave::Triangle,
                               .attack = 0.03,
                               .decay = 1.0,
                               .vibratoHz = 5,
                               .vibratoSemitones = 0.12},
                          seconds, 0.12),
                    Voice(Tone{.hz = hz * 2, .attack = 0.03, .decay = 0.6, .gain = 0.15f}, seconds, 0.12)});
    case Instrument::DarkLead:
      return Voice(Tone{.hz = hz,
                        .wave = Wave::Square,
                        .attack = 0.01,
                        .decay = 0.8,
                        .vibratoHz = 5.5,
                        .vibratoSemitones = 0.15,
                        .lowPassHz = 2200,
                        .gain = 0.6f},
                   seconds, 0.08);
    case Instrument::Stab: {
      // A power chord: root, fifth and octave in one short brassy hit.
      Mono out;
      // From 110 Hz this gives 110, 165 and 220 Hz, so a song writes one note per chord.
      for (const double ratio : {1.0, 1.5, 2.0})
        AddAt(out,
              Voice(Tone{.hz = hz * ratio,
                         .wave = Wave::Saw,
                         .attack = 0.003,
                         .decay = 0.12,
                         .lowPassHz = 1600,
                         .gain = 0.4f},
                    seconds, 0.04),
              0);
      return out;
    }
    case Instrument::Kick:
      return Layer(
          {synth::Render(Tone{.seconds = 0.35, .hz = 130, .endHz = 45, .glide = 0.03, .attack = 0.002, .decay = 0.15}),
           synth::Render(
               Burst{.seconds = 0.02, .attack = 0.001, .decay = 0.004, .fromHz = 3000, .seed = 3, .gain = 0.3f})});
    case Instrument::Snare:
      return Layer(
          {synth::Render(Burst{.seconds = 0.25, .attack = 0.001, .decay = 0.07, .fromHz = 1900, .q = 0.6, .seed = 5}),
           synth::Render(Tone{.seconds = 0.15, .hz = 190, .attack = 0.001, .decay = 0.04, .gain = 0.6f})});
    case Instrument::Hat:
      return synth::Render(Burst{
          .seconds = 0.06, .attack = 0.001, .decay = 0.018, .kind = Burst::Kind::HighPass, .fromHz = 7000, .seed = 7});
    case Instrument::OpenHat:
      return synth::Render(Burst{
          .seconds = 0.3, .attack = 0.002, .decay = 0.09, .kind = Burst::Kind::HighPass, .fromHz = 6500, .seed = 9});
    case Instrument::Tom:
      // The one drum that follows midi: note 50, about 147 Hz, slides down towards 88 Hz.
      return synth::Render(
          Tone{.seconds = 0.4, .hz = hz, .endHz = hz * 0.6, .glide = 0.08, .attack = 0.002, .decay = 0.18});
  }
  // Reached only by a value outside the enum, which yields an empty note.
  return {};
}

synth::Stereo RenderLoop(const Song& song) {
  const int beat = BeatFrames(song);
  const auto loop = std::size_t(LoopFrames(song));
  const std::size_t length = loop + std::size_t(Frames(kTailSeconds));
  synth::Stereo dry{Mono(length), Mono(length)};
  Mono send(length);
  // Repeated notes (every kick, each chord of a progression) are made once.
  std::map<std::tuple<Instrument, double, int>, Mono> made;
  const double beatSeconds = 60.0 / song.bpm;
  for (const Track& track : song.tracks) {
    for (const Note& note : track.notes) {
      // The key holds the length in whole frames. Velocity, gain and pan stay out of it because
      // they are applied while mixing, so loud and soft hits share one rendering.
      const int held = Frames(note.beats * beatSeconds);
      auto [it, fresh] = made.try_emplace({track.instrument, note.midi, held});
      if (fresh) it->second = PlayNote(track.instrument, note.midi, note.beats * beatSeconds);
      const int at = int(std::lround(note.beat * beat));
      synth::AddPanned(dry, it->second, at, track.gain * note.velocity, track.pan);
      // Takes the same gain and velocity as the dry note but no pan, since the echo makes its own
      // left and right.
      if (track.send > 0) AddAt(send, it->second, at, track.gain * note.velocity * track.send);
    }
  }
  // Ping-pong echo: the send bounces between the sides, a little darker each time.
  const auto delay = std::size_t(std::lround(song.echoBeats * beat));
  // Sized from the dry buffer as it is now, not from length, and the send is resized to match
  // below so that send[i - delay] stays in range.
  Mono left(dry.left.size()), right(dry.left.size());
  synth::OnePole darkLeft, darkRight;
  darkLeft.SetCutoff(3500);
  darkRight.SetCutoff(3500);
  send.resize(left.size());
  // Starting at delay keeps i - delay from going below zero. Frames must be taken in ascending
  // order, since the filters carry state and each side reads what the other wrote one delay
  // earlier.
  for (std::size_t i = delay; i < left.size(); ++i) {
    // Only the left side takes the send. With a feedback of 0.35, a pulse of 1 returns as 1 on the
    // left, 0.35 on the right, then 0.1225 on the left, before filtering.
    left[i] = send[i - delay] + song.echoFeedback * darkLeft.LowPass(right[i - delay]);
    right[i] = song.echoFeedback * darkRight.LowPass(left[i - delay]);
  }
  for (std::size_t i = 0; i < left.size(); ++i) {
    dry.left[i] += song.echoLevel * left[i];
    dry.right[i] += song.echoLevel * right[i];
  }
  // Folding comes after the echo is mixed in, so late echoes wrap round along with the note
  // releases.
  synth::FoldInto(dry.left, loop);
  synth::FoldInto(dry.right, loop);
  return dry;
}

}  // namespace vx::sounds

#include "content/sounds/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vx::sounds {
namespace {

using synth::AddAt;
using synth::Burst;
using synth::Frames;
using synth::NoteHz;
using synth::Scale;
using synth::Tone;
using synth::Wave;

constexpr double kPi = synth::kPi;

int At(double seconds) { return Frames(seconds); }

// A struck chime: an FM pair with a harmonic modulator whose brightness dies before the tone.
// Above C6 the modulation is gentler and the top softened, so high chimes sparkle without hiss
// near the top of hearing (nor sidebands folding back from beyond it).
Mono Bell(double note, double seconds, double decay, double index = 2.0, double ratio = 2.0, float gain = 1) {
  const double hz = NoteHz(note);
  return synth::Render(Tone{.seconds = seconds,
                            .hz = hz,
                            .attack = 0.002,
                            .decay = decay,
                            .fmRatio = ratio,
                            .fmIndex = index * std::min(1.0, NoteHz(84) / hz),
                            .fmDecay = decay * 0.4,
                            .lowPassHz = 9000,
                            .gain = gain});
}

// A body blow: a sine whose pitch falls fast (a punch, a knock, a kick).
Mono Thump(double fromHz, double toHz, double glide, double decay, double seconds, float gain = 1) {
  return synth::Render(Tone{
      .seconds = seconds, .hz = fromHz, .endHz = toHz, .glide = glide, .attack = 0.002, .decay = decay, .gain = gain});
}

// A pitched blip that slides from one pitch to another (pops, bubbles, chirps).
Mono Slide(double fromHz, double toHz, double glide, double decay, double seconds, Wave wave = Wave::Sine,
           float gain = 1) {
  return synth::Render(Tone{.seconds = seconds,
                            .hz = fromHz,
                            .endHz = toHz,
                            .glide = glide,
                            .wave = wave,
                            .attack = 0.003,
                            .decay = decay,
                            .gain = gain});
}

// A brass-like note: a saw through a low-pass, swelling in.
Mono Brass(double note, double seconds, double attack, double decay, double cutoff, float gain = 1,
           double vibrato = 0) {
  return synth::Render(Tone{.seconds = seconds,
                            .hz = NoteHz(note),
                            .wave = Wave::Saw,
                            .attack = attack,
                            .decay = decay,
                            .vibratoHz = 5.5,
                            .vibratoSemitones = vibrato,
                            .lowPassHz = cutoff,
                            .gain = gain});
}

// One syllable of a cartoon voice: a buzzing source at a gliding pitch through two formants (the
// vowel), with a breath of noise.
Mono Syllable(double hz, double endHz, double f1, double f2, double seconds, std::uint32_t seed) {
  Mono out(std::size_t(Frames(seconds)));
  synth::Svf first, second;
  first.Set(f1, 4);
  second.Set(f2, 5);
  synth::Noise breath(seed);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / synth::kRate;
    const double pitch = hz + (endHz - hz) * std::min(1.0, t / seconds);
    const double dphase = pitch / synth::kRate;
    const float source = synth::Saw(phase, dphase) + 0.15f * breath.White();
    phase += dphase;
    phase -= std::floor(phase);
    const float voiced = first.Process(source).band + 0.6f * second.Process(source).band;
    out[i] = voiced * synth::AttackDecay(t, 0.008, seconds * 0.45);
  }
  synth::FadeEdges(out, 0, 0.01);
  return out;
}

// Bells on pentatonic degrees at an even spacing; the last one rings on.
Mono Arpeggio(const int* degrees, int count, double spacing, double lastDecay, double index) {
  Mono out;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    AddAt(out, Bell(PentatonicNote(degrees[i]), last ? lastDecay * 4 : 0.35, last ? lastDecay : 0.12, index),
          At(spacing * i), last ? 1.0f : 0.8f);
  }
  return out;
}

}  // namespace

double PentatonicNote(int degree) {
  const int octave = degree >= 0 ? degree / 5 : (degree - 4) / 5;
  return 72 + 12 * octave + kPentatonic[degree - 5 * octave];
}

Mono Click(int /*variant*/) {
  Mono out = Slide(1600, 900, 0.006, 0.008, 0.04);
  AddAt(
      out,
      synth::Render(Burst{
          .seconds = 0.02, .attack = 0.001, .decay = 0.003, .kind = Burst::Kind::HighPass, .fromHz = 4000, .seed = 11}),
      0, 0.35f);
  return out;
}

Mono Coin(int variant) {
  // Two notes up a fourth or fifth: the first short, the second ringing.
  static constexpr int kPairs[][2] = {{8, 10}, {7, 9}, {6, 8}};
  const auto& pair = kPairs[variant % 3];
  Mono out = Bell(PentatonicNote(pair[0]), 0.09, 0.04, 1.5);
  AddAt(out, Bell(PentatonicNote(pair[1]), 0.45, 0.12, 2.2), At(0.06));
  AddAt(out, Bell(PentatonicNote(pair[1]), 0.2, 0.05, 0.8, 3.5), At(0.06), 0.15f);
  return out;
}

Mono Coins(int variant) {
  // A shower of small coins: pings on random high notes, close together.
  synth::Noise pick(std::uint32_t(101 + variant));
  Mono out;
  double at = 0;
  for (int i = 0; i < 7; ++i) {
    const int degree = 6 + int((pick.White() + 1) * 2.5);
    AddAt(out, Bell(PentatonicNote(degree), 0.3, 0.08, 1.8), At(at), 0.8f - 0.06f * float(i));
    at += 0.045 + 0.02 * (pick.White() + 1);
  }
  return out;
}

Mono Drop(int /*variant*/) {
  Mono out = Slide(720, 260, 0.03, 0.07, 0.3);
  AddAt(out, Thump(180, 90, 0.03, 0.06, 0.25), 0, 0.6f);
  AddAt(out, synth::Render(Burst{.seconds = 0.03, .attack = 0.001, .decay = 0.006, .fromHz = 1800, .seed = 5}), 0,
        0.3f);
  return out;
}

Mono TakeDrop(int /*variant*/) {
  Mono out = Slide(380, 1150, 0.03, 0.07, 0.25);
  AddAt(out, Bell(PentatonicNote(7), 0.35, 0.1, 1.6), At(0.06), 0.55f);
  AddAt(out, Bell(PentatonicNote(10), 0.3, 0.08, 1.2), At(0.11), 0.35f);
  return out;
}

Mono Spawn(int variant) {
  const double lift = variant % 2 ? 1.12 : 1.0;
  Mono out = Slide(340 * lift, 820 * lift, 0.025, 0.06, 0.25);
  AddAt(out, Slide(680 * lift, 1640 * lift, 0.025, 0.035, 0.15, Wave::Triangle), At(0.01), 0.25f);
  AddAt(out,
        synth::Render(Burst{.seconds = 0.12,
                            .attack = 0.01,
                            .decay = 0.035,
                            .kind = Burst::Kind::LowPass,
                            .fromHz = 1200,
                            .seed = std::uint32_t(21 + variant)}),
        0, 0.35f);
  return out;
}

Mono Merge(int /*variant*/) {
  // Two creatures fuse: a short upward bloop, then a bright chime on C with its fifth and octave.
  Mono out = Slide(200, 520, 0.04, 0.06, 0.2, Wave::Sine, 0.5f);
  AddAt(out, Bell(72, 1.3, 0.38, 3.0), At(0.03));
  AddAt(out, Bell(79, 1.0, 0.3, 2.0), At(0.07), 0.45f);
  AddAt(out, Bell(84, 0.8, 0.22, 1.2, 3.0), At(0.11), 0.3f);
  return out;
}

Mono Roar(int variant) {
  const double seconds = 1.4;
  Mono out(std::size_t(Frames(seconds)));
  synth::Noise noise(std::uint32_t(7 + variant));
  synth::Svf body, rasp;
  rasp.Set(1200, 2);
  synth::OnePole soften;
  soften.SetCutoff(3000);
  double a = 0, b = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / synth::kRate;
    const double hz = (70 + 40 * std::exp(-t / 0.5)) * (1 + 0.02 * std::sin(2 * kPi * 6 * t));
    const float flutter = float(0.7 + 0.3 * std::sin(2 * kPi * 27 * t));
    const float hiss = noise.White();
    const float source =
        (synth::Saw(a, hz / synth::kRate) + 0.6f * synth::Saw(b, hz * 1.51 / synth::kRate)) * flutter + 0.5f * hiss;
    a += hz / synth::kRate;
    a -= std::floor(a);
    b += hz * 1.51 / synth::kRate;
    b -= std::floor(b);
    if (i % 16 == 0) body.Set(500 + 1400 * synth::AttackDecay(t, 0.25, 0.5), 0.9);
    const float y = body.Process(source).low + 0.4f * rasp.Process(hiss * flutter).band;
    out[i] = soften.LowPass(y) * synth::AttackDecay(t, 0.18, 0.55);
  }
  synth::FadeEdges(out, 0, 0.05);
  return out;
}

Mono Laugh(int /*variant*/) {
  // "Ha-ha-ha-ha", each a little lower.
  Mono out;
  static constexpr double kPitches[] = {330, 305, 290, 270};
  for (int i = 0; i < 4; ++i)
    AddAt(out, Syllable(kPitches[i], kPitches[i] * 0.88, 800, 1250, 0.1, std::uint32_t(31 + i)), At(0.12 * i),
          1.0f - 0.1f * float(i));
  return out;
}

Mono Hit(int variant) {
  static constexpr double kThumps[] = {180, 165, 195};
  Mono out = Thump(kThumps[variant % 3], 60, 0.025, 0.05, 0.17);
  AddAt(out,
        synth::Render(Burst{.seconds = 0.05,
                            .attack = 0.001,
                            .decay = 0.012,
                            .fromHz = 2600,
                            .toHz = 800,
                            .sweep = 0.01,
                            .q = 0.7,
                            .seed = std::uint32_t(41 + variant)}),
        0, 0.8f);
  AddAt(out, synth::Render(Tone{.seconds = 0.06, .hz = 310, .wave = Wave::Triangle, .decay = 0.02}), 0, 0.3f);
  return out;
}

Mono Crit(int variant) {
  // A harder hit with a bright metallic ping on top.
  Mono out = Thump(200, 55, 0.03, 0.07, 0.22);
  AddAt(out,
        synth::Render(Burst{.seconds = 0.07,
                            .attack = 0.001,
                            .decay = 0.018,
                            .fromHz = 3200,
                            .toHz = 900,
                            .sweep = 0.015,
                            .q = 0.7,
                            .seed = std::uint32_t(51 + variant)}),
        0, 0.9f);
  AddAt(out, Bell(PentatonicNote(variant % 2 ? 9 : 8), 0.35, 0.1, 2.0, 3.5), At(0.005), 0.6f);
  AddAt(out, Bell(PentatonicNote(12), 0.25, 0.06, 1.0), At(0.035), 0.3f);
  return out;
}

Mono Stun(int /*variant*/) {
  // Dizzy: a wobbling boing under three small chirps (the birds circling the head).
  Mono out = synth::Render(Tone{.seconds = 0.6,
                                .hz = 560,
                                .endHz = 380,
                                .glide = 0.3,
                                .attack = 0.004,
                                .decay = 0.2,
                                .vibratoHz = 13,
                                .vibratoSemitones = 1.2,
                                .gain = 0.6f});
  for (int i = 0; i < 3; ++i) AddAt(out, Slide(2100, 2700, 0.02, 0.03, 0.09), At(0.05 + 0.14 * i), 0.45f);
  return out;
}

Mono Buy1(int /*variant*/) {
  // The till: a short shake of coins, then two bells.
  Mono out = synth::Render(Burst{
      .seconds = 0.06, .attack = 0.003, .decay = 0.015, .kind = Burst::Kind::HighPass, .fromHz = 5000, .seed = 61});
  Scale(out, 0.4f);
  AddAt(out, Bell(PentatonicNote(5), 0.2, 0.07, 2.0), At(0.02), 0.8f);
  AddAt(out, Bell(PentatonicNote(8), 0.5, 0.14, 2.4), At(0.09));
  return out;
}

Mono Buy2(int /*variant*/) {
  static constexpr int kDegrees[] = {0, 2, 3, 5};
  return Arpeggio(kDegrees, 4, 0.06, 0.16, 2.0);
}

Mono Boost(int /*variant*/) {
  // A whoosh that rises and opens, a power-up tone under it, a sparkle at the top.
  Mono out = synth::Render(Burst{
      .seconds = 0.8, .attack = 0.15, .decay = 0.22, .fromHz = 300, .toHz = 3500, .sweep = 0.2, .q = 1.2, .seed = 71});
  AddAt(out,
        synth::Render(Tone{.seconds = 0.6,
                           .hz = 220,
                           .endHz = 660,
                           .glide = 0.15,
                           .wave = Wave::Square,
                           .attack = 0.05,
                           .decay = 0.25,
                           .lowPassHz = 2000,
                           .gain = 0.3f}),
        0);
  AddAt(out, Bell(PentatonicNote(10), 0.3, 0.08, 1.5), At(0.28), 0.35f);
  return out;
}

Mono Clock(int /*variant*/) {
  // Tick-tock-tick-tock on a wood block.
  Mono out;
  for (int i = 0; i < 4; ++i) {
    const double hz = i % 2 ? 1300 : 1800;
    AddAt(out, synth::Render(Tone{.seconds = 0.08, .hz = hz, .attack = 0.002, .decay = 0.015}), At(0.2 * i));
    AddAt(out, synth::Render(Tone{.seconds = 0.05, .hz = hz * 1.5, .wave = Wave::Triangle, .decay = 0.008}),
          At(0.2 * i), 0.3f);
  }
  return out;
}

Mono Tutor(int variant) {
  // Babble of a friendly voice: three or four syllables on notes of the scale, vowels varying.
  struct Vowel {
    double f1, f2;
  };
  static constexpr Vowel kVowels[] = {{800, 1200}, {500, 1900}, {450, 900}, {350, 2200}};
  synth::Noise pick(std::uint32_t(81 + 17 * variant));
  const int syllables = 3 + variant % 2;
  Mono out;
  double at = 0;
  for (int i = 0; i < syllables; ++i) {
    const double hz = NoteHz(PentatonicNote(-3 + int((pick.White() + 1) * 2.5)));
    const Vowel& vowel = kVowels[std::size_t(int((pick.White() + 1) * 2)) % 4];
    const double length = 0.07 + 0.02 * (pick.White() + 1);
    AddAt(out, Syllable(hz, hz * 1.05, vowel.f1, vowel.f2, length, std::uint32_t(91 + i)), At(at));
    at += length + 0.015;
  }
  return out;
}

Mono Intro1(int /*variant*/) {
  // The boss steps in: a deep boom and a dark brass stab on A.
  Mono out = Thump(75, 38, 0.15, 0.5, 1.5);
  AddAt(out,
        synth::Render(Burst{.seconds = 0.6,
                            .attack = 0.003,
                            .decay = 0.2,
                            .kind = Burst::Kind::LowPass,
                            .fromHz = 900,
                            .toHz = 150,
                            .sweep = 0.2,
                            .seed = 101}),
        0, 0.7f);
  for (const double note : {45.0, 52.0, 57.0, 60.0}) AddAt(out, Brass(note, 1.5, 0.02, 0.5, 1300, 0.3f), At(0.02));
  return out;
}

Mono EnemyDead(int /*variant*/) {
  // Poof: a puff of noise falling dark, a falling tone and a small sparkle.
  Mono out = synth::Render(Burst{.seconds = 0.5,
                                 .attack = 0.004,
                                 .decay = 0.15,
                                 .kind = Burst::Kind::LowPass,
                                 .fromHz = 3000,
                                 .toHz = 300,
                                 .sweep = 0.1,
                                 .seed = 111});
  AddAt(out, Slide(500, 120, 0.08, 0.15, 0.45), 0, 0.7f);
  AddAt(out, Bell(PentatonicNote(8), 0.3, 0.09, 1.5), At(0.1), 0.3f);
  return out;
}

Mono BossDead(int /*variant*/) {
  // A big explosion: a long rumble closing down, a deep boom, crackles.
  Mono out = synth::Render(Burst{.seconds = 1.7,
                                 .attack = 0.005,
                                 .decay = 0.5,
                                 .kind = Burst::Kind::LowPass,
                                 .fromHz = 2500,
                                 .toHz = 120,
                                 .sweep = 0.3,
                                 .q = 0.9,
                                 .seed = 121});
  AddAt(out, Thump(90, 35, 0.2, 0.6, 1.7), 0, 0.9f);
  synth::Noise pick(123);
  for (int i = 0; i < 9; ++i) {
    const double at = 0.1 + 0.8 * (pick.White() + 1) / 2;
    AddAt(out,
          synth::Render(Burst{.seconds = 0.04,
                              .attack = 0.001,
                              .decay = 0.008,
                              .kind = Burst::Kind::HighPass,
                              .fromHz = 3000,
                              .seed = std::uint32_t(130 + i)}),
          At(at), 0.35f);
  }
  return out;
}

Mono Win(int /*variant*/) {
  static constexpr int kDegrees[] = {3, 5, 7, 8};
  return Arpeggio(kDegrees, 4, 0.07, 0.12, 1.4);
}

Mono WinBoss(int /*variant*/) {
  // Fanfare: three pickup notes and a long held G over a C chord, a timpani hit and bells.
  Mono out;
  static constexpr double kPickups[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) AddAt(out, Brass(kPickups[i], 0.22, 0.015, 0.12, 2500, 0.6f), At(0.14 * i));
  const int held = At(0.42);
  AddAt(out, Brass(79, 1.6, 0.03, 0.7, 2800, 0.7f, 0.15), held);
  for (const double note : {60.0, 64.0, 67.0}) AddAt(out, Brass(note, 1.6, 0.05, 0.8, 1500, 0.3f), held);
  AddAt(out, Thump(110, 70, 0.1, 0.35, 1.0), held, 0.7f);
  AddAt(out, Bell(91, 1.0, 0.3, 2.0), held + At(0.05), 0.3f);
  AddAt(out, Bell(96, 0.8, 0.25, 1.5), held + At(0.15), 0.2f);
  return out;
}

Mono Lose(int /*variant*/) {
  // "Wah, wah, wah, waaah": a muted trombone falling by semitones, each note opening and closing.
  Mono out;
  static constexpr double kNotes[] = {55, 54, 53, 52};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const double seconds = last ? 1.3 : 0.38;
    Mono note = Brass(kNotes[i], seconds, 0.03, last ? 0.6 : 0.25, 900, 1.0f, last ? 0.35 : 0.0);
    // The plunger: the tone darkens again towards the note's end.
    synth::OnePole wah;
    for (std::size_t k = 0; k < note.size(); ++k) {
      const double t = double(k) / synth::kRate;
      wah.SetCutoff(300 + 1500 * std::sin(kPi * std::min(1.0, t / seconds)));
      note[k] = wah.LowPass(note[k]);
    }
    AddAt(out, note, At(0.42 * i));
  }
  return out;
}

Mono OpenChest(int variant) {
  // A knock on the wooden lid with a jingle inside.
  Mono out = Thump(variant % 2 ? 240 : 220, 140, 0.02, 0.04, 0.2);
  AddAt(out, synth::Render(Tone{.seconds = 0.05, .hz = 620, .wave = Wave::Triangle, .decay = 0.015}), 0, 0.4f);
  AddAt(out,
        synth::Render(Burst{
            .seconds = 0.05, .attack = 0.001, .decay = 0.01, .fromHz = 1500, .seed = std::uint32_t(141 + variant)}),
        0, 0.5f);
  AddAt(out, Bell(PentatonicNote(9 + variant % 2), 0.2, 0.05, 1.5), At(0.04), 0.25f);
  return out;
}

Mono OpenChestFinal(int /*variant*/) {
  // The lid flies open: a rising sweep, a fast arpeggio of bells and a warm chord left ringing.
  Mono out = synth::Render(Burst{
      .seconds = 0.6, .attack = 0.1, .decay = 0.15, .fromHz = 600, .toHz = 5000, .sweep = 0.15, .q = 1.5, .seed = 151});
  Scale(out, 0.4f);
  static constexpr int kDegrees[] = {5, 7, 8, 10, 12};
  for (int i = 0; i < 5; ++i) AddAt(out, Bell(PentatonicNote(kDegrees[i]), 0.6, 0.18, 2.0), At(0.05 * i), 0.7f);
  for (const double note : {72.0, 76.0, 79.0})
    AddAt(out,
          synth::Render(Tone{
              .seconds = 1.4, .hz = NoteHz(note), .wave = Wave::Triangle, .attack = 0.08, .decay = 0.5, .gain = 0.35f}),
          At(0.2));
  return out;
}

}  // namespace vx::sounds

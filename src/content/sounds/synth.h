// The building blocks the game's sounds are made of, in float at kAudioSampleRate: band-limited
// oscillators, seeded noise, envelopes, filters, one rendered tone (pitch glide, FM, vibrato) and
// one filtered noise burst, and the buffer work around them (layering, fades, DC removal, levels).
// Pure functions and small value types; nothing here knows which sound it makes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace vx::synth {

inline constexpr double kRate = kAudioSampleRate;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;
struct Stereo {
  Mono left, right;
};

int Frames(double seconds);
// The frequency of a MIDI note number (69: A4, 440 Hz).
double NoteHz(double note);
double DbToGain(double db);

// Oscillators on a phase in cycles, [0, 1); dphase is the phase step per frame (band limiting).
float Sine(double phase);
float Triangle(double phase);
float Saw(double phase, double dphase);
float Square(double phase, double dphase);

enum class Wave { Sine, Triangle, Saw, Square };
float Oscillate(Wave wave, double phase, double dphase);

// White noise from a 32-bit xorshift: the same seed gives the same noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float White();  // uniform in [-1, 1)

 private:
  std::uint32_t state_;
};

// One-pole low-pass; HighPass gives the input minus the low-pass.
class OnePole {
 public:
  void SetCutoff(double hz);
  float LowPass(float x);
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1, z_ = 0;
};

// State-variable filter (topology-preserving transform): low, band and high outputs at once,
// stable under a cutoff swept every frame.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void Set(double hz, double q);
  Out Process(float x);

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// Attack (a smooth S-curve) then exponential decay of time constant decay; 1 at the attack's end.
float AttackDecay(double t, double attack, double decay);

// One pitched voice, ending on a short fade: the pitch glides exponentially from hz towards endHz, the carrier may be
// frequency-modulated by a sine at fmRatio × pitch whose index decays, vibrato in semitones.
struct Tone {
  double seconds = 0.3;
  double hz = 440;
  double endHz = 0;     // 0: no glide
  double glide = 0.05;  // time constant of the glide
  Wave wave = Wave::Sine;
  double attack = 0.003;
  double decay = 0.15;
  double fmRatio = 0;  // 0: no FM
  double fmIndex = 0;
  double fmDecay = 0.1;  // time constant of the FM index
  double vibratoHz = 0;
  double vibratoSemitones = 0;
  double lowPassHz = 0;  // 0: none
  float gain = 1;
};
Mono Render(const Tone& tone);

// Noise through a state-variable filter whose cutoff glides exponentially from fromHz to toHz
// with time constant sweep; kind picks the filter output. Ends on a short fade.
struct Burst {
  enum class Kind { LowPass, BandPass, HighPass };
  double seconds = 0.1;
  double attack = 0.002;
  double decay = 0.03;
  Kind kind = Kind::BandPass;
  double fromHz = 2000;
  double toHz = 0;  // 0: fixed cutoff
  double sweep = 0.05;
  double q = 0.8;
  std::uint32_t seed = 1;
  float gain = 1;
};
Mono Render(const Burst& burst);

// Adds source × gain into into from frame at on, growing into as needed.
void AddAt(Mono& into, const Mono& source, int at, float gain = 1);
// Adds source into both sides with a constant-power pan (-1 left, 0 centre, 1 right).
void AddPanned(Stereo& into, const Mono& source, int at, float gain, float pan);
// Adds everything past frames onto the start and cuts it off, so a loop's tail (the release and
// echoes of its last notes) sounds over its beginning as it would when played on.
void FoldInto(Mono& samples, std::size_t frames);
// Raised-cosine fades at both ends.
void FadeEdges(Mono& samples, double inSeconds, double outSeconds);
// Takes the clip's mean away under a smooth bump that is zero at both ends, so no offset is left
// and the ends do not move.
void RemoveOffset(Mono& samples);
void Scale(Mono& samples, float gain);
float Peak(const Mono& samples);
// The root mean square of the loudest window of the given length (the whole clip when shorter).
float LoudestRms(const Mono& samples, double windowSeconds);

// Float samples in [-1, 1] to 16-bit PCM (clamped).
std::vector<std::int16_t> ToPcm(const Mono& samples);
std::vector<std::int16_t> ToPcm(const Stereo& samples);

}  // namespace vx::synth

/*
 * Turns descriptions of tones and noise bursts into float buffers, then mixes, fades, levels and
 * converts such buffers. Both Render overloads run one chain per frame: a source, a filter, an
 * envelope and a gain, with a short fade over the end afterwards. Oscillator phases count in
 * cycles and advance by frequency over kRate. Noise, filter and envelope state is local to one
 * call, so equal input gives equal samples.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace vx::synth {
namespace {

// The correction that takes the step of a naive saw or square away (PolyBLEP).
double PolyBlep(double t, double dt) {
  // The correction rises from -1 to 0 in the step after the wrap and from 0 to 1 in the step
  // before it. A saw at phase 0 becomes -1 - (-1) = 0 and just before the wrap 1 - 1 = 0, so both
  // sides meet.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

// A phase moved on by less than a cycle, back into [0, 1).
double Advance(double phase, double step) {
  phase += step;
  return phase >= 1 ? phase - 1 : phase;
}

}  // namespace

int Frames(double seconds) { return std::max(0, int(std::lround(seconds * kRate))); }

double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

double DbToGain(double db) { return std::pow(10.0, db / 20); }

float Sine(double phase) {
  // sin(2 pi t) folded onto a quarter cycle and summed to the x^9 term: within 4e-6 of the truth,
  // several times cheaper than std::sin in the inner loops.
  double t = phase - std::floor(phase + 0.5);
  if (t > 0.25) t = 0.5 - t;
  if (t < -0.25) t = -0.5 - t;
  const double x = 2 * kPi * t, x2 = x * x;
  return float(x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 / 362880)))));
}

float Triangle(double phase) { return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); }

float Saw(double phase, double dphase) { return float(2 * phase - 1 - PolyBlep(phase, dphase)); }

float Square(double phase, double dphase) {
  const double naive = phase < 0.5 ? 1 : -1;
  // A square jumps up at phase 0 and down at 0.5, so the second correction is shifted by half a
  // cycle and subtracted.
  return float(naive + PolyBlep(phase, dphase) - PolyBlep(Wrap(phase + 0.5), dphase));
}

float Oscillate(Wave wave, double phase, double dphase) {
  switch (wave) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle:
      return Triangle(phase);
    case Wave::Saw:
      return Saw(phase, dphase);
    case Wave::Square:
      return Square(phase, dphase);
  }
  return 0;
}

// Xorshift never leaves a zero state, which is why the constructor replaces a zero seed.
float Noise::White() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(double(state_) / 2147483648.0 - 1.0);
}

void OnePole::SetCutoff(double hz) { a_ = float(1 - std::exp(-2 * kPi * std::min(hz, kRate * 0.45) / kRate)); }

float OnePole::LowPass(float x) {
  z_ += a_ * (x - z_);
  return z_;
}

void Svf::Set(double hz, double q) {
  // tan grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it. Set
  // leaves ic1_ and ic2_ alone, so the cutoff can change in mid-sound.
  const double g = std::tan(kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate);
  k_ = float(1 / std::max(q, 0.05));
  a1_ = float(1 / (1 + g * (g + k_)));
  a2_ = float(g) * a1_;
  a3_ = float(g) * a2_;
}

Svf::Out Svf::Process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

float AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) {
    const double x = t / attack;
    return float(x * x * (3 - 2 * x));
  }
  return float(std::exp(-(t - attack) / decay));
}

namespace {

// Whatever is left of a tone when its time is up fades out over this, instead of stopping dead.
constexpr double kEndFade = 0.006;

// exp(-t / tau) one frame at a time: the factor that takes it on by a frame.
double DecayPerFrame(double tau) { return tau > 0 ? std::exp(-1 / (tau * kRate)) : 0; }

// An attack-decay envelope stepped frame by frame; the same curve as AttackDecay.
class Envelope {
 public:
  // There is at least one attack frame, so Next never divides by zero and starts from silence.
  // Four attack frames give 0, 0.156, 0.5 and 0.844, then the decay starts at 1.
  Envelope(double attack, double decay) : attackFrames_(std::max(1, Frames(attack))), factor_(DecayPerFrame(decay)) {}
  float Next() {
    if (frame_ < attackFrames_) {
      const double x = double(frame_++) / attackFrames_;
      return float(x * x * (3 - 2 * x));
    }
    const double level = level_;
    level_ *= factor_;
    return float(level);
  }

 private:
  int attackFrames_;
  int frame_ = 0;
  double factor_;
  double level_ = 1;
};

}  // namespace

Mono Render(const Tone& tone) {
  Mono out(std::size_t(Frames(tone.seconds)));
  double phase = 0, modPhase = 0;
  // The pitch is a fixed target plus a shrinking offset: from 880 to 440 Hz the offset starts at
  // 440 and is about 162 after one glide time constant, so 602 Hz. A rising glide has a negative
  // offset.
  double glideOffset = tone.endHz > 0 ? tone.hz - tone.endHz : 0;
  const double base = tone.endHz > 0 ? tone.endHz : tone.hz;
  const double glideFactor = DecayPerFrame(tone.glide);
  double index = tone.fmIndex;
  const double indexFactor = DecayPerFrame(tone.fmDecay);
  Envelope envelope(tone.attack, tone.decay);
  // 2^(s/12) - 1 for the small swings of a vibrato.
  const double vibratoDepth = tone.vibratoSemitones * std::log(2.0) / 12;
  OnePole lowPass;
  if (tone.lowPassHz > 0) lowPass.SetCutoff(tone.lowPassHz);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double hz = base + glideOffset;
    glideOffset *= glideFactor;
    if (tone.vibratoSemitones > 0) hz *= 1 + vibratoDepth * Sine(tone.vibratoHz * double(i) / kRate);
    double carrier = phase;
    if (tone.fmRatio > 0) {
      // The index is a swing in radians, hence the division by 2 pi: index 2 moves the carrier by
      // up to 0.32 cycles, possibly below zero, so it is wrapped. phase itself advances without
      // the modulation.
      carrier = Wrap(phase + index * Sine(modPhase) / (2 * kPi));
      modPhase = Advance(modPhase, hz * tone.fmRatio / kRate);
      index *= indexFactor;
    }
    const double dphase = hz / kRate;
    float sample = Oscillate(tone.wave, carrier, dphase);
    if (tone.lowPassHz > 0) sample = lowPass.LowPass(sample);
    out[i] = tone.gain * sample * envelope.Next();
    phase = Advance(phase, dphase);
  }
  FadeEdges(out, 0, kEndFade);
  return out;
}

Mono Render(const Burst& burst) {
  Mono out(std::size_t(Frames(burst.seconds)));
  Noise noise(burst.seed);
  Svf filter;
  filter.Set(burst.fromHz, burst.q);
  Envelope envelope(burst.attack, burst.decay);
  double sweepOffset = burst.fromHz - burst.toHz;
  // One update stands for 16 frames, so the per-frame factor is raised to the 16th power; this
  // must match the i % 16 below.
  const double sweepFactor = std::pow(DecayPerFrame(burst.sweep), 16);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A swept cutoff is set every 16 frames: smooth to the ear, a sixteenth of the work.
    if (burst.toHz > 0 && i % 16 == 0) {
      filter.Set(burst.toHz + sweepOffset, burst.q);
      sweepOffset *= sweepFactor;
    }
    const Svf::Out o = filter.Process(noise.White());
    const float sample = burst.kind == Burst::Kind::LowPass    ? o.low
                         : burst.kind == Burst::Kind::HighPass ? o.high
                                                               : o.band;
    out[i] = burst.gain * sample * envelope.Next();
  }
  FadeEdges(out, 0, kEndFade);
  return out;
}

void AddAt(Mono& into, const Mono& source, int at, float gain) {
  if (at < 0) at = 0;
  if (into.size() < std::size_t(at) + source.size()) into.resize(std::size_t(at) + source.size());
  for (std::size_t i = 0; i < source.size(); ++i) into[std::size_t(at) + i] += gain * source[i];
}

void AddPanned(Stereo& into, const Mono& source, int at, float gain, float pan) {
  // Pan maps to 0..90 degrees. The centre gives both sides gain 1 and far left gives 1.414 and 0,
  // so the summed power stays at 2.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
  AddAt(into.left, source, at, gain * float(std::cos(angle) * std::sqrt(2.0)));
  AddAt(into.right, source, at, gain * float(std::sin(angle) * std::sqrt(2.0)));
}

void FoldInto(Mono& samples, std::size_t frames) {
  if (frames == 0) return;
  if (samples.size() < frames) samples.resize(frames);
  // Reads only from frames onwards and writes only before it. With 10 samples and 4 frames,
  // samples 4 to 7 land on 0 to 3, and 8 and 9 on 0 and 1.
  for (std::size_t i = frames; i < samples.size(); ++i) samples[i % frames] += samples[i];
  samples.resize(frames);
}

void FadeEdges(Mono& samples, double inSeconds, double outSeconds) {
  // index counts inwards from an edge, so one loop serves both ends and the outermost sample gets
  // gain 0. A fade longer than the clip is cut to the clip's length.
  const auto fade = [&](std::size_t length, auto index) {
    length = std::min(length, samples.size());
    for (std::size_t i = 0; i < length; ++i)
      samples[index(i)] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(length)));
  };
  fade(std::size_t(Frames(inSeconds)), [](std::size_t i) { return i; });
  fade(std::size_t(Frames(outSeconds)), [&](std::size_t i) { return samples.size() - 1 - i; });
}

void RemoveOffset(Mono& samples) {
  // With two samples the bump is zero at both, and scale would divide by zero.
  if (samples.size() < 3) return;
  double sum = 0, bumpSum = 0;
  for (float sample : samples) sum += sample;
  const double n = double(samples.size() - 1);
  const auto bump = [&](std::size_t i) { return 0.5 - 0.5 * std::cos(2 * kPi * double(i) / n); };
  for (std::size_t i = 0; i < samples.size(); ++i) bumpSum += bump(i);
  // Five samples of 0.1 sum to 0.5 and their bump to 2, so scale is 0.25; taking away 0, 0.125,
  // 0.25, 0.125 and 0 leaves a sum of 0.
  const double scale = sum / bumpSum;
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] -= float(scale * bump(i));
}

void Scale(Mono& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

float Peak(const Mono& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

float LoudestRms(const Mono& samples, double windowSeconds) {
  const std::size_t window = std::max<std::size_t>(1, std::min(samples.size(), std::size_t(Frames(windowSeconds))));
  double sum = 0, loudest = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += double(samples[i]) * samples[i];
    // Slides the window by dropping the sample that left it. Only full windows are compared: a
    // window of 2 over 0, 1, 1, 0 gives sums 1, 2, 1, hence an RMS of 1.
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum);
  }
  return float(std::sqrt(std::max(0.0, loudest) / double(window)));
}

// Clamping before the cast keeps it in range, and scaling by 32767 treats both signs alike.
std::vector<std::int16_t> ToPcm(const Mono& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

std::vector<std::int16_t> ToPcm(const Stereo& samples) {
  // The longer side is cut to the shorter one; frames are interleaved, left first.
  const std::size_t frames = std::min(samples.left.size(), samples.right.size());
  std::vector<std::int16_t> pcm(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    pcm[2 * i] = std::int16_t(std::lround(std::clamp(samples.left[i], -1.0f, 1.0f) * 32767.0f));
    pcm[2 * i + 1] = std::int16_t(std::lround(std::clamp(samples.right[i], -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

}  // namespace vx::synth

#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "backends/synth/recipe.h"

// The building blocks of a voice: oscillators, a noise generator, filters and the envelope.
// Everything here is deterministic: the same inputs give the same samples on every run.
namespace tr::synth {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
// How many time constants a fall takes to come down to a thousandth (-60 dB): ln(1000).
inline constexpr double kFallDepth = 3 * std::numbers::ln10;

// A seeded generator of our own (xorshift64*), so noise never depends on the standard
// library's distributions, which differ between implementations.
class NoiseSource {
 public:
  explicit NoiseSource(uint64_t seed);
  uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // In [0, 1) and in [-1, 1).
  float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
  float bipolar() { return unit() * 2.0f - 1.0f; }

 private:
  uint64_t state_;
};

// Spreads one number into a well-mixed one (splitmix64's finaliser); used to derive seeds.
uint64_t mixSeed(uint64_t value);

// Pink noise from white: Paul Kellet's three-pole approximation of a -3 dB/octave slope.
class PinkFilter {
 public:
  float process(float white) {
    b0_ = 0.99765f * b0_ + white * 0.0990460f;
    b1_ = 0.96300f * b1_ + white * 0.2965164f;
    b2_ = 0.57000f * b2_ + white * 1.0526913f;
    return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
  }

 private:
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// One cycle of a waveform, read at a 32-bit phase (a whole cycle is 2^32, so the phase wraps
// by itself) with linear interpolation: far cheaper than std::sin, and its error (below
// -120 dB for a sine) is far under what 16-bit output can show.
class WaveTable {
 public:
  static constexpr int kBits = 12;
  static constexpr size_t kSize = size_t{1} << kBits;

  // A sine.
  WaveTable();
  // A sum of harmonics, `levels[k]` for harmonic k + 1, leaving out those from `highest` up.
  WaveTable(const std::vector<double>& levels, size_t highest);

  float at(uint32_t phase) const {
    constexpr int kFracBits = 32 - kBits;
    const uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) *
                       (1.0f / static_cast<float>(1u << kFracBits));
    return values_[i] + frac * (values_[i + 1] - values_[i]);
  }

 private:
  std::array<float, kSize + 1> values_;
};

// The one sine every voice shares; built once, never changed.
const WaveTable& sineTable();

// Phases in cycles (from 0 up) as 32-bit fractions, and back.
inline uint32_t phaseStep(double cycles) {
  return static_cast<uint32_t>(static_cast<int64_t>(cycles * 4294967296.0 + 0.5));
}
inline float phaseCycles(uint32_t phase) {
  return static_cast<float>(phase) * (1.0f / 4294967296.0f);
}

// The correction that takes the step out of a naive saw or square, smoothing the aliasing a
// bare jump would fold back into the audible range. `t` is the phase and `dt` the phase step,
// both in cycles; written without branches so whole blocks of it run in vector registers.
inline float polyBlep(float t, float dt, float perDt) {
  const float a = t * perDt;        // just after the jump
  const float b = (t - 1) * perDt;  // just before it
  const float after = a + a - a * a - 1;
  const float before = b * b + b + b + 1;
  float correction = t > 1 - dt ? before : 0.0f;
  return t < dt ? after : correction;
}

// A one-pole low-pass; its high-pass is what the low-pass takes away.
class OnePole {
 public:
  void setFrequency(double hz, double sampleRate) {
    double w = std::min(hz / sampleRate, 0.49);
    double keep = std::exp(-2 * kPi * w);
    a_ = static_cast<float>(1 - keep);
    b_ = static_cast<float>(keep);
  }
  // Written so that only one multiply and one add wait on the previous output.
  float lowpass(float x) {
    y_ = b_ * y_ + a_ * x;
    return y_;
  }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1;
  float b_ = 0;
  float y_ = 0;
};

// A resonant band-pass (a state-variable filter in its trapezoidal form, which stays stable
// however fast the centre moves), scaled to unit gain at the centre.
class BandPass {
 public:
  void set(double hz, double q, double sampleRate) {
    double g = std::tan(kPi * std::min(hz / sampleRate, 0.49));
    double k = 1 / q;
    a1_ = static_cast<float>(1 / (1 + g * (g + k)));
    g_ = static_cast<float>(g);
    a2_ = g_ * a1_;
    k_ = static_cast<float>(k);
  }
  float process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + g_ * v1;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return k_ * v1;
  }

 private:
  float g_ = 0, a1_ = 0, a2_ = 0, k_ = 1;
  float ic1_ = 0, ic2_ = 0;
};

// A smooth random wander in [-1, 1]: random points `rate` times a second joined by
// half-cosines. Asked for times that only go forward.
class Wander {
 public:
  Wander(uint64_t seed, double rate);
  double at(double seconds);

 private:
  NoiseSource noise_;
  double rate_;
  double index_ = 0;
  double from_;
  double to_;
};

// The string of a plucked voice: a delay line one period long, filled with a burst of noise
// and fed back through a gentle low-pass (Karplus and Strong's method). `damping` 0 rings
// bright and long, 1 dulls quickly.
class PluckedString {
 public:
  PluckedString(double hz, double damping, double sampleRate, NoiseSource& noise);

  float next() {
    const float a = line_[read_];
    if (++read_ == line_.size()) read_ = 0;
    const float out = a + frac_ * (line_[read_] - a);
    line_[write_] = 0.998f * ((1 - smoothing_) * out + smoothing_ * previous_);
    if (++write_ == line_.size()) write_ = 0;
    previous_ = out;
    return out;
  }

 private:
  std::vector<float> line_;
  size_t read_ = 0;  // the older of the two samples the period falls between
  size_t write_ = 0;
  float frac_ = 0;  // how far the period falls from `read_` towards the next sample
  float smoothing_;
  float previous_ = 0;
};

// The envelope of one note, one sample at a time. See Envelope for its shape.
class EnvelopeGenerator {
 public:
  EnvelopeGenerator(const Envelope& envelope, double gateSeconds, double sampleRate);
  // Multiplies the next `count` samples by the envelope.
  void apply(float* samples, size_t count);
  float next();
  bool done() const { return stage_ == Stage::Done; }

 private:
  enum class Stage { Attack, Decay, Sustain, Release, Done };

  // An exponential fall from 1 that lands on exactly 0 after `length` samples. The powers of
  // its ratio are kept for a run of samples, so a run needs no multiply carried from one
  // sample to the next.
  static constexpr size_t kRun = 32;
  struct Fall {
    double r = 1;
    int64_t left = 0;
    std::array<float, kRun + 1> powers{};
    void begin(int64_t length);
  };

  void enter(Stage stage);

  Stage stage_ = Stage::Attack;
  int64_t time_ = 0;
  int64_t attack_;
  int64_t decay_;
  int64_t release_;
  int64_t gate_;  // -1: struck, never released
  float sustain_;
  float level_ = 0;
  float releaseFrom_ = 0;
  Fall fall_;
};

}  // namespace tr::synth

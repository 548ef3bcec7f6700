#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// A second-order filter in transposed direct form II, in double precision: its poles can sit
// very close to the unit circle (a high-pass at a few tens of hertz), where single precision
// would colour the sound and drift.
namespace tr::synth {

class Biquad {
 public:
  struct Coefficients {
    double b0 = 1, b1 = 0, b2 = 0;
    double a1 = 0, a2 = 0;  // a0 is 1
  };

  Biquad() = default;
  explicit Biquad(const Coefficients& c) : c_(c) {}

  // Butterworth sections (Q = 1/sqrt 2: as flat as a second order gets, 12 dB an octave).
  static Biquad lowpass(double hz, double sampleRate) { return Biquad(design(hz, sampleRate, 1)); }
  static Biquad highpass(double hz, double sampleRate) {
    return Biquad(design(hz, sampleRate, -1));
  }

  double process(double x) {
    const double y = c_.b0 * x + s1_;
    s1_ = c_.b1 * x - c_.a1 * y + s2_;
    s2_ = c_.b2 * x - c_.a2 * y;
    return y;
  }

  const Coefficients& coefficients() const { return c_; }

 private:
  // The bilinear transform of the analogue prototype; `sign` 1 keeps the lows, -1 the highs.
  static Coefficients design(double hz, double sampleRate, int sign) {
    const double w = 2 * std::numbers::pi * std::min(hz / sampleRate, 0.49);
    const double alpha = std::sin(w) / std::numbers::sqrt2;  // sin w / 2Q
    const double cosw = std::cos(w);
    const double a0 = 1 + alpha;
    Coefficients c;
    const double edge = sign > 0 ? (1 - cosw) / 2 : (1 + cosw) / 2;
    c.b0 = edge / a0;
    c.b1 = (sign > 0 ? 2 : -2) * edge / a0;
    c.b2 = edge / a0;
    c.a1 = -2 * cosw / a0;
    c.a2 = (1 - alpha) / a0;
    return c;
  }

  Coefficients c_;
  double s1_ = 0, s2_ = 0;
};

}  // namespace tr::synth

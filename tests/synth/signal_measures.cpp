/*
 * Measures 16-bit clips by their period, spectrum and loudness, and compares the resulting curves.
 * The spectral measures share one path: powerSpectrum cuts the clip into windowed frames, fft
 * transforms each, and the callers group the summed bins by frequency. The period is found without
 * a spectrum, by matching the clip against delayed copies of itself. Nothing is kept between
 * calls, so they can be made in any order.
 */
#include "signal_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace tr::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Works in place and needs a power-of-two length: with any other, the butterflies would index past
// the end. The result is not scaled by the length.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the input in bit-reversed order, with j counting from the top bit down: for n = 8, i = 1,
  // 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k];
        std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= turn;
      }
    }
  }
}

}  // namespace

double periodOf(const std::vector<int16_t>& samples, size_t from, size_t length, size_t shortest,
                size_t longest) {
  double best = -2;
  size_t bestLag = 0;
  std::vector<double> scores(longest + 2, 0.0);
  // Goes one lag past `longest` so that a peak there has a right neighbour. Lags that would read
  // beyond the clip keep a score of 0.
  for (size_t lag = shortest; lag <= longest + 1 && from + length + lag <= samples.size(); ++lag) {
    double cross = 0, a = 0, b = 0;
    for (size_t i = from; i < from + length; ++i) {
      double x = samples[i];
      double y = samples[i + lag];
      cross += x * y;
      a += x * x;
      b += y * y;
    }
    // Dividing by both energies keeps a fading tone's score high; silence scores 0.
    scores[lag] = a > 0 && b > 0 ? cross / std::sqrt(a * b) : 0;
  }
  // The first lag that comes close to the best match is the period, not a multiple of it.
  for (size_t lag = shortest; lag <= longest; ++lag) best = std::max(best, scores[lag]);
  // Starts after `shortest`, whose left neighbour has no score, so a peak at `shortest` itself is
  // not reported.
  for (size_t lag = shortest + 1; lag <= longest; ++lag) {
    if (scores[lag] >= 0.97 * best && scores[lag] >= scores[lag - 1] &&
        scores[lag] >= scores[lag + 1]) {
      bestLag = lag;
      break;
    }
  }
  if (bestLag == 0) return 0;
  // A parabola through the peak and its neighbours finds it between samples.
  double l = scores[bestLag - 1], c = scores[bestLag], r = scores[bestLag + 1];
  double denominator = l - 2 * c + r;
  // Leans towards the higher neighbour: 0.90, 1.00, 0.96 gives 0.5 * -0.06 / -0.14, about 0.21 of
  // a sample later.
  double shift = denominator != 0 ? 0.5 * (l - r) / denominator : 0;
  return static_cast<double>(bestLag) + shift;
}

namespace {

// The power in each bin of a `frame`-point spectrum, summed over Hann-windowed frames that
// overlap by half.
std::vector<double> powerSpectrum(const std::vector<int16_t>& samples, size_t frameSize) {
  std::vector<double> power(frameSize / 2, 0.0);
  std::vector<std::complex<double>> frame(frameSize);
  const auto n = static_cast<double>(frameSize);
  for (size_t start = 0; start < samples.size(); start += frameSize / 2) {
    for (size_t i = 0; i < frameSize; ++i) {
      double window = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / n);
      double x = start + i < samples.size() ? samples[start + i] / 32768.0 : 0;
      frame[i] = x * window;
    }
    fft(frame);
    // Real input mirrors its spectrum, so the lower half is enough.
    for (size_t k = 0; k < frameSize / 2; ++k) power[k] += std::norm(frame[k]);
  }
  return power;
}

}  // namespace

std::vector<double> bandProfile(const std::vector<int16_t>& samples, int sampleRate, size_t bands) {
  constexpr size_t kFrame = 2048;
  const std::vector<double> power = powerSpectrum(samples, kFrame);
  std::vector<double> profile(bands, 0.0);
  const double low = 50, high = 16000;
  for (size_t k = 1; k < kFrame / 2; ++k) {
    double hz = static_cast<double>(k) * sampleRate / kFrame;
    if (hz < low || hz >= high) continue;
    // With 10 bands, 800 Hz gives log(16) / log(320) * 10 = 4.8, so band 4.
    auto band =
        static_cast<size_t>(std::log(hz / low) / std::log(high / low) * static_cast<double>(bands));
    profile[std::min(band, bands - 1)] += power[k];
  }
  // The small addend makes an empty band -90 dB instead of minus infinity.
  for (double& p : profile) p = 10 * std::log10(p + 1e-9);
  return profile;
}

double powerShare(const std::vector<int16_t>& samples, int sampleRate, double fromHz, double toHz) {
  constexpr size_t kFrame = 16384;  // bins under 3 Hz wide: fine enough for the lowest band
  const std::vector<double> power = powerSpectrum(samples, kFrame);
  double in = 0, all = 0;
  for (size_t k = 0; k < power.size(); ++k) {
    const double hz = static_cast<double>(k) * sampleRate / kFrame;
    all += power[k];
    if (hz >= fromHz && hz < toHz) in += power[k];
  }
  return all > 0 ? in / all : 0;
}

std::vector<double> loudnessContour(const std::vector<int16_t>& samples, size_t parts) {
  std::vector<double> contour;
  for (size_t p = 0; p < parts; ++p) {
    // Multiplying first spreads the remainder: 10 samples in 3 parts split at 3 and 6.
    size_t from = samples.size() * p / parts;
    size_t to = std::max(from + 1, samples.size() * (p + 1) / parts);
    contour.push_back(std::sqrt(energy(samples, from, to) / static_cast<double>(to - from)));
  }
  return contour;
}

double energy(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  return sum;
}

// Removing the means ignores a constant offset, such as a gain in decibels. Flat or empty input
// returns 1.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= static_cast<double>(n);
  mb /= static_cast<double>(n);
  double cross = 0, va = 0, vb = 0;
  for (size_t i = 0; i < n; ++i) {
    cross += (a[i] - ma) * (b[i] - mb);
    va += (a[i] - ma) * (a[i] - ma);
    vb += (b[i] - mb) * (b[i] - mb);
  }
  return va > 0 && vb > 0 ? cross / std::sqrt(va * vb) : 1;
}

}  // namespace tr::testing

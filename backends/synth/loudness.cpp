#include "backends/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace tr::synth {

namespace {

// The recommendation gives the filters as coefficients at 48 kHz. These are the analogue
// designs behind them (a high shelf, and a second-order high-pass), which give the same
// coefficients at 48 kHz and the same response at any other rate.
constexpr double kShelfHz = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kShelfBandShare = 0.4996667741545416;
constexpr double kHighpassHz = 38.13547087602444;
constexpr double kHighpassQ = 0.5003270373238773;

// -0.691 dB makes a 1 kHz sine at full scale read -3.01 LUFS, its power's level: it undoes
// the K-weighting's lift at 1 kHz.
constexpr double kOffset = -0.691;
constexpr double kAbsoluteGate = -70;
constexpr double kRelativeGate = -10;
constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;

double loudnessOf(double meanSquare) {
  return meanSquare > 0 ? kOffset + 10 * std::log10(meanSquare)
                        : -std::numeric_limits<double>::infinity();
}

template <class Sample>
LoudnessMeasure measure(std::span<const Sample> samples, double sampleRate, double scale) {
  LoudnessMeasure m;
  Biquad shelf(kWeightingShelf(sampleRate));
  Biquad highpass(kWeightingHighpass(sampleRate));
  // The weighted signal's square, summed over each step of 100 ms; a block is four steps.
  const auto step = static_cast<size_t>(std::llround(kStepSeconds * sampleRate));
  const auto block = static_cast<size_t>(std::llround(kBlockSeconds * sampleRate));
  std::vector<double> stepSums;
  double sum = 0;
  double total = 0;
  size_t inStep = 0;
  for (Sample s : samples) {
    const double x = static_cast<double>(s) * scale;
    m.peak = std::max(m.peak, std::abs(x));
    total += x;
    const double z = highpass.process(shelf.process(x));
    sum += z * z;
    if (++inStep == step) {
      stepSums.push_back(sum);
      sum = 0;
      inStep = 0;
    }
  }
  m.dc = samples.empty() ? 0 : total / static_cast<double>(samples.size());
  std::vector<double> blocks;  // mean squares
  constexpr size_t kStepsPerBlock = 4;
  if (samples.size() < block) {
    double all = sum;
    for (double s : stepSums) all += s;
    blocks.push_back(all / static_cast<double>(block));
  } else {
    for (size_t i = 0; i + kStepsPerBlock <= stepSums.size(); ++i) {
      double b = 0;
      for (size_t k = 0; k < kStepsPerBlock; ++k) b += stepSums[i + k];
      blocks.push_back(b / static_cast<double>(step * kStepsPerBlock));
    }
  }
  auto gatedMean = [&](double gate) {
    double power = 0;
    size_t count = 0;
    for (double b : blocks) {
      if (loudnessOf(b) > gate) {
        power += b;
        ++count;
      }
    }
    return count > 0 ? power / static_cast<double>(count) : 0.0;
  };
  const double absolute = gatedMean(kAbsoluteGate);
  m.lufs = absolute > 0 ? loudnessOf(gatedMean(loudnessOf(absolute) + kRelativeGate))
                        : -std::numeric_limits<double>::infinity();
  return m;
}

}  // namespace

Biquad::Coefficients kWeightingShelf(double sampleRate) {
  const double k = std::tan(std::numbers::pi * kShelfHz / sampleRate);
  const double vh = std::pow(10.0, kShelfGainDb / 20);
  const double vb = std::pow(vh, kShelfBandShare);
  const double a0 = 1 + k / kShelfQ + k * k;
  Biquad::Coefficients c;
  c.b0 = (vh + vb * k / kShelfQ + k * k) / a0;
  c.b1 = 2 * (k * k - vh) / a0;
  c.b2 = (vh - vb * k / kShelfQ + k * k) / a0;
  c.a1 = 2 * (k * k - 1) / a0;
  c.a2 = (1 - k / kShelfQ + k * k) / a0;
  return c;
}

// The recommendation leaves this stage unnormalised (1, -2, 1 on top), and so does this.
Biquad::Coefficients kWeightingHighpass(double sampleRate) {
  const double k = std::tan(std::numbers::pi * kHighpassHz / sampleRate);
  const double a0 = 1 + k / kHighpassQ + k * k;
  Biquad::Coefficients c;
  c.b0 = 1;
  c.b1 = -2;
  c.b2 = 1;
  c.a1 = 2 * (k * k - 1) / a0;
  c.a2 = (1 - k / kHighpassQ + k * k) / a0;
  return c;
}

LoudnessMeasure measureLoudness(std::span<const float> samples, double sampleRate) {
  return measure(samples, sampleRate, 1.0);
}

LoudnessMeasure measureLoudness(std::span<const int16_t> samples, double sampleRate) {
  return measure(samples, sampleRate, 1.0 / 32768);
}

double toDecibels(double share) {
  return share > 0 ? 20 * std::log10(share) : -std::numeric_limits<double>::infinity();
}

}  // namespace tr::synth

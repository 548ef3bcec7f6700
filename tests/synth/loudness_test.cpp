// The loudness meter against signals whose loudness is known: sines at set levels, the gates
// of the recommendation, and noise whose measure must not hang on the sample rate.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "backends/synth/dsp.h"
#include "backends/synth/loudness.h"

namespace tr::synth {
namespace {

std::vector<float> sine(double hz, double dbfs, double seconds, double rate) {
  const double amplitude = std::pow(10.0, dbfs / 20);
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<float>(amplitude *
                              std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  }
  return s;
}

void append(std::vector<float>& to, const std::vector<float>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The coefficients printed in the recommendation for 48 kHz.
TEST(Loudness, TheFiltersAtFortyEightKilohertzAreTheRecommendationsOwn) {
  const Biquad::Coefficients shelf = kWeightingShelf(48000);
  EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-9);
  EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-9);
  EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-9);
  EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-9);
  EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-9);
  const Biquad::Coefficients high = kWeightingHighpass(48000);
  EXPECT_EQ(high.b0, 1);
  EXPECT_EQ(high.b1, -2);
  EXPECT_EQ(high.b2, 1);
  EXPECT_NEAR(high.a1, -1.99004745483398, 1e-9);
  EXPECT_NEAR(high.a2, 0.99007225036621, 1e-9);
}

// A 1 kHz sine reads its power's level, 3.01 dB under its peak's; at other frequencies it
// reads what the recommendation's own 48 kHz filters give there, whatever the rate measured at.
TEST(Loudness, SinesReadTheirLevelThroughTheWeighting) {
  auto reference = [](double hz) {
    const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hz / 48000);
    auto response = [&](const Biquad::Coefficients& c) {
      return (c.b0 + c.b1 * z + c.b2 * z * z) / (1.0 + c.a1 * z + c.a2 * z * z);
    };
    const double gain = std::abs(response({1.53512485958697, -2.69169618940638, 1.19839281085285,
                                           -1.69065929318241, 0.73248077421585}) *
                                 response({1, -2, 1, -1.99004745483398, 0.99007225036621}));
    return 20 * std::log10(gain);
  };
  for (double rate : {44100.0, 48000.0, 96000.0}) {
    for (double dbfs : {0.0, -20.0, -40.0}) {
      SCOPED_TRACE(::testing::Message() << rate << " Hz, " << dbfs << " dBFS");
      EXPECT_NEAR(measureLoudness(sine(1000, dbfs, 5, rate), rate).lufs, dbfs - 3.01, 0.05);
    }
    for (double hz : {40.0, 100.0, 500.0, 2000.0, 8000.0, 15000.0}) {
      SCOPED_TRACE(::testing::Message() << rate << " Hz, a sine at " << hz << " Hz");
      const double expected = -20 - 3.0103 - 0.691 + reference(hz);
      EXPECT_NEAR(measureLoudness(sine(hz, -20, 5, rate), rate).lufs, expected, 0.1);
    }
  }
}

TEST(Loudness, SilenceIsGatedOutAndQuietPassagesUnderTheRelativeGate) {
  constexpr double kRate = 48000;
  // Two seconds of tone in ten of silence: the silence is under the absolute gate. Of the
  // blocks that count, 17 are all tone and three hold three, two and one quarters of it.
  std::vector<float> toneThenSilence = sine(1000, -20, 2, kRate);
  toneThenSilence.resize(static_cast<size_t>(10 * kRate), 0.0f);
  EXPECT_NEAR(measureLoudness(toneThenSilence, kRate).lufs, -23.01 + 10 * std::log10(18.5 / 20),
              0.02);
  // 13 dB quieter either side of it: under the relative gate, so left out too.
  std::vector<float> quietLoudQuiet = sine(1000, -33, 10, kRate);
  append(quietLoudQuiet, sine(1000, -20, 20, kRate));
  append(quietLoudQuiet, sine(1000, -33, 10, kRate));
  EXPECT_NEAR(measureLoudness(quietLoudQuiet, kRate).lufs, -23.01, 0.1);
  // 6 dB quieter: above the relative gate, so it counts and pulls the measure down.
  std::vector<float> nearlyAsLoud = sine(1000, -26, 10, kRate);
  append(nearlyAsLoud, sine(1000, -20, 10, kRate));
  const double meanPower = (std::pow(10, -2.6) / 2 + std::pow(10, -2.0) / 2) / 2;
  EXPECT_NEAR(measureLoudness(nearlyAsLoud, kRate).lufs, 10 * std::log10(meanPower), 0.1);
  const LoudnessMeasure silent = measureLoudness(std::vector<float>(48000, 0.0f), kRate);
  EXPECT_TRUE(std::isinf(silent.lufs) && silent.lufs < 0);
  EXPECT_EQ(silent.peak, 0);
}

// Pink noise (the synthesiser's own, whose slope is made for rates near 44.1 kHz): a gain moves
// its loudness by exactly that many decibels, and the measure does not hang on the rate.
TEST(Loudness, PinkNoiseMeasuresTheSameAtEveryRateAndFollowsItsGain) {
  auto pink = [](double rate, double gain) {
    NoiseSource noise(7);
    PinkFilter filter;
    std::vector<float> s(static_cast<size_t>(8 * rate));
    for (float& x : s) x = static_cast<float>(gain) * filter.process(noise.bipolar());
    return s;
  };
  const double at48 = measureLoudness(pink(48000, 0.5), 48000).lufs;
  EXPECT_GT(at48, -40);
  EXPECT_LT(at48, -5);
  EXPECT_NEAR(measureLoudness(pink(44100, 0.5), 44100).lufs, at48, 0.3);
  EXPECT_NEAR(measureLoudness(pink(48000, 0.25), 48000).lufs, at48 - 6.02, 0.05);
}

// A click shorter than a block counts as one block; its peak and DC offset are its own.
TEST(Loudness, AShortClipIsOneBlockAndItsPeakAndOffsetAreMeasured) {
  constexpr double kRate = 44100;
  const std::vector<float> tone = sine(1000, -20, 0.1, kRate);  // a quarter of a block
  const LoudnessMeasure m = measureLoudness(tone, kRate);
  EXPECT_NEAR(m.lufs, -23.01 - 6.02, 0.1);
  EXPECT_NEAR(m.peak, 0.1, 0.001);
  std::vector<int16_t> offset(44100, 0);
  for (size_t i = 0; i < offset.size(); ++i) offset[i] = static_cast<int16_t>(i % 2 ? 1000 : 3000);
  EXPECT_NEAR(measureLoudness(offset, kRate).dc, 2000.0 / 32768, 1e-9);
}

}  // namespace
}  // namespace tr::synth

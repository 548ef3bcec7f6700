// The limiter on the desktop's mix: nothing passes the ceiling, however loud the sum, and what
// stays under it passes untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "backends/sdl/limiter.h"

namespace tr::sdl {
namespace {

constexpr int kRate = 44100;

std::vector<float> sine(double hz, double amplitude, double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<float>(amplitude *
                              std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  }
  return s;
}

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// Processed in buffers of the size the mixer hands over.
std::vector<float> limit(Limiter& limiter, std::vector<float> s) {
  for (size_t i = 0; i < s.size(); i += 1024) {
    limiter.process(s.data() + i, std::min<size_t>(1024, s.size() - i));
  }
  return s;
}

TEST(Limiter, TwoFullScaleClipsMixedStayUnderFullScale) {
  // Two clips at full scale, one a low tone and one a high one, summed as the mixer sums them
  // (with a click at the start of each, their worst moment), then a quiet tone after them.
  std::vector<float> mix = sine(110, 1, 1);
  const std::vector<float> other = sine(1770, 1, 1);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += other[i];
  mix[0] = 2;
  mix[5000] = -2;
  const std::vector<float> quiet = sine(440, 0.3, 1.5);
  mix.insert(mix.end(), quiet.begin(), quiet.end());
  ASSERT_GT(peakOf(mix), 1.9f);
  Limiter limiter(kRate);
  const std::vector<float> out = limit(limiter, mix);
  EXPECT_LE(peakOf(out), Limiter::kCeiling);
  EXPECT_GT(peakOf(out, 0, kRate), 0.85f) << "it brings the sum down to the ceiling, no further";
  // Brought down, not cut off: only the highest peaks touch the ceiling, where clipping would
  // flatten every crest above it.
  const auto touching = std::count_if(
      out.begin(), out.end(), [](float x) { return std::abs(x) >= Limiter::kCeiling - 1e-4f; });
  EXPECT_LT(touching, kRate / 50);
  // Once the loud part is gone the gain comes back: the quiet tone ends as it went in.
  const size_t late = out.size() - kRate / 2;
  EXPECT_NEAR(peakOf(out, late), 0.3f, 0.003f);
}

TEST(Limiter, WhatStaysUnderTheCeilingPassesOnlyDelayed) {
  const std::vector<float> in = sine(300, 0.8, 0.5);
  Limiter limiter(kRate);
  const std::vector<float> out = limit(limiter, in);
  const size_t delay = limiter.lookahead();
  ASSERT_GT(delay, 0u);
  for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f);
  for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << "at " << i;
}

// The gain goes down ahead of a peak in a ramp, not in a step that would click.
TEST(Limiter, TheGainMovesSmoothly) {
  std::vector<float> in(kRate / 4, 0.5f);
  in[kRate / 8] = 4;
  Limiter limiter(kRate);
  const std::vector<float> out = limit(limiter, in);
  const size_t delay = limiter.lookahead();
  float largestStep = 0;
  for (size_t i = delay + 1; i < out.size(); ++i) {
    if (i - delay == static_cast<size_t>(kRate / 8) || i - delay - 1 == kRate / 8) continue;
    largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
  }
  EXPECT_LE(out[kRate / 8 + delay], Limiter::kCeiling);
  EXPECT_LT(largestStep, 0.5f / static_cast<float>(delay) * 1.01f);
}

}  // namespace
}  // namespace tr::sdl

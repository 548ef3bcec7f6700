#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "backends/synth/biquad.h"

// Loudness as ITU-R BS.1770 (and EBU R128, which builds on it) measures it: the signal through
// the K-weighting filter (a shelf that lifts the highs as the head does, then a high-pass that
// leaves out what the ear hardly hears), its power in 400 ms blocks that overlap by three
// quarters, and the mean of the blocks that pass two gates: above -70 LUFS, and no more than
// 10 LU under the mean of those. Mono: one channel, weighted 1.
namespace tr::synth {

// The two K-weighting stages designed for `sampleRate`; at 48 kHz they are the
// recommendation's own coefficients.
Biquad::Coefficients kWeightingShelf(double sampleRate);
Biquad::Coefficients kWeightingHighpass(double sampleRate);

struct LoudnessMeasure {
  // Integrated loudness in LUFS; -infinity when no block passes the gates (silence).
  double lufs = 0;
  // The highest sample, as a share of full scale, and the mean of the samples (DC offset).
  double peak = 0;
  double dc = 0;
};

// Samples are shares of full scale. A clip shorter than one block is measured as one block,
// the rest of it silence: a click is heard within the ear's window, not spread out to fill it.
LoudnessMeasure measureLoudness(std::span<const float> samples, double sampleRate);
LoudnessMeasure measureLoudness(std::span<const int16_t> samples, double sampleRate);

// Decibels of full scale for a share of it, -infinity for 0.
double toDecibels(double share);

}  // namespace tr::synth

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Measurements the synthesiser's tests make on rendered clips.
namespace tr::testing {

// The period, in samples, that best matches the stretch [from, from + length) of `samples`
// with itself, looking between `shortest` and `longest`: the pitch of a periodic tone.
double periodOf(const std::vector<int16_t>& samples, size_t from, size_t length, size_t shortest,
                size_t longest);

// The average energy in each of `bands` bands spaced evenly in log frequency from 50 Hz to
// 16 kHz, as decibels, over the whole clip.
std::vector<double> bandProfile(const std::vector<int16_t>& samples, int sampleRate, size_t bands);

// The share of the clip's power that lies from `fromHz` up to `toHz`.
double powerShare(const std::vector<int16_t>& samples, int sampleRate, double fromHz, double toHz);

// The clip's loudness (RMS) in each of `parts` equal stretches of it.
std::vector<double> loudnessContour(const std::vector<int16_t>& samples, size_t parts);

// Energy (sum of squares) of the samples in [from, to).
double energy(const std::vector<int16_t>& samples, size_t from, size_t to);

// How alike two vectors are: their correlation, from -1 to 1 (1 for the same shape).
double correlation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace tr::testing

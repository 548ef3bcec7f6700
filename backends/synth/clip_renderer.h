#pragma once

#include <cstdint>
#include <vector>

#include "backends/synth/recipe.h"

namespace tr::synth {

// The whole clip at `sampleRate`, before normalising: a loop exactly its length, with every
// sound that runs past the end carried round to the start; a one-shot as long as its sounds,
// with short fades at both ends.
std::vector<float> renderMix(const Recipe& recipe, double sampleRate);

// Scales the mix so its highest peak sits at `level` of full scale, and rounds it to 16 bits.
std::vector<int16_t> toPcm16(const std::vector<float>& mix, double level);

}  // namespace tr::synth

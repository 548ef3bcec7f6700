/*
 * Multiplies samples by a gain that moves towards its target by at most one fixed step per sample.
 */
#include "backends/sdl/gain_ramp.h"

#include <algorithm>

namespace tr::sdl {

GainRamp::GainRamp(int rampSamples, float gain)
    : step_(1.0f / static_cast<float>(std::max(rampSamples, 1))), gain_(gain), target_(gain) {}

void GainRamp::reset(float gain) {
  gain_.store(gain);
  target_.store(gain);
}

void GainRamp::apply(float* samples, size_t count) {
  float gain = gain_.load();
  const float target = target_.load();
  if (gain == 1 && target == 1) return;
  for (size_t i = 0; i < count; ++i) {
    // The min and max end the last step exactly on the target, which the equality test in
    // settledAt needs.
    gain = gain < target ? std::min(target, gain + step_) : std::max(target, gain - step_);
    samples[i] *= gain;
  }
  gain_.store(gain);
}

}  // namespace tr::sdl

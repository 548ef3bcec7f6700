#pragma once

#include <atomic>
#include <cstddef>

namespace tr::sdl {

// A gain that goes to its target in a straight line over a set number of samples, applied
// sample by sample on the sound thread, so that a sound begins, ends or pauses without a
// step in its waveform (a click). The target may be set from any thread.
class GainRamp {
 public:
  GainRamp(int rampSamples, float gain);

  void setTarget(float target) { target_.store(target); }
  // Jumps there at once; only while nothing is applying the ramp.
  void reset(float gain);
  // Scales the samples, moving the gain one step towards the target after each.
  void apply(float* samples, size_t count);
  // The gain has come to `value` and is meant to stay there.
  bool settledAt(float value) const { return gain_.load() == value && target_.load() == value; }

 private:
  float step_;
  std::atomic<float> gain_;
  std::atomic<float> target_;
};

}  // namespace tr::sdl

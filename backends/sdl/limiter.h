#pragma once

#include <cstddef>
#include <vector>

namespace tr::sdl {

// A look-ahead peak limiter for the whole mix: however many clips sound at once, no sample
// leaves it above the ceiling. It sees each sample `lookahead` samples before it lets it go,
// and brings the gain down smoothly over that time to just what the loudest sample ahead
// needs, then lets it back up over the release; a mix that stays under the ceiling passes
// untouched, only delayed. Runs on the sound thread: nothing is allocated after construction.
class Limiter {
 public:
  // -1 dBFS: room for the conversion to the device's format and its own filters.
  static constexpr float kCeiling = 0.891f;

  Limiter(int sampleRate, float ceiling = kCeiling, double lookaheadSeconds = 0.0015,
          double releaseSeconds = 0.15);

  // Limits in place; what comes out is what went in `lookahead` samples earlier.
  void process(float* samples, size_t count);
  size_t lookahead() const { return window_ - 1; }

 private:
  float ceiling_;
  size_t window_;  // lookahead + 1: every gain below covers this many samples
  float release_;  // share of the way back to 1 the gain goes each sample
  size_t now_ = 0;
  std::vector<float> delayed_;  // the last `lookahead` input samples, a ring
  // The gains each sample needs, kept as a queue whose gains rise from front to back, so
  // its front is the lowest gain the window needs.
  struct Need {
    size_t at;
    float gain;
  };
  std::vector<Need> needs_;
  size_t front_ = 0;
  size_t size_ = 0;
  float held_ = 1;  // the window's need, released slowly
  // The held gains of the window, averaged: the gain reaches each low by the time it is due.
  std::vector<float> heldGains_;
  double heldSum_;
};

}  // namespace tr::sdl

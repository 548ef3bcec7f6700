#include "backends/sdl/limiter.h"

#include <algorithm>
#include <cmath>

namespace tr::sdl {

Limiter::Limiter(int sampleRate, float ceiling, double lookaheadSeconds, double releaseSeconds)
    : ceiling_(ceiling),
      window_(static_cast<size_t>(std::max(1.0, std::round(lookaheadSeconds * sampleRate))) + 1),
      release_(static_cast<float>(1 - std::exp(-1 / (releaseSeconds * sampleRate)))),
      delayed_(window_ - 1, 0.0f),
      needs_(window_),
      heldGains_(window_, 1.0f),
      heldSum_(static_cast<double>(window_)) {}

// Why no sample passes the ceiling: the sample let go now came in `lookahead` samples ago,
// and each of the window's held gains (this one and the `lookahead` before it) was taken while
// that sample was in view, so none is above what it needs; their average is not either.
void Limiter::process(float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i, ++now_) {
    const float in = samples[i];
    const float size = std::abs(in);
    const float need = size > ceiling_ ? ceiling_ / size : 1.0f;
    // The lowest need in view: later samples that need less push out earlier ones that need
    // more; the front leaves when it passes out of the window.
    while (size_ > 0 && needs_[(front_ + size_ - 1) % window_].gain >= need) --size_;
    needs_[(front_ + size_) % window_] = Need{now_, need};
    ++size_;
    if (needs_[front_].at + window_ <= now_) {
      front_ = (front_ + 1) % window_;
      --size_;
    }
    const float lowest = needs_[front_].gain;
    held_ = std::min(lowest, held_ + (1 - held_) * release_);
    const size_t slot = now_ % window_;
    heldSum_ += static_cast<double>(held_) - heldGains_[slot];
    heldGains_[slot] = held_;
    const size_t late = now_ % delayed_.size();
    const float out = delayed_[late];
    delayed_[late] = in;
    // The sum is kept in double precision and cannot drift far, but a gain of 1 stays 1.
    const float gain = std::min(1.0f, static_cast<float>(heldSum_ / static_cast<double>(window_)));
    // The average's rounding can land a hair above what the peak needs; no further.
    samples[i] = std::clamp(out * gain, -ceiling_, ceiling_);
  }
}

}  // namespace tr::sdl

/*
 * Times frames with SDL's performance counter. startFrame() moves the shared mark lastFrame_;
 * rest() and sinceLastFrame() measure from it and leave it in place.
 */
#include "backends/sdl/window/frame_pacer.h"

#include <algorithm>

namespace tr::sdl {

FramePacer::FramePacer(double shortest)
    : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      shortest_(shortest),
      started_(SDL_GetPerformanceCounter()),
      lastFrame_(started_) {}

double FramePacer::seconds(Uint64 from, Uint64 to) const {
  return static_cast<double>(to - from) / frequency_;
}

double FramePacer::startFrame(double longest) {
  const Uint64 now = SDL_GetPerformanceCounter();
  // The cap can only be raised: a `longest` of 0.05 still allows 0.1, while infinity lets a whole
  // sleep through.
  const double frameTime = std::min(seconds(lastFrame_, now), std::max(longest, kLongestFrame));
  lastFrame_ = now;
  return frameTime;
}

double FramePacer::sinceLastFrame() const {
  return seconds(lastFrame_, SDL_GetPerformanceCounter());
}

double FramePacer::sinceStart() const {
  return seconds(started_, SDL_GetPerformanceCounter());
}

void FramePacer::rest() const {
  const double spent = seconds(lastFrame_, SDL_GetPerformanceCounter());
  // The cast drops the fraction, so 6.7 ms left sleeps 6; with a millisecond or less left it
  // returns at once.
  if (spent + 0.001 < shortest_) SDL_Delay(static_cast<Uint32>((shortest_ - spent) * 1000));
}

}  // namespace tr::sdl

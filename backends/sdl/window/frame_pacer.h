#pragma once

#include <SDL.h>

namespace tr::sdl {

// The window's clock: how long each frame lasted, and a rest after a frame drawn sooner than
// the display can show it.
class FramePacer {
 public:
  // `shortest`: the display's refresh interval in seconds.
  explicit FramePacer(double shortest);

  // Starts a frame; the seconds since the last one began, at most `longest`: after a
  // stall (a slow disk, a debugger) the game carries on from where it was, not ahead. A window
  // that slept on purpose until something was due allows for that sleep.
  double startFrame(double longest = kLongestFrame);
  double refreshInterval() const { return shortest_; }
  // Seconds since the last frame began.
  double sinceLastFrame() const;
  // Seconds since the pacer was made.
  double sinceStart() const;
  // The time since the last frame does not count (the game stood still).
  void restart() { lastFrame_ = SDL_GetPerformanceCounter(); }
  // Sleeps what is left of the refresh interval since startFrame(). Vsync normally holds
  // frames to it; where it does not (a virtual display), the loop must not spin.
  void rest() const;

  static constexpr double kLongestFrame = 0.1;

 private:
  double seconds(Uint64 from, Uint64 to) const;

  double frequency_;
  double shortest_;
  Uint64 started_;
  Uint64 lastFrame_;
};

}  // namespace tr::sdl

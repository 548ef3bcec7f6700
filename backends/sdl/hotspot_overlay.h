#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <vector>

#include "backends/sdl/letterbox.h"
#include "platform/types.h"

namespace tr::sdl {

// When the places to tap are shown: while Space is held, and a moment after it is let go.
class HotspotReveal {
 public:
  static constexpr double kLingerSeconds = 1.0;

  void press() { held_ = true; }
  void release(double now) {
    if (held_) until_ = now + kLingerSeconds;
    held_ = false;
  }
  bool shown(double now) const { return held_ || now < until_; }

 private:
  bool held_ = false;
  double until_ = -1;
};

// Draws each canvas rectangle as a soft lit patch with a bright edge, over what is drawn.
void drawHotspots(SDL_Renderer* renderer, const Letterbox& letterbox,
                  const std::vector<Rect>& places);

}  // namespace tr::sdl

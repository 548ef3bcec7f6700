#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <memory>

#include "backends/sdl/pixels.h"

namespace tr::sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A copy of `surface` as RGBA bytes (any pixel format).
Pixels pixelsOf(SDL_Surface* surface);

}  // namespace tr::sdl

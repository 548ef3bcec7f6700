#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <vector>

#include "platform/frontend/letterbox.h"
#include "platform/types.h"

namespace tr::sdl {

// Draws each canvas rectangle as a soft lit patch with a bright edge, over what is drawn.
void drawHotspots(SDL_Renderer* renderer, const Letterbox& letterbox,
                  const std::vector<Rect>& places);

}  // namespace tr::sdl

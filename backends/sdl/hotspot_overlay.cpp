/*
 * Draws each place as a translucent fill, then lays a stronger border over it, in window pixels.
 */
#include "backends/sdl/hotspot_overlay.h"

#include <algorithm>
#include <cmath>

namespace tr::sdl {

void drawHotspots(SDL_Renderer* renderer, const Letterbox& letterbox,
                  const std::vector<Rect>& places) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // An edge a few points wide at any window size.
  const int edge = std::max(2, static_cast<int>(std::lround(letterbox.scale() * 4)));
  for (const Rect& place : places) {
    const PixelBox box = letterbox.toPixelBox(place);
    // A place can come out with no pixels at all, and then it is skipped.
    if (box.w <= 0 || box.h <= 0) continue;
    const SDL_Rect fill{box.x, box.y, box.w, box.h};
    SDL_SetRenderDrawColor(renderer, 255, 214, 120, 70);  // candlelight, as the rooms' lamps
    SDL_RenderFillRect(renderer, &fill);
    SDL_SetRenderDrawColor(renderer, 255, 240, 190, 230);
    // Half the box at most, so opposite sides never overlap: with an edge of 4, a box 6 wide gets
    // 3.
    const int e = std::min({edge, box.w / 2, box.h / 2});
    // The upright sides leave out the corners, which would otherwise be blended twice and look
    // brighter.
    const SDL_Rect sides[] = {{box.x, box.y, box.w, e},
                              {box.x, box.y + box.h - e, box.w, e},
                              {box.x, box.y + e, e, box.h - 2 * e},
                              {box.x + box.w - e, box.y + e, e, box.h - 2 * e}};
    SDL_RenderFillRects(renderer, sides, 4);
  }
}

}  // namespace tr::sdl

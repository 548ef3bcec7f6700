#include "backends/sdl/session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace tr::sdl {

Session::Session(Video video) {
  // Touches are handled as touches; letting SDL also turn them into mouse clicks would tap
  // twice. Likewise the mouse must not pose as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(0) != 0) {
    error_ = std::string("cannot start SDL: ") + SDL_GetError();
    return;
  }
  sdl_ = true;
  if (video == Video::Display) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error_ = std::string("cannot open the display: ") + SDL_GetError();
      return;
    }
    video_ = true;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error_ = std::string("cannot start SDL2_image with PNG support: ") + IMG_GetError();
    return;
  }
  image_ = true;
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
}

Session::~Session() {
  if (ttf_) TTF_Quit();
  if (image_) IMG_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (sdl_) SDL_Quit();
}

}  // namespace tr::sdl

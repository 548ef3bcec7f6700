#include "backends/sdl/session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace tr::sdl {

namespace {

// Drivers SDL falls back on when nothing can be shown: a window there is never seen.
bool isHiddenDriver(const char* name) {
  if (name == nullptr) return true;
  for (const char* hidden : {"offscreen", "dummy", "evdev"}) {
    if (SDL_strcasecmp(name, hidden) == 0) return true;
  }
  return false;
}

bool driverNamed() {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  return named != nullptr && named[0] != '\0';
}

constexpr const char* kNoDisplay =
    "no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one): start the game in a "
    "desktop session, or under xvfb-run for tests; SDL_VIDEODRIVER=NAME picks a video driver";

}  // namespace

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
    // A driver the player names is theirs to choose, hidden or not; one SDL picked alone
    // because nothing else worked would run a game nobody can see until it is killed.
    const bool named = driverNamed();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      noDisplay_ = !named;
      error_ = named ? std::string("cannot open the display: ") + SDL_GetError() : kNoDisplay;
      return;
    }
    video_ = true;
    if (!named && isHiddenDriver(SDL_GetCurrentVideoDriver())) {
      noDisplay_ = true;
      error_ = kNoDisplay;
      return;
    }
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

/*
 * Lets an address through to SDL_OpenURL only if isWebAddress accepts it; a refusal and an SDL
 * failure are each logged and answered with false.
 */
#include "backends/sdl/browser.h"

#include <SDL.h>

#include <string>

namespace tr::sdl {

bool SdlBrowser::open(std::string_view url) {
  const std::string address(url);
  if (!isWebAddress(url)) {
    log_.message("refused to open \"" + address + "\": only http: and https: addresses are opened");
    return false;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    log_.message("cannot open " + address + " in the browser: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace tr::sdl

/*
 * Keeps the window's mode, the stored choice and fullscreenSeen, the value last dealt with, in
 * step.
 */
#include "backends/sdl/window/window_impl.h"

#include "platform/settings_store.h"
#include "platform/window_settings.h"

namespace tr::sdl {

bool GameWindow::Impl::fullscreen() const {
  // The constant has more than one bit and shares one with SDL_WINDOW_FULLSCREEN, so a plain
  // non-zero test would match that mode too.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::Impl::setFullscreen(PersistentStore& store, bool full) {
  SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  store.setInt(kFullscreenKey, full ? 1 : 0);
  fullscreenSeen = full ? 1 : 0;
}

void GameWindow::Impl::followFullscreenSetting(PersistentStore& store) {
  const int32_t asked = store.getInt(kFullscreenKey, -1);
  // A missing value reads as -1 and fullscreenSeen starts at -2, so even an empty store gets past
  // this at first.
  if (asked == fullscreenSeen) return;
  if (asked == 0 || asked == 1) {
    if ((asked == 1) != fullscreen()) {
      SDL_SetWindowFullscreen(window, asked == 1 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    fullscreenSeen = asked;
  } else {
    setFullscreen(store, fullscreen());
  }
}

}  // namespace tr::sdl

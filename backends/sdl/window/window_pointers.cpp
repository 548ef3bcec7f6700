/*
 * Connects presses and the mouse's position to the canvas, the adverts, the hotspot reveal and the
 * cursor.
 */
#include "backends/sdl/window/window_impl.h"

#include "platform/engine.h"

namespace tr::sdl {

void GameWindow::Impl::pointer(Engine& engine, int64_t id, bool down, Vec2 at, double when) {
  if (pointers->pointer(engine, letterbox(engine), id, down, at, when)) {
    reveal.longPressEnded(now());
  }
}

bool GameWindow::Impl::advertPointer(bool down, Vec2 at) const {
  if (!options.adverts) return false;
  const Vec2 p = toOutput(at);
  return options.adverts->pointer(down, p.x, p.y);
}

bool GameWindow::Impl::revealShown() const {
  // While this is true secondsToNextFrame() returns 0, so frames keep running and the reveal's end
  // gets noticed. A pause hides it without touching `reveal`.
  return !pause.paused() && reveal.shown(now(), pointers->longPressHeld(now()));
}

void GameWindow::Impl::updateCursor(const Engine& engine) {
  // The adverts are tested in output pixels, the mouse is kept in window points.
  const Vec2 px = toOutput(pointers->mouse());
  const bool overAdvert = options.adverts && options.adverts->tappableAt(px.x, px.y);
  pointers->updateCursor(engine, letterbox(engine), overAdvert, pause.has(PauseState::kAdvert));
}

}  // namespace tr::sdl

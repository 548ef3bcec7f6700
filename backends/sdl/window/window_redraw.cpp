// When the window runs a frame and when it draws one: a frame runs only when something is due
// (input, a delayed call, a fade, the adverts' next turn, a sound to start); a frame is drawn
// only when its picture differs from the one on screen. Between frames the window sleeps on
// SDL's event queue.

#include <algorithm>
#include <cmath>

#include "backends/sdl/window/window_impl.h"
#include "platform/engine.h"

namespace tr::sdl {

namespace {
// The longest sleep at once: a safety net for a change nothing foresaw, at no real cost.
constexpr double kLongestSleep = 0.25;
}  // namespace

double GameWindow::Impl::secondsToNextFrame(const Engine& engine, const AudioDevice& audio,
                                            bool scripted) {
  // Things that move with no event to tell: a sound waiting to start, a press that may become
  // a long one, the reveal's linger, pictures read ahead or loaded under a cover.
  if (redraw || audio.busy() || pointers->anyPressed() || revealShown() || decoder.busy() ||
      painter->loadingAhead()) {
    return 0;
  }
  const double since = pacer->sinceLastFrame();
  double due = engine.nextChange() - engine.now();
  if (options.adverts) due = std::min(due, options.adverts->secondsToChange());
  due -= since;
  if (due <= 0) return 0;
  // A script is looked at often (its steps are timed), though that runs no frame.
  return std::min(due, scripted ? 0.02 : kLongestSleep);
}

bool GameWindow::Impl::pictureChanged(const Engine& engine) {
  Drawn now;
  now.picture = engine.pictureKey();
  now.adverts = options.adverts ? options.adverts->drawKey() : 0;
  now.reveal = revealShown();
  now.band = advertBand();
  SDL_GetRendererOutputSize(renderer, &now.width, &now.height);
  const bool changed = redraw || !(now == drawn);
  drawn = now;
  redraw = false;
  return changed;
}

}  // namespace tr::sdl

/*
 * Works out sizes and positions in two units that can differ on high-density displays: window
 * points and the renderer's output pixels. The sizes are asked of SDL at each call and not kept,
 * so a resized window needs no update here.
 */
#include "backends/sdl/window/window_impl.h"

#include <algorithm>

#include "platform/engine.h"

namespace tr::sdl {

Letterbox GameWindow::Impl::letterbox(const Engine& engine) const {
  int ow = 0;
  int oh = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  SDL_GetWindowSize(window, &ww, &wh);
  const Screen* screen = engine.currentScreen();
  return Letterbox(screen ? screen->canvasSize : Vec2{720, 1280}, ow, oh, ww, wh, advertBand());
}

void GameWindow::Impl::arrange(Engine& engine) const {
  int ow = 0;
  int oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  // The band can tip the choice: an output of 1000x1100 with a band of 200 leaves 1000x900, which
  // is landscape.
  engine.setArrangement(
      arrangementFor(static_cast<float>(ow), static_cast<float>(oh - advertBand())));
}

int GameWindow::Impl::advertBand() const {
  if (!options.adverts) return 0;
  int ow = 0;
  int oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  return options.adverts->bannerHeight(ow, oh);
}

Vec2 GameWindow::Impl::toOutput(Vec2 at) const {
  int ow = 0;
  int oh = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  SDL_GetWindowSize(window, &ww, &wh);
  // In a window 400 points wide with 800 output pixels, x = 100 becomes 200. The floor of 1 avoids
  // dividing by zero.
  return Vec2{at.x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
              at.y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
}

void GameWindow::Impl::initialSize(int& w, int& h) const {
  if (options.width > 0 && options.height > 0) {
    w = options.width;
    h = options.height;
    return;
  }
  // A portrait window as tall as the desktop comfortably allows.
  SDL_Rect usable{0, 0, 720, 1280};
  SDL_GetDisplayUsableBounds(0, &usable);
  // A usable height of 1000 gives h = 900 and w = 506. If the usable width is only 500, that is
  // too wide, so w becomes 450 and h follows as 800.
  h = std::clamp(usable.h * 9 / 10, kMinHeight, 1280);
  w = h * 9 / 16;
  if (w > usable.w * 9 / 10) {
    w = std::max(usable.w * 9 / 10, kMinWidth);
    h = w * 16 / 9;
  }
}

double GameWindow::Impl::refreshInterval() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  // SDL reports a rate of 0 when it is unknown, which must not be divided by; 60 frames a second
  // is assumed then.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / 60;
}

}  // namespace tr::sdl

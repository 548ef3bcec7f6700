/*
 * Reads the drawn pixels back from the renderer and writes them to a PNG: the canvas's box alone,
 * or the whole output. The read must come after drawing and before SDL_RenderPresent, as in run(),
 * because presenting leaves the back buffer's contents undefined. A failed read returns false with
 * SDL's reason in `error`, and no file is written.
 */
#include "backends/sdl/window/window_capture.h"

#include "backends/sdl/pixels.h"
#include "backends/sdl/window/window_impl.h"
#include "platform/engine.h"

namespace tr::sdl {

bool saveDrawnCanvas(SDL_Renderer* renderer, const Letterbox& letterbox, Vec2 canvas,
                     const std::filesystem::path& file, std::string& error) {
  const PixelBox box = letterbox.toPixelBox(Rect{0, 0, canvas.x, canvas.y});
  Pixels pixels;
  pixels.width = box.w;
  pixels.height = box.h;
  pixels.rgba.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4);
  const SDL_Rect r{box.x, box.y, box.w, box.h};
  // The pitch is in bytes, four to a pixel without padding: a row of 100 pixels takes 400.
  if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), box.w * 4) !=
      0) {
    error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    return false;
  }
  return writePng(file, pixels, error);
}

bool GameWindow::Impl::saveCanvas(const Engine& engine, const std::filesystem::path& file,
                                  std::string& error) {
  const Screen* screen = engine.currentScreen();
  return saveDrawnCanvas(renderer, painter->letterbox(),
                         screen ? screen->canvasSize : Vec2{720, 1280}, file, error);
}

bool GameWindow::Impl::saveWindow(const std::filesystem::path& file, std::string& error) {
  Pixels pixels;
  SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height);
  pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
  // The null rectangle takes in the whole output, so whatever surrounds the canvas is saved too.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                           pixels.width * 4) != 0) {
    error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    return false;
  }
  return writePng(file, pixels, error);
}

}  // namespace tr::sdl

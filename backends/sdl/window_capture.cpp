/*
 * Copies the canvas's pixels back from the renderer and hands them to writePng; a failed read
 * returns false before writePng is called.
 */
#include "backends/sdl/window_capture.h"

#include "backends/sdl/pixels.h"

namespace tr::sdl {

bool saveDrawnCanvas(SDL_Renderer* renderer, const Letterbox& letterbox, Vec2 canvas,
                     const std::filesystem::path& file, std::string& error) {
  const PixelBox box = letterbox.toPixelBox(Rect{0, 0, canvas.x, canvas.y});
  Pixels pixels;
  pixels.width = box.w;
  pixels.height = box.h;
  // Four bytes a pixel with no padding between rows, matching the pitch given to SDL below: a 720
  // by 1280 box takes 2880 bytes a row, 3686400 in all.
  pixels.rgba.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4);
  const SDL_Rect r{box.x, box.y, box.w, box.h};
  if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), box.w * 4) !=
      0) {
    error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    return false;
  }
  return writePng(file, pixels, error);
}

}  // namespace tr::sdl

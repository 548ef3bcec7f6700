/*
 * Moves pictures between PNG files, SDL surfaces and the plain RGBA buffer of Pixels. Reading goes
 * through pixelsOf(), which signals failure by an empty Pixels; readPng() and writePng() turn
 * failures into a message and false.
 */
#include "backends/sdl/pixels.h"

#include <SDL_image.h>

#include <cstring>

#include "backends/sdl/sdl_surface.h"

namespace tr::sdl {

Pixels pixelsOf(SDL_Surface* surface) {
  Pixels out;
  if (surface == nullptr) return out;
  // RGBA32 means the bytes lie in the order R, G, B, A on any processor, which is what
  // Pixels::at() counts on.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t row = static_cast<size_t>(out.width) * 4;
  out.rgba.resize(row * static_cast<size_t>(out.height));
  SDL_LockSurface(rgba.get());
  // Copied row by row because a surface's pitch may be longer than its pixels. At width 3 a row is
  // 12 bytes, so row 2 lands at offset 24 whatever the pitch.
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                row);
  }
  SDL_UnlockSurface(rgba.get());
  return out;
}

bool readPng(const std::filesystem::path& file, Pixels& out, std::string& error) {
  SurfacePtr surface(IMG_Load(file.c_str()));
  if (!surface) {
    error = "cannot read " + file.string() + ": " + IMG_GetError();
    return false;
  }
  out = pixelsOf(surface.get());
  if (out.empty()) {
    error = "cannot convert " + file.string() + ": " + SDL_GetError();
    return false;
  }
  return true;
}

bool writePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error) {
  // Looks at width and height only; the buffer must really hold width * height * 4 bytes. The
  // surface made below borrows it without copying.
  if (pixels.empty()) {
    error = "no picture to write to " + file.string();
    return false;
  }
  // SDL only reads the buffer here, whatever the signature says.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()),
                                                        pixels.width, pixels.height, 32,
                                                        pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = "cannot write " + file.string() + ": " + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace tr::sdl

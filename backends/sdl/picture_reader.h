#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <filesystem>

namespace tr::sdl {

// Reads a picture file into a new surface, or nullptr with SDL's error set. A PNG (what the
// build cooks every picture into) is decoded straight into four bytes a pixel in the order GL
// takes them (ABGR8888, or BGR888 when it has no transparency), so making its texture is a
// plain copy, with no whole converted copy of it beside; any other file goes through
// SDL_image.
SDL_Surface* readPicture(const std::filesystem::path& file);

}  // namespace tr::sdl

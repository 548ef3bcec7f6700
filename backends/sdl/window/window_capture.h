#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/frontend/letterbox.h"

namespace tr::sdl {

// Saves the canvas as just drawn into the renderer's target (before it is presented) as a
// PNG file: the letterboxed canvas area only, without the bars.
bool saveDrawnCanvas(SDL_Renderer* renderer, const Letterbox& letterbox, Vec2 canvas,
                     const std::filesystem::path& file, std::string& error);

}  // namespace tr::sdl

#pragma once

#include <string>
#include <vector>

#include "platform/scene_walk.h"

namespace tr::sdl {

// Whether an object's picture would fill the whole canvas at full strength, as far as its
// place and colour tell: outside every viewport, its rectangle over all of the canvas, alpha
// at least 1. Whether the picture itself has holes is for whoever has it decoded to say.
bool coversCanvas(const Placed& placed, const Rect& canvas);

// The picture files (sprite sources, emoji left out) the next frame will draw, in drawing
// order: those of the topmost covering object and of everything above it.
std::vector<std::string> picturesToDraw(const Engine& engine);

}  // namespace tr::sdl

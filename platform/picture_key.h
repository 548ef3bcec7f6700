#pragma once

#include <cstdint>

namespace tr {

class Engine;

// A digest of everything a painter reads to draw what the engine shows: the canvas, and each
// shown object in drawing order with its place, clip and picture or text as drawn (colours
// clamped, as no painter can show more than fully opaque or less than transparent). Two
// states with the same key draw the same picture, so a frame whose key equals the last
// drawn one's need not be drawn again.
uint64_t pictureKey(const Engine& engine);

}  // namespace tr

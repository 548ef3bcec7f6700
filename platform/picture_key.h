#pragma once

#include <cstdint>

namespace tr {

class Engine;
struct Placed;

// A digest of everything a painter reads to draw what the engine shows: the canvas, and each
// shown object in drawing order with its place, clip and picture or text as drawn (colours
// clamped, as no painter can show more than fully opaque or less than transparent). Two
// states with the same key draw the same picture, so a frame whose key equals the last
// drawn one's need not be drawn again.
uint64_t pictureKey(const Engine& engine);
// The same digest of one shown object: what it draws and where.
uint64_t drawnKey(const Placed& placed);
// Folds `next` into `key`: a digest of a sequence, one value at a time.
uint64_t combineKeys(uint64_t key, uint64_t next);

}  // namespace tr

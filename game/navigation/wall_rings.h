#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tr {

// The four walls of one room, in the order of turning right.
struct WallRing {
  std::array<std::string_view, 4> walls;
};

// The three rooms' rings: first room, second room, third room.
std::span<const WallRing> wallRings();

// True for the 12 wall views, the only views the turn arrows work in.
bool isWallView(std::string_view view);

// The wall `steps` turns to the right of `view` (negative: to the left), or an empty view
// when `view` is not a wall.
std::string_view turnFrom(std::string_view view, int steps);

}  // namespace tr

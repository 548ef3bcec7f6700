/*
 * Looks a wall up by name in three rings of four and steps round the ring it was found in,
 * wrapping at both ends.
 */
#include "game/navigation/wall_rings.h"

namespace tr {

namespace {

constexpr WallRing kRings[] = {
    {{"WALL_FRONT", "WALL_RIGHT", "WALL_BACK", "WALL_LEFT"}},
    {{"NWALL_FRONT", "NWALL_RIGHT", "NWALL_BACK", "NWALL_LEFT"}},
    {{"DROOM1", "DROOM2", "DROOM3", "DROOM4"}},
};

}  // namespace

std::span<const WallRing> wallRings() {
  return kRings;
}

bool isWallView(std::string_view view) {
  return !turnFrom(view, 0).empty();
}

std::string_view turnFrom(std::string_view view, int steps) {
  constexpr int kWalls = 4;
  for (const WallRing& ring : kRings) {
    for (int i = 0; i < kWalls; ++i) {
      if (ring.walls[static_cast<size_t>(i)] != view) continue;
      // C++ keeps the sign in %, so a left turn needs the added kWalls: WALL_FRONT with -1 gives
      // -1 + 4 = 3, WALL_LEFT.
      const int next = ((i + steps) % kWalls + kWalls) % kWalls;
      return ring.walls[static_cast<size_t>(next)];
    }
  }
  return {};
}

}  // namespace tr

#pragma once

#include <cstdint>

namespace tr {

// The room changes a first fade's middle frame can make, one bit each. A fade started by a
// hotspot carries only that hotspot's change; one started on its own carries them all and
// makes the first whose view matches.
inline constexpr uint8_t kClockToPumpkin = 1;   // "TOKEIUP" becomes "KABOTYA"
inline constexpr uint8_t kIntoSecondRoom = 2;   // "WALL_FRONT" becomes "NWALL_FRONT"
inline constexpr uint8_t kBackToFirstRoom = 4;  // "NWALL_BACK" becomes "WALL_BACK"
inline constexpr uint8_t kEveryRoomChange = kClockToPumpkin | kIntoSecondRoom | kBackToFirstRoom;
// The stairs to the cellar and back: only their own hotspots carry these, so a fade started on
// its own never takes the player down or up.
inline constexpr uint8_t kDownToCellar = 8;   // "DENKIOPENPUSH" becomes "DROOM1"
inline constexpr uint8_t kUpFromCellar = 16;  // "DROOM1" becomes "WALL_FRONT"

}  // namespace tr

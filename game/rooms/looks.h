#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/rooms/conditions.h"

namespace tr {

// A thing in the rooms that looks as if it wants something but does nothing when tapped as it
// is: its tap says a line about it instead of nothing, while its condition holds (an empty
// hollow, a puzzle that no longer moves), and another once it no longer does (the hollow
// filled), if it has one. The handler is bound after the thing's own action, or, on a place
// an item is used, before it and for an empty hand only: an item held out is answered by the
// item bar, and the line for a filled place must not follow the use that fills it.
// A thing no item use stands behind (a candle, the last door) answers an item held out too:
// while `refuses` holds after its own action, `heldLine` says that the item will not do and
// what the thing waits for.
// A thing that works as it is tapped (a bulb lit, a button pressed) says its line without the
// rattle of a thing that will not do anything: always, or only its second line.
enum class Quiet : uint8_t { Never, DoneLine, Always };

struct Look {
  std::string_view handler;
  Condition when;
  std::string_view line;
  std::string_view doneLine = {};
  bool emptyHanded = false;
  Condition refuses = {};
  std::string_view heldLine = {};
  Quiet quiet = Quiet::Never;
};

std::span<const Look> looks();

// How many characters of a said line the strip over the view holds on one line: a longer
// line is broken at spaces, so that it never runs under the controls at the view's corner.
inline constexpr std::size_t kRoomLineChars = 38;

}  // namespace tr

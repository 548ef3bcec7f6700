#pragma once

#include <span>
#include <string_view>

#include "game/rooms/conditions.h"

namespace tr {

// A thing in the rooms that looks as if it wants something but does nothing when tapped as it
// is: its tap says a line about it instead of nothing, while its condition holds (an empty
// hollow, a puzzle that no longer moves). The handler is bound after the thing's own action.
struct Look {
  std::string_view handler;
  Condition when;
  std::string_view line;
};

std::span<const Look> looks();

}  // namespace tr

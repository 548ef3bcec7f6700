#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/rooms/conditions.h"
#include "game/shared/int_field.h"

namespace tr {

// One puzzle lock's opening handler: the puzzle result it accepts, the further condition
// tested after the lock's own flag, the view it shows, and when.
struct LockOpening {
  std::string_view handler;
  IntField<MoveManager> flag = nullptr;
  int32_t result = 0;          // the value of buttonNo that opens it
  bool orLampCounter = false;  // also opens on buttonNo2 at `result`
  Condition further = {};
  // What a try says while `further` does not hold, whatever code it was made with: the
  // thing that holds the lock, named where the player looks.
  std::string_view waitLine = {};
  std::string_view openedView;
  // Said as the opened view shows, where it holds nothing to take: an empty box taken for a
  // reward unfound sends a player back to it again and again.
  std::string_view openedLine = {};
  float displaySeconds = 0.18f;
  bool putsCandlesOut = false;
};

// The sixteen puzzle locks, 1 to 17 without the clock (lock 4).
std::span<const LockOpening> lockOpenings();

}  // namespace tr

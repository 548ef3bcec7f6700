#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/wrap_text.h"

namespace tr {

// The hints for one lock (or the last door, or a puzzle that opens no lock), as
// assets/hints/hints.json writes them.
struct LockHint {
  std::string lock;                  // "1" to "17", "door", or a name of its own
  std::string title;                 // what the panel calls it
  std::vector<std::string> views;    // views on which the panel offers this one first
  std::array<std::string, 3> tiers;  // a nudge, a pointer, the answer
  bool opensNothing = false;         // offered only on its own views, never as the next step
};

// Reads hint texts; every problem found is added to `problems` as "FILE: ...", and then
// nothing is returned.
std::vector<LockHint> parseLockHints(std::string_view text, const std::string& file,
                                     std::vector<std::string>& problems);

// The game's own hints, built into the program from assets/hints/hints.json, the locks in
// the order of the route.
const std::vector<LockHint>& lockHints();

}  // namespace tr

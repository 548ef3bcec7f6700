#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/wrap_text.h"

namespace tr {

// The hints for one lock (or the last door, or a puzzle that opens no lock), as
// assets/hints/hints.json writes them.
// A first tier that takes the place of the lock's own once the player has come further: the
// saved keys it waits for all hold (a screw out, a tool made), so a nudge never tells the
// player to do what is done, nor names what they have not seen yet.
struct LaterNudge {
  std::vector<std::string> once;  // saved keys ("KEY_NEZI2") that must all be non-zero
  std::string nudge;
};

struct LockHint {
  std::string lock;                  // "1" to "17", "door", or a name of its own
  std::string title;                 // what the panel calls it
  std::vector<std::string> views;    // views on which the panel offers this one first
  std::array<std::string, 3> tiers;  // a nudge, a pointer, the answer
  bool opensNothing = false;         // offered only on its own views, never as the next step
  // Views where its clue is seen: standing there (or on the clue's wall, once the wall's own
  // locks are open) the panel offers this lock.
  std::vector<std::string> clues;
  std::vector<LaterNudge> laterNudges;  // in the order of the route; the last that holds wins
};

// The first tier to show of `hint`, given what `saved` reads of the saved game.
const std::string& nudgeOf(const LockHint& hint,
                           const std::function<int32_t(const std::string&)>& saved);

// Reads hint texts; every problem found is added to `problems` as "FILE: ...", and then
// nothing is returned.
std::vector<LockHint> parseLockHints(std::string_view text, const std::string& file,
                                     std::vector<std::string>& problems);

// The game's own hints, built into the program from assets/hints/hints.json, the locks in
// the order of the route.
const std::vector<LockHint>& lockHints();

}  // namespace tr

#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "game/comforts/hint_texts.h"

namespace tr {

// Which hint the panel offers to a player standing on `view`, of `hints` in the order of the
// route, `isDone` saying which are behind the player:
// 1. one whose own views include this view (a puzzle that opens nothing only here);
// 2. else the first lock still shut that lies further in from this view (one of its views
//    is reached from here by tapping closer);
// 3. else, on a close-up, one whose clue is seen here or further in (the painting's lock at
//    the painting);
// 4. else the first lock still shut on the same wall;
// 5. else the first lock still shut whose clue is on this wall;
// 6. else the first lock still shut in the route.
// Never one that is done; nullptr once every lock is.
const LockHint* chooseHint(std::span<const LockHint> hints, std::string_view view,
                           const std::function<bool(const LockHint&)>& isDone);

}  // namespace tr

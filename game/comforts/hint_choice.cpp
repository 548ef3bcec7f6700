#include "game/comforts/hint_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/navigation/back_table.h"
#include "game/navigation/wall_rings.h"

namespace tr {

namespace {

// `view` and every view its back control leads to, up to its wall. A close-up reached from
// two places belongs to the wall it is drawn on: the desk's end seen from the windows does
// not make the desk's locks the windows' (a player there is offered the windows' own).
std::vector<std::string_view> viewAndAbove(std::string_view view) {
  std::vector<std::string_view> found{view};
  for (std::string_view parent = parentOf(view); !parent.empty(); parent = parentOf(parent)) {
    if (std::find(found.begin(), found.end(), parent) != found.end()) break;
    found.push_back(parent);
  }
  return found;
}

bool contains(const std::vector<std::string_view>& views, std::string_view view) {
  return std::find(views.begin(), views.end(), view) != views.end();
}

// Whether any of the hint's views passes `test`.
template <class Test>
bool anyView(const LockHint& hint, Test test) {
  return std::any_of(hint.views.begin(), hint.views.end(),
                     [&](const std::string& v) { return test(viewAndAbove(v)); });
}

// Whether one of the hint's clues is seen on `view` or further in from it; only on a
// close-up: a whole wall offers its own locks first.
bool clueHere(const LockHint& hint, std::string_view view) {
  if (isWallView(view)) return false;
  return std::any_of(hint.clues.begin(), hint.clues.end(),
                     [&](const std::string& clue) { return contains(viewAndAbove(clue), view); });
}

// Whether one of the hint's clues is seen on one of `walls` or a close-up of them.
bool clueOnWalls(const LockHint& hint, const std::vector<std::string_view>& walls) {
  return std::any_of(hint.clues.begin(), hint.clues.end(), [&](const std::string& clue) {
    const std::vector<std::string_view> above = viewAndAbove(clue);
    return std::any_of(walls.begin(), walls.end(),
                       [&](std::string_view wall) { return contains(above, wall); });
  });
}

}  // namespace

const LockHint* chooseHint(std::span<const LockHint> hints, std::string_view view,
                           const std::function<bool(const LockHint&)>& isDone) {
  const std::vector<std::string_view> here = viewAndAbove(view);
  std::vector<std::string_view> walls;
  for (std::string_view v : here) {
    if (isWallView(v)) walls.push_back(v);
  }
  // A hint placed on a whole wall (a door in it) comes after the close-ups of that wall: the
  // things in them are what the door waits for.
  const auto sameView = [&](const LockHint& h) {
    return !isWallView(view) && std::find(h.views.begin(), h.views.end(), view) != h.views.end();
  };
  const auto furtherIn = [&](const LockHint& h) {
    return anyView(
        h, [&](const std::vector<std::string_view>& above) { return contains(above, view); });
  };
  const auto sameWall = [&](const LockHint& h) {
    return anyView(h, [&](const std::vector<std::string_view>& above) {
      return std::any_of(walls.begin(), walls.end(),
                         [&](std::string_view wall) { return contains(above, wall); });
    });
  };
  const auto anywhere = [](const LockHint&) { return true; };
  const auto cluesHere = [&](const LockHint& h) { return clueHere(h, view); };
  const auto cluesOnWall = [&](const LockHint& h) { return clueOnWalls(h, walls); };

  struct Tier {
    std::function<bool(const LockHint&)> near;
    bool evenOpeningNothing;
  };
  const Tier tiers[] = {{sameView, true},  {furtherIn, false},   {cluesHere, false},
                        {sameWall, false}, {cluesOnWall, false}, {anywhere, false}};
  for (const Tier& tier : tiers) {
    for (const LockHint& hint : hints) {
      if (hint.opensNothing && !tier.evenOpeningNothing) continue;
      if (tier.near(hint) && !isDone(hint)) return &hint;
    }
  }
  return nullptr;
}

}  // namespace tr

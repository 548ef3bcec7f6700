#include "game/comforts/hint_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/navigation/back_table.h"
#include "game/navigation/wall_rings.h"

namespace tr {

namespace {

// `view` and every view its back control can lead to, by either way out of a close-up
// reached from two places, up to the walls.
std::vector<std::string_view> viewAndAbove(std::string_view view) {
  std::vector<std::string_view> found{view};
  for (size_t i = 0; i < found.size(); ++i) {
    std::string_view parents[2] = {parentOf(found[i]), {}};
    if (const SharedCloseUp* shared = findSharedCloseUp(found[i])) {
      parents[1] = shared->alternativeParent;
    }
    for (std::string_view parent : parents) {
      if (!parent.empty() && std::find(found.begin(), found.end(), parent) == found.end()) {
        found.push_back(parent);
      }
    }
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

  struct Tier {
    std::function<bool(const LockHint&)> near;
    bool evenOpeningNothing;
  };
  const Tier tiers[] = {{sameView, true}, {furtherIn, false}, {sameWall, false}, {anywhere, false}};
  for (const Tier& tier : tiers) {
    for (const LockHint& hint : hints) {
      if (hint.opensNothing && !tier.evenOpeningNothing) continue;
      if (tier.near(hint) && !isDone(hint)) return &hint;
    }
  }
  return nullptr;
}

}  // namespace tr

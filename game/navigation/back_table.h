#pragma once

#include <span>
#include <string_view>

namespace tr {

// A close-up and the view its back control leads to.
struct BackStep {
  std::string_view view;
  std::string_view parent;
};

// A close-up reachable from two views. Its usual parent is in the back table; the other one
// is taken once AAABack2 has marked that the player came in that way.
struct SharedCloseUp {
  std::string_view view;
  std::string_view alternativeParent;
};

// The 98 close-ups that have a parent, grouped by parent. Walls, "DENKIOPENPUSH" and the
// numbered cells have none.
std::span<const BackStep> backTable();
// "DESK", "DEKABOTYA1" and "SOTODESK" with their alternative parents.
std::span<const SharedCloseUp> sharedCloseUps();

// The usual parent of `view`, or an empty view when it has none.
std::string_view parentOf(std::string_view view);
// The shared close-up entry for `view`, or nullptr.
const SharedCloseUp* findSharedCloseUp(std::string_view view);

}  // namespace tr

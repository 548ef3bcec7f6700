#pragma once

#include <string>
#include <vector>

namespace tr {
class Engine;
}

namespace tr::app {

// The views a tap may lead to from the one the game screen shows, likeliest first: the
// close-ups whose back control leads to it, the walls a turn away, the view its own back
// control leads to, and the other close-ups of that one (a lock's opened view). Nothing on
// a screen without the game's MoveManager. The window reads their pictures ahead.
std::vector<std::string> viewsNext(const Engine& engine);

// The same for a named view.
std::vector<std::string> viewsNextTo(const std::string& view);

}  // namespace tr::app

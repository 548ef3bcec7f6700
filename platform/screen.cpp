/*
 * Searches the roots in order, each whole tree before the next.
 */
#include "platform/screen.h"

namespace tr {

SceneObject* Screen::findAny(std::string_view name) const {
  for (const auto& r : roots) {
    if (auto* hit = findInTree(*r, name)) return hit;
  }
  return nullptr;
}

}  // namespace tr

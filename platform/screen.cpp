/*
 * Looks objects up by name across a screen's roots and switches the screen between two
 * arrangements. The portrait one is captured from the live objects when the landscape one is
 * given, so that must happen while they still stand in portrait.
 */
#include "platform/screen.h"

#include <atomic>

namespace tr {

uint64_t Screen::nextSerial() {
  // Atomic, so screens built on different threads still get distinct serials.
  static std::atomic<uint64_t> next{1};
  return next++;
}

SceneObject* Screen::findAny(std::string_view name) const {
  for (const auto& r : roots) {
    if (auto* hit = findInTree(*r, name)) return hit;
  }
  return nullptr;
}

void Screen::setLandscape(ScreenArrangement landscape) {
  portrait_ = ScreenArrangement{canvasSize, {}};
  for (const auto& [object, placement] : landscape.placements) {
    // Records only objects the landscape arrangement names; a switch leaves others where they are.
    if (const auto o = object.lock()) portrait_.placements.emplace_back(o, placement.takenFrom(*o));
  }
  landscape_ = std::move(landscape);
  arrangement_ = Arrangement::Portrait;
}

bool Screen::arrange(Arrangement arrangement) {
  if (!landscape_) arrangement = Arrangement::Portrait;
  if (arrangement == arrangement_) return false;
  const ScreenArrangement& to = arrangement == Arrangement::Landscape ? *landscape_ : portrait_;
  canvasSize = to.canvas;
  for (const auto& [object, placement] : to.placements) {
    // An object that no longer exists is passed over.
    if (const auto o = object.lock()) placement.applyTo(*o);
  }
  arrangement_ = arrangement;
  return true;
}

}  // namespace tr

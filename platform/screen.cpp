#include "platform/screen.h"

namespace tr {

namespace {
SceneObject* findIn(SceneObject& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (const auto& c : o.children()) {
    if (auto* hit = findIn(*c, name)) return hit;
  }
  return nullptr;
}
}  // namespace

SceneObject* Screen::findAny(std::string_view name) const {
  for (const auto& r : roots) {
    if (auto* hit = findIn(*r, name)) return hit;
  }
  return nullptr;
}

}  // namespace tr

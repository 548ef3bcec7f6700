/*
 * Turns a key name into a press of an on-screen button. It gathers the shown objects whose
 * shortcut lists the key, then tries them from the top down and presses the first button that the
 * hit test finds at its own position.
 */
#include "platform/key_shortcuts.h"

#include <cmath>
#include <vector>

#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr {

bool KeyShortcut::listens(std::string_view key) const {
  size_t start = 0;
  while (start < keys.size()) {
    size_t end = keys.find(' ', start);
    if (end == std::string::npos) end = keys.size();
    if (std::string_view(keys).substr(start, end - start) == key) return true;
    start = end + 1;
  }
  return false;
}

Button* pressKey(Engine& engine, std::string_view key) {
  // Two spaces in a row in a shortcut's `keys` make an empty name, which an empty key would match.
  if (key.empty()) return nullptr;
  const Screen* screen = engine.currentScreen();
  const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
  // Collected first and pressed after the walk, so that whatever a press sets off cannot change
  // the scene in the middle of it.
  std::vector<Placed> listening;
  walkShown(engine, [&](const Placed& placed) {
    const KeyShortcut* shortcut = placed.object->getComponent<KeyShortcut>();
    if (shortcut != nullptr && shortcut->listens(key)) listening.push_back(placed);
  });
  // Later in drawing order lies on top.
  for (auto it = listening.rbegin(); it != listening.rend(); ++it) {
    Button* own = it->object->getComponent<Button>();
    if (own == nullptr) continue;
    // Controllers put away a control they do not offer by moving it off the canvas.
    const Vec2 at{it->rect.x, it->rect.y};
    if (std::fabs(at.x) > canvas.x / 2 || std::fabs(at.y) > canvas.y / 2) continue;
    const HitResult hit = engine.hitTest(at);
    // A covered control is passed over, and one further down may still take the key.
    if (hit.button != own) continue;
    own->press();
    return own;
  }
  return nullptr;
}

}  // namespace tr

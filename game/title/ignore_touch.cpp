#include "game/title/ignore_touch.h"

#include <cassert>

namespace tr {

void IgnoreTouch::describe(TypeBuilder<IgnoreTouch>& type, const Registry& registry) {
  // The engine's types are registered before the game's; without Button the layout would
  // report "onTap" as an unknown field of IgnoreTouch.
  const TypeInfo* button = registry.typeOf<Button>();
  assert(button != nullptr && "registerEngineTypes() must run before registerTitleTypes()");
  if (button != nullptr) type.inherit(*button);
}

bool IgnoreTouch::hitTest(Vec2 canvasPoint) const {
  (void)canvasPoint;
  return false;
}

}  // namespace tr

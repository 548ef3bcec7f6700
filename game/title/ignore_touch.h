#pragma once

#include "platform/elements.h"
#include "platform/registry.h"

namespace tr {

// A button that never takes a tap: its hit test always says no, so a tap on it reaches
// whatever lies beneath and its own bindings never run. For decorations laid over
// controls. Registered as a Button subtype, so a layout may give it the button's fields.
class IgnoreTouch : public Button {
 public:
  static void describe(TypeBuilder<IgnoreTouch>& type, const Registry& registry);

  bool hitTest(Vec2 canvasPoint) const override;
};

}  // namespace tr

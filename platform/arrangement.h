#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace tr {

class SceneObject;

// How a screen is laid out: as the layout's objects stand (portrait, the game's own shape), or
// in the layout's second arrangement for a window or a phone wider than tall.
enum class Arrangement { Portrait, Landscape };

// The arrangement that suits an area of that size: landscape when it is wider than tall.
Arrangement arrangementFor(float width, float height);
const char* arrangementName(Arrangement arrangement);

// What an arrangement sets of one object; the values it leaves out stay as they are.
struct Placement {
  std::optional<Vec3> position;
  std::optional<Vec2> size;
  std::optional<float> scale;
  std::optional<bool> active;

  void applyTo(SceneObject& object) const;
  // The object's values now, for the fields this placement sets.
  Placement takenFrom(const SceneObject& object) const;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// One arrangement of a screen: the canvas and the objects it places.
struct ScreenArrangement {
  Vec2 canvas{720, 1280};
  std::vector<std::pair<std::weak_ptr<SceneObject>, Placement>> placements;
};

}  // namespace tr

/*
 * Works out an object's canvas rectangle from its root down, with the arithmetic of walkShown but
 * without the active and clipping checks.
 */
#include "platform/scene_walk.h"

#include <vector>

namespace tr {

Rect canvasRectOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) chain.push_back(o);
  Vec2 origin{0, 0};
  float scale = 1;
  Rect rect;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const SceneObject& o = **it;
    rect = Rect{origin.x + o.position().x * scale, origin.y + o.position().y * scale,
                o.size().x * scale, o.size().y * scale};
    origin = Vec2{rect.x, rect.y};
    // Applied last because scale affects only what lies below: under a root at x 100 with scale 2,
    // a child at x 10 lands at 120.
    scale *= o.scale();
  }
  return rect;
}

}  // namespace tr

/*
 * Two read-only queries over the scene tree. One walks down from named objects and gathers
 * distinct sprite sources; the other climbs from an object to its root, then folds positions and
 * scales back down into a canvas rectangle.
 */
#include "platform/scene_walk.h"

#include <algorithm>
#include <vector>

#include "platform/assets.h"

namespace tr {

std::vector<std::string> picturesWithin(const Engine& engine,
                                        const std::vector<std::string>& objects) {
  std::vector<std::string> sources;
  for (const std::string& name : objects) {
    const SceneObject* root = engine.find(name);
    if (root == nullptr) continue;
    walkTree(*root, [&](const SceneObject& o) {
      if (!o.activeSelf()) return Walk::Over;
      const auto* image = o.getComponent<ImageElement>();
      // The linear search drops repeats while keeping the order of first appearance.
      if (image && image->sprite && !isEmoji(image->sprite->source) &&
          std::find(sources.begin(), sources.end(), image->sprite->source) == sources.end()) {
        sources.push_back(image->sprite->source);
      }
      return Walk::Into;
    });
  }
  return sources;
}

Rect canvasRectOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) chain.push_back(o);
  Vec2 origin{0, 0};
  float scale = 1;
  Rect rect;
  // Runs root first, because each rectangle needs the origin and scale built up above it. A root
  // at x 100 with scale 2 puts a child at x 10, width 5, at x 120 with width 10.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const SceneObject& o = **it;
    rect = Rect{origin.x + o.position().x * scale, origin.y + o.position().y * scale,
                o.size().x * scale, o.size().y * scale};
    origin = Vec2{rect.x, rect.y};
    // Applied after the rectangle is taken, so an object's own scale affects only what lies below
    // it.
    scale *= o.scale();
  }
  return rect;
}

}  // namespace tr

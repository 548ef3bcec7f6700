#pragma once

#include <string>
#include <vector>

#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

namespace tr {

// One shown object as it lies on the canvas.
struct Placed {
  SceneObject* object;
  Rect rect;    // on the canvas
  float scale;  // of the object's own units against the canvas
  Rect clip;    // the enclosing viewports' intersection (the whole canvas when none)
};

// Visits every shown object in drawing order: parents before children, earlier siblings
// before later ones, the current screen before the survivors. Inside a viewport an object
// with a size that lies wholly outside it is skipped with everything below it (what is
// below an object is expected to lie within it), so a large clipped panel costs only what
// is on screen.
template <class F>
void walkShown(const Engine& engine, F&& visit) {
  const Screen* screen = engine.currentScreen();
  const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
  const Rect whole{0, 0, canvas.x, canvas.y};
  struct Walker {
    F& visit;
    void operator()(SceneObject& o, Vec2 origin, float scale, const Rect& clip, bool clipped) {
      if (!o.activeSelf()) return;
      const Rect rect{origin.x + o.position().x * scale, origin.y + o.position().y * scale,
                      o.size().x * scale, o.size().y * scale};
      // Groups have no size of their own and are never culled.
      const bool sized = rect.w > 0 && rect.h > 0;
      if (clipped && sized && !rect.overlaps(clip)) return;
      visit(Placed{&o, rect, scale, clip});
      Rect inner = clip;
      bool innerClipped = clipped;
      if (o.getComponent<Viewport>()) {
        inner = clip.intersect(rect);
        innerClipped = true;
      }
      const float childScale = scale * o.scale();
      for (const auto& child : o.children()) {
        (*this)(*child, Vec2{rect.x, rect.y}, childScale, inner, innerClipped);
      }
    }
  } walker{visit};
  engine.forEachRoot([&](SceneObject& root) { walker(root, Vec2{0, 0}, 1, whole, false); });
}

// Where an object lies on the canvas whether or not it is shown.
Rect canvasRectOf(const SceneObject& object);

// The picture files (sprite sources, emoji left out) of the named objects and of everything
// active within them, each once, in the order the names and the objects come: what a tap
// that shows one of them will draw, for a painter to read ahead. Names no object has are
// passed over.
std::vector<std::string> picturesWithin(const Engine& engine,
                                        const std::vector<std::string>& objects);

}  // namespace tr

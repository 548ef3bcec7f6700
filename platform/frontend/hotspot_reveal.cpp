/*
 * Collects the visible parts of buttons with bindings inside clipped views by walking the shown
 * scene and asking the engine's own hit test, so the answer agrees with real taps.
 */
#include "platform/frontend/hotspot_reveal.h"

#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr {

std::vector<Rect> tappableInViews(const Engine& engine) {
  const Screen* screen = engine.currentScreen();
  const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
  std::vector<Rect> found;
  walkShown(engine, [&](const Placed& placed) {
    // The origin is mid-canvas, so an unclipped object has a canvas-sized clip at 0, 0. On a 720
    // by 1280 canvas, a clip 900 high marks a viewport.
    const bool inViewport = placed.clip.w < canvas.x || placed.clip.h < canvas.y ||
                            placed.clip.x != 0 || placed.clip.y != 0;
    if (!inViewport || placed.rect.w <= 0 || placed.rect.h <= 0) return;
    const Button* button = placed.object->getComponent<Button>();
    if (button == nullptr || button->onTap.empty()) return;
    if (!placed.rect.overlaps(placed.clip)) return;
    const Rect shown = placed.rect.intersect(placed.clip);
    // What lies on top decides: a hotspot under a cover or an opened close-up is not offered.
    const HitResult hit = engine.hitTest(Vec2{shown.x, shown.y});
    if (hit.button != button) return;
    found.push_back(shown);
  });
  return found;
}

}  // namespace tr

/*
 * Finds the picture files the next frame needs by walking the shown objects in drawing order and
 * forgetting what was gathered whenever an object covers the canvas.
 */
#include "backends/sdl/cover.h"

#include <algorithm>

#include "backends/sdl/picture_files.h"
#include "platform/elements.h"

namespace tr::sdl {

bool coversCanvas(const Placed& placed, const Rect& canvas) {
  const Rect& r = placed.rect;
  // Inside a viewport an object covers at most the viewport.
  if (placed.clip.w < canvas.w || placed.clip.h < canvas.h) return false;
  // Heights grow upwards, so covering means a bottom at or below the canvas's and a top at or
  // above it.
  if (r.left() > canvas.left() || r.right() < canvas.right() || r.bottom() > canvas.bottom() ||
      r.top() < canvas.top()) {
    return false;
  }
  const auto* image = placed.object->getComponent<ImageElement>();
  return image != nullptr && image->color.a >= 1;
}

std::vector<std::string> picturesToDraw(const Engine& engine) {
  const Screen* screen = engine.currentScreen();
  const Vec2 size = screen ? screen->canvasSize : Vec2{720, 1280};
  const Rect canvas{0, 0, size.x, size.y};
  std::vector<std::string> sources;
  walkShown(engine, [&](const Placed& placed) {
    // The list is emptied before this object's own picture is added, so the covering picture
    // stays: a, b, covering c, d gives c, d.
    if (coversCanvas(placed, canvas)) sources.clear();
    const auto* image = placed.object->getComponent<ImageElement>();
    if (image == nullptr || !image->sprite || image->color.a <= 0) return;
    const std::string& source = image->sprite->source;
    if (isEmoji(source) || std::find(sources.begin(), sources.end(), source) != sources.end()) {
      return;
    }
    sources.push_back(source);
  });
  return sources;
}

}  // namespace tr::sdl

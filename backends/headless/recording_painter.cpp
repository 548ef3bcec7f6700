/*
 * Stands in for a painter by keeping lists instead of pixels. Drawing walks the shown objects and
 * replaces the record of the last frame, while saving draws first and then appends a line to
 * `saved` or fails with a prepared reason.
 */
#include "backends/headless/recording_painter.h"

#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr {

RecordingPainter::RecordingPainter(int width, int height)
    : width_(width), height_(height), letterbox_(Vec2{720, 1280}, width, height) {}

bool RecordingPainter::draw(const Engine& engine, const std::vector<Rect>& places) {
  const Screen* screen = engine.currentScreen();
  // Rebuilt on each draw: resize() only stores the new size, and screens may differ in canvas
  // size. Without a screen the canvas counts as 720 by 1280.
  letterbox_ = Letterbox(screen ? screen->canvasSize : Vec2{720, 1280}, width_, height_);
  shown.clear();
  walkShown(engine, [&](const Placed& placed) {
    if (const auto* image = placed.object->getComponent<ImageElement>()) {
      if (image->sprite) shown.push_back(image->sprite->source);
    }
    if (const auto* text = placed.object->getComponent<TextElement>()) {
      shown.push_back(text->text);
    }
  });
  revealed = places.size();
  ++framesDrawn;
  return true;
}

bool RecordingPainter::saveFrame(const Engine& engine, const std::filesystem::path& file,
                                 std::string& error) {
  // Drawn before the refusal is looked up, so a failed save still renews `shown` and raises
  // `framesDrawn`.
  draw(engine);
  if (auto refused = unwritable.find(file); refused != unwritable.end()) {
    error = refused->second;
    return false;
  }
  const Screen* screen = engine.currentScreen();
  saved.push_back((screen ? screen->name() : std::string()) + " " + file.string() + " " +
                  std::to_string(engine.frameCount()));
  return true;
}

}  // namespace tr

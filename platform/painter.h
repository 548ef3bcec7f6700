#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/frontend/letterbox.h"
#include "platform/types.h"

namespace tr {

class Engine;

// Draws what the engine shows onto a device's surface: a window, a page's canvas, a picture
// in memory. The layout's canvas is letterboxed into the surface; every shown picture and
// text is drawn in scene order, each clipped to its viewports. Main thread only.
class Painter {
 public:
  virtual ~Painter() = default;
  // Draws the current frame, with `revealed` (canvas rectangles: the hotspot reveal) lit
  // over everything else. Returns false when the frame could not be drawn whole yet (a
  // picture is still being decoded): nothing was drawn then, the surface keeps the last
  // frame, and the caller should hold the game's time until a draw succeeds.
  virtual bool draw(const Engine& engine, const std::vector<Rect>& revealed) = 0;
  bool draw(const Engine& engine) { return draw(engine, {}); }
  // Where the canvas lay in the surface as last drawn: what turns a pointer's position into
  // a canvas point.
  virtual const Letterbox& letterbox() const = 0;
  // Bytes of decoded pictures and texts kept for drawing.
  virtual size_t pictureBytes() const = 0;
};

// A painter whose surface is a picture in memory, saved as a PNG file: the screenshots of a
// run that no one watches (scenarios, the screenshot command).
class ScreenshotPainter : public Painter {
 public:
  using Painter::draw;
  // Draws what the engine shows now and writes it to `file`; false, with the reason in
  // `error`, when it cannot.
  virtual bool saveFrame(const Engine& engine, const std::filesystem::path& file,
                         std::string& error) = 0;
  // The picture's size in pixels from the next one on: a window of another shape.
  virtual void resize(int width, int height) = 0;
  // What drawing met (a picture that could not be read, a text that could not be drawn),
  // once each, in the order met.
  virtual std::vector<std::string> problems() const = 0;
};

}  // namespace tr

#pragma once

#include <optional>

#include "platform/types.h"

namespace tr {

// A rectangle in output pixels: top-left corner, y pointing down.
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// Whole pixels, for clip rectangles.
struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// How the portrait canvas sits in a window: scaled as large as fits, centred, with black bars
// on the sides left over. A band at the top may be kept free (for a banner advert): the
// canvas then fits and centres in what lies below it. On a high-DPI screen the window's size (in
// points, which is what mouse and touch events use) differs from its drawable size (in pixels,
// which is what is drawn), so both are needed.
class Letterbox {
 public:
  // `topBand` is in output pixels.
  Letterbox(Vec2 canvas, int outputWidth, int outputHeight, int windowWidth, int windowHeight,
            int topBand = 0);
  // For drawing into a surface, where points and pixels are the same.
  Letterbox(Vec2 canvas, int outputWidth, int outputHeight)
      : Letterbox(canvas, outputWidth, outputHeight, outputWidth, outputHeight) {}

  // Output pixels per canvas unit.
  float scale() const { return scale_; }
  // The canvas in output pixels; everything drawn lies inside it.
  PixelRect canvasArea() const { return area_; }
  PixelRect toPixels(const Rect& canvasRect) const;
  // Edges rounded to the nearest pixel boundary, so a clip matches what toPixels() covers.
  PixelBox toPixelBox(const Rect& canvasRect) const;

  // The canvas point under a window point, or nothing in the bars.
  std::optional<Vec2> windowToCanvas(float windowX, float windowY) const;
  // The window point (in points) that shows a canvas point.
  Vec2 canvasToWindow(Vec2 canvasPoint) const;

 private:
  Vec2 canvas_;
  float scale_ = 1;
  PixelRect area_;
  float pixelsPerPointX_ = 1;
  float pixelsPerPointY_ = 1;
};

}  // namespace tr

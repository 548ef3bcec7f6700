#include "platform/frontend/letterbox.h"

#include <algorithm>
#include <cmath>

namespace tr {

Letterbox::Letterbox(Vec2 canvas, int outputWidth, int outputHeight, int windowWidth,
                     int windowHeight, int topBand)
    : canvas_(canvas) {
  const float ow = static_cast<float>(std::max(outputWidth, 1));
  const float oh = static_cast<float>(std::max(outputHeight, 1));
  const float band = static_cast<float>(std::clamp(topBand, 0, std::max(outputHeight - 1, 0)));
  const float below = oh - band;
  const float cw = std::max(canvas.x, 1.0f);
  const float ch = std::max(canvas.y, 1.0f);
  scale_ = std::min(ow / cw, below / ch);
  area_.w = cw * scale_;
  area_.h = ch * scale_;
  area_.x = (ow - area_.w) / 2;
  area_.y = band + (below - area_.h) / 2;
  pixelsPerPointX_ = ow / static_cast<float>(std::max(windowWidth, 1));
  pixelsPerPointY_ = oh / static_cast<float>(std::max(windowHeight, 1));
}

PixelRect Letterbox::toPixels(const Rect& r) const {
  // The canvas has its origin in the middle and y up; pixels start top-left with y down.
  return PixelRect{area_.x + (r.left() + canvas_.x / 2) * scale_,
                   area_.y + (canvas_.y / 2 - r.top()) * scale_, r.w * scale_, r.h * scale_};
}

namespace {

// Far outside any window, and small enough that an edge minus another still fits an int.
constexpr float kFarthestPixel = 1e9f;

// The nearest whole pixel, held within kFarthestPixel: scales multiplied down a deep tree
// can take a float past what an int holds (or to infinity), and NaN goes to the far side.
int wholePixel(float v) {
  if (!(v > -kFarthestPixel)) return static_cast<int>(-kFarthestPixel);
  if (!(v < kFarthestPixel)) return static_cast<int>(kFarthestPixel);
  return static_cast<int>(std::lround(v));
}

}  // namespace

PixelBox Letterbox::toPixelBox(const Rect& r) const {
  // Each edge on its own: an infinite width has edges at both infinities, not a NaN.
  const int left = wholePixel(area_.x + (r.left() + canvas_.x / 2) * scale_);
  const int right = wholePixel(area_.x + (r.right() + canvas_.x / 2) * scale_);
  const int top = wholePixel(area_.y + (canvas_.y / 2 - r.top()) * scale_);
  const int bottom = wholePixel(area_.y + (canvas_.y / 2 - r.bottom()) * scale_);
  return PixelBox{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

std::optional<Vec2> Letterbox::windowToCanvas(float windowX, float windowY) const {
  const float px = windowX * pixelsPerPointX_;
  const float py = windowY * pixelsPerPointY_;
  if (px < area_.x || py < area_.y || px > area_.x + area_.w || py > area_.y + area_.h) {
    return std::nullopt;
  }
  return Vec2{(px - area_.x) / scale_ - canvas_.x / 2, canvas_.y / 2 - (py - area_.y) / scale_};
}

Vec2 Letterbox::canvasToWindow(Vec2 c) const {
  const float px = area_.x + (c.x + canvas_.x / 2) * scale_;
  const float py = area_.y + (canvas_.y / 2 - c.y) * scale_;
  return Vec2{px / pixelsPerPointX_, py / pixelsPerPointY_};
}

}  // namespace tr

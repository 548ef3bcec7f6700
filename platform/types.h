#pragma once

namespace tr {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Colour channels as the layout writes them; alpha may leave 0..1 (fades overshoot) and is
// clamped only when drawn.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// An axis-aligned rectangle on the canvas: centre and size. The canvas has its origin in the
// middle and y pointing up, like the layout's positions.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  float left() const { return x - w / 2; }
  float right() const { return x + w / 2; }
  float bottom() const { return y - h / 2; }
  float top() const { return y + h / 2; }
  bool contains(Vec2 p) const {
    return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
  }
  bool overlaps(const Rect& o) const {
    return left() < o.right() && o.left() < right() && bottom() < o.top() && o.bottom() < top();
  }
  Rect intersect(const Rect& o) const;
};

}  // namespace tr

/*
 * Intersects two rectangles by their edges, then converts back to centre and size.
 */
#include "platform/types.h"

#include <algorithm>

namespace tr {

Rect Rect::intersect(const Rect& o) const {
  const float l = std::max(left(), o.left());
  const float r = std::min(right(), o.right());
  const float b = std::max(bottom(), o.bottom());
  const float t = std::min(top(), o.top());
  // Rectangles that touch or lie apart give zero size, never a negative one.
  if (r <= l || t <= b) return Rect{(l + r) / 2, (b + t) / 2, 0, 0};
  return Rect{(l + r) / 2, (b + t) / 2, r - l, t - b};
}

}  // namespace tr

#pragma once

#include <ostream>

#include "platform/types.h"

namespace tr {

// Readable failure messages for positions.
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace tr

#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/registry.h"

namespace tr {

// What game logic has asked of a WatchedInt since its reads were last forgotten: the whole
// value, or only whether it equals one of some small numbers.
struct IntReads {
  bool whole = false;
  uint32_t equalTo = 0;  // bit v: compared with v (0 to 31)

  bool any() const { return whole || equalTo != 0; }
  // Whether value `a` and value `b` answer every question asked alike.
  bool alike(int32_t a, int32_t b) const {
    if (whole) return a == b;
    for (int32_t v = 0; v < 32; ++v) {
      if ((equalTo >> v & 1u) != 0 && (a == v) != (b == v)) return false;
    }
    return true;
  }
};

// An integer of a component whose every read by game logic is noted, so that a tool can
// tell which taps depend on it (the solvability check folds states that differ only in it,
// and plays for its other values again only the taps that read it). There is no way to the
// number that does not note the read: converting it to an integer notes the whole value,
// comparing it with == or != notes only that comparison. drawn() alone does not, and is
// only for drawing what this value alone decides (a frame around the selected slot), which
// the check counts as part of the value. Layouts and tools reach it as an Int field (the
// integer is the object's first member), registered as watched.
class WatchedInt {
 public:
  constexpr WatchedInt() = default;
  WatchedInt& operator=(int32_t v) {
    value_ = v;
    return *this;
  }
  operator int32_t() const {
    reads_.whole = true;
    return value_;
  }
  friend bool operator==(const WatchedInt& w, int32_t v) {
    if (v >= 0 && v < 32) {
      w.reads_.equalTo |= 1u << v;
    } else {
      w.reads_.whole = true;
    }
    return w.value_ == v;
  }
  // Only for drawing what this value alone decides; see the class comment.
  int32_t drawn() const { return value_; }

  const IntReads& reads() const { return reads_; }
  void forgetReads() const { reads_ = IntReads{}; }

 private:
  int32_t value_ = 0;
  mutable IntReads reads_;
};

static_assert(std::is_standard_layout_v<WatchedInt>, "its address is the integer's");

template <>
struct FieldKindOf<WatchedInt> {
  static constexpr FieldKind value = FieldKind::Int;
  static constexpr bool watched = true;
};

}  // namespace tr

#pragma once

#include <algorithm>

namespace tr {

// When the places to tap are shown: while the reveal key (Space) is held or a long press
// lasts, and a moment after either is let go. Needs no SDL, so the page shares it.
class HotspotReveal {
 public:
  static constexpr double kLingerSeconds = 1.0;

  void keyDown() { keyHeld_ = true; }
  void keyUp(double now) {
    if (keyHeld_) linger(now);
    keyHeld_ = false;
  }
  // A long press was let go.
  void longPressEnded(double now) { linger(now); }
  // `longPressHeld`: whether a pointer is held as a long press now.
  bool shown(double now, bool longPressHeld) const {
    return keyHeld_ || longPressHeld || now < until_;
  }

 private:
  void linger(double now) { until_ = std::max(until_, now + kLingerSeconds); }

  bool keyHeld_ = false;
  double until_ = -1;
};

}  // namespace tr

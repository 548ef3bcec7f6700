#pragma once

#include <cstdint>
#include <map>

#include "platform/ref.h"
#include "platform/types.h"

namespace tr {

class SceneObject;

// A tap is a press and a release on the same object: a finger that slides off a button
// before letting go taps nothing, as on every touch screen. A press held still for a while
// is a long press instead, which shows where the view's tappable things are and taps
// nothing when it is let go. Each pointer (the mouse, every finger) is followed on its own.
// Positions are window points (CSS pixels in a page), times seconds on the caller's clock.
class TapTracker {
 public:
  // How long a press must be held to be a long press.
  static constexpr double kLongPressSeconds = 0.5;
  // How far a held pointer may wander and still be held still: a steady finger on glass
  // moves a few points.
  static constexpr float kStillDistance = 10;

  enum class Release {
    kNothing,    // no press of that pointer, or it ended elsewhere
    kTap,        // a tap of the object under it
    kLongPress,  // the end of a long press
  };

  // `hit` is the object under the press, or nullptr (nothing there, or a letterbox bar).
  void press(int64_t pointer, SceneObject* hit, Vec2 at, double now);
  // A pointer moved, pressed or not. Wandering off ends a press's chance to be a long one;
  // a long press, once it is one, stays one wherever it goes.
  void move(int64_t pointer, Vec2 at, double now);
  // What the release at `at`, over `hit`, completes: a long press when the press was held
  // still that long; else a tap when the press of the same pointer was on that very object
  // and the object still exists.
  Release release(int64_t pointer, SceneObject* hit, Vec2 at, double now);
  // Whether some pointer is held as a long press now.
  bool longPressHeld(double now) const;
  // Forgets every press (the window lost the pointer, or the game was paused).
  void cancelAll() { pressed_.clear(); }
  // Whether any pointer is down: a long press may begin with no event to tell.
  bool anyPressed() const { return !pressed_.empty(); }

 private:
  struct Press {
    ObjectRef hit;
    Vec2 at;
    double since = 0;
    bool moved = false;  // wandered off where it went down: no long press any more
  };
  bool isLong(const Press& press, double now) const {
    return !press.moved && now - press.since >= kLongPressSeconds;
  }

  std::map<int64_t, Press> pressed_;
};

}  // namespace tr

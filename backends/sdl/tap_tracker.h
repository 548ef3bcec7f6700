#pragma once

#include <cstdint>
#include <map>

#include "platform/ref.h"

namespace tr {
class SceneObject;
}

namespace tr::sdl {

// A tap is a press and a release on the same object: a finger that slides off a button
// before letting go taps nothing, as on every touch screen. Each pointer (the mouse, every
// finger) is followed on its own.
class TapTracker {
 public:
  // `hit` is the object under the press, or nullptr (nothing there, or a letterbox bar).
  void press(int64_t pointer, SceneObject* hit);
  // True when the release over `hit` completes a tap: the press of the same pointer was on
  // that very object, and the object still exists.
  bool release(int64_t pointer, SceneObject* hit);
  // Forgets every press (the window lost the pointer, or the game was paused).
  void cancelAll() { pressed_.clear(); }

 private:
  std::map<int64_t, ObjectRef> pressed_;
};

}  // namespace tr::sdl

#include "backends/sdl/tap_tracker.h"

#include "platform/scene_object.h"

namespace tr::sdl {

void TapTracker::press(int64_t pointer, SceneObject* hit) {
  pressed_[pointer] = hit ? hit->ref() : ObjectRef();
}

bool TapTracker::release(int64_t pointer, SceneObject* hit) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return false;
  // A weak reference, not a pointer: an object discarded between press and release must not
  // be mistaken for a new one that happens to sit at the same address.
  const bool same = hit != nullptr && it->second.get() == hit;
  pressed_.erase(it);
  return same;
}

}  // namespace tr::sdl

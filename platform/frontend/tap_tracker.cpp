#include "platform/frontend/tap_tracker.h"

#include "platform/scene_object.h"

namespace tr {

void TapTracker::press(int64_t pointer, SceneObject* hit, Vec2 at, double now) {
  pressed_[pointer] = Press{hit ? hit->ref() : ObjectRef(), at, now, false};
}

void TapTracker::move(int64_t pointer, Vec2 at, double now) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end() || it->second.moved || isLong(it->second, now)) return;
  const float dx = at.x - it->second.at.x;
  const float dy = at.y - it->second.at.y;
  if (dx * dx + dy * dy > kStillDistance * kStillDistance) it->second.moved = true;
}

TapTracker::Release TapTracker::release(int64_t pointer, SceneObject* hit, Vec2 at, double now) {
  move(pointer, at, now);
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return Release::kNothing;
  const Press press = it->second;
  pressed_.erase(it);
  if (isLong(press, now)) return Release::kLongPress;
  // A weak reference, not a pointer: an object discarded between press and release must not
  // be mistaken for a new one that happens to sit at the same address.
  const bool same = hit != nullptr && press.hit.get() == hit;
  return same ? Release::kTap : Release::kNothing;
}

bool TapTracker::longPressHeld(double now) const {
  for (const auto& [pointer, press] : pressed_) {
    if (isLong(press, now)) return true;
  }
  return false;
}

}  // namespace tr

/*
 * Maps window points to the canvas through the letterbox and asks the engine what lies there. A
 * press only records that object in taps_; the release decides whether the engine gets a tap.
 * updateCursor() looks again from the last mouse position, so the hand can change while the mouse
 * is still.
 */
#include "backends/sdl/window/pointer_input.h"

#include <optional>

#include "platform/engine.h"

namespace tr::sdl {

PointerInput::PointerInput()
    : hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}

PointerInput::~PointerInput() {
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
}

bool PointerInput::pointer(Engine& engine, const Letterbox& letterbox, int64_t id, bool down,
                           Vec2 at, double now) {
  const std::optional<Vec2> p = letterbox.windowToCanvas(at.x, at.y);
  // A point with no place on the canvas hits nothing, yet its press or release still reaches
  // taps_.
  SceneObject* hit = p ? engine.hitTest(*p).object : nullptr;
  if (down) {
    taps_.press(id, hit, at, now);
    return false;
  }
  switch (taps_.release(id, hit, at, now)) {
    case TapTracker::Release::kTap:
      engine.queueTap(*p);
      return false;
    case TapTracker::Release::kLongPress:
      return true;
    case TapTracker::Release::kNothing:
      return false;
  }
  return false;
}

void PointerInput::updateCursor(const Engine& engine, const Letterbox& letterbox,
                                bool overOwnControl, bool gameCovered) {
  SDL_Cursor* wanted = arrow_;
  if (inside_ && overOwnControl) {
    wanted = hand_;
  } else if (inside_ && !gameCovered) {
    const std::optional<Vec2> p = letterbox.windowToCanvas(mouse_.x, mouse_.y);
    if (p && engine.hitTest(*p).button != nullptr) wanted = hand_;
  }
  // SDL is called only on a change; when the wanted cursor could not be made, the one showing
  // stays.
  if (wanted != shown_ && wanted != nullptr) {
    SDL_SetCursor(wanted);
    shown_ = wanted;
  }
}

}  // namespace tr::sdl

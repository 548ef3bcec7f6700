#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/frontend/letterbox.h"
#include "platform/frontend/tap_tracker.h"
#include "platform/types.h"

namespace tr {
class Engine;
}

namespace tr::sdl {

// The mouse and the fingers over the window: presses and releases become taps of the engine
// (a press and a release on the same object), a press held still becomes a long press (see
// TapTracker), and the mouse cursor turns into a hand over anything that takes a tap.
class PointerInput {
 public:
  static constexpr int64_t kMouse = -1;  // fingers have ids of their own, from 0 up

  PointerInput();
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // A press or release of pointer `id` at a window point, `now` seconds on the window's
  // clock. Returns true when it was the release of a long press.
  bool pointer(Engine& engine, const Letterbox& letterbox, int64_t id, bool down, Vec2 at,
               double now);
  // The window's clock, in seconds: SDL's, on which every event is stamped.
  static double clock() { return seconds(SDL_GetTicks64()); }
  // When SDL received `e`, on that clock. A press and its release are timed by when they
  // happened, not by when the loop came to them: after a slow frame (a new view's pictures
  // being made) a quick tap would otherwise look held, as a long press, and be lost.
  static double when(const SDL_Event& e) { return seconds(e.common.timestamp); }
  // A finger moved (the mouse's moves come through mouseMoved).
  void fingerMoved(int64_t id, Vec2 at, double now) { taps_.move(id, at, now); }
  bool longPressHeld(double now) const { return taps_.longPressHeld(now); }
  bool anyPressed() const { return taps_.anyPressed(); }
  // Forgets every press (the game stood still meanwhile).
  void cancelAll() { taps_.cancelAll(); }

  void mouseMoved(Vec2 at, double now) {
    mouse_ = at;
    inside_ = true;
    taps_.move(kMouse, at, now);
  }
  void mouseInside(bool inside) { inside_ = inside; }
  Vec2 mouse() const { return mouse_; }
  // Shows the hand or the arrow, for what lies under the mouse now: a control the window
  // draws over the game (`overOwnControl`), or else, unless the game is covered, a button.
  void updateCursor(const Engine& engine, const Letterbox& letterbox, bool overOwnControl = false,
                    bool gameCovered = false);

 private:
  static double seconds(Uint64 milliseconds) { return static_cast<double>(milliseconds) / 1000; }

  TapTracker taps_;
  bool inside_ = false;
  Vec2 mouse_;  // last known mouse position, in window points
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* shown_ = nullptr;
};

}  // namespace tr::sdl

#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backends/sdl/input_script.h"
#include "platform/frontend/letterbox.h"
#include "platform/log.h"

namespace tr {
class Engine;
}

namespace tr::sdl {

// Plays an InputScript against a window: pushes its clicks into SDL's event queue, where the
// window's own input handling picks them up like any other mouse events.
class ScriptPlayer {
 public:
  ScriptPlayer(const InputScript& script, Uint32 windowId, Log& log)
      : script_(script), windowId_(windowId), log_(log) {}

  // Before each frame, and now and then while the game is paused, `now` seconds of real time
  // after play began: takes the steps that are due, pushing their events.
  void beforeFrame(const Engine& engine, const Letterbox& letterbox, double now);
  // After a frame is drawn: the file the canvas should be saved into now, if any; the window
  // answers with screenshotTaken().
  std::optional<std::filesystem::path> screenshotWanted() const;
  // Whether the screenshot wanted is of the whole window rather than the canvas.
  bool screenshotOfWindow() const;
  void screenshotTaken(bool saved, const std::string& error);

  // Whether something of the window's own (a full-screen advert) covers the game now.
  void setWindowCovered(bool covered) { covered_ = covered; }

  bool failed() const { return failed_; }
  bool finished() const { return next_ >= script_.steps().size(); }

 private:
  void advance();
  void fail(const InputStep& step, const std::string& message);
  void pushMouse(Uint32 type, Vec2 windowPoint);
  void pushFinger(Uint32 type, Vec2 windowPoint);
  // The window point of a click's or a press's canvas point or object; false when it failed.
  bool windowPointOf(const InputStep& step, const Engine& engine, const Letterbox& letterbox,
                     Vec2& out);
  void pushWindowEvent(Uint8 event);
  void pushKey(Uint32 type, const std::string& name);

  const InputScript& script_;
  Uint32 windowId_;
  Log& log_;
  size_t next_ = 0;
  double stepStart_ = -1;
  bool pressed_ = false;  // a click's button is down; it goes up in the next frame
  Vec2 pressedAt_;
  // A press held across steps, until a release step lets it go.
  bool held_ = false;
  bool heldByFinger_ = false;
  Vec2 heldAt_;
  bool failed_ = false;
  bool covered_ = false;
};

}  // namespace tr::sdl

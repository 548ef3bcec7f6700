/*
 * Drives a window from a list of scripted steps, as a small state machine around the index next_.
 * The owner calls beforeFrame with a running clock; it finishes waits and checks that are met, and
 * stops for the frame once a step pushes input or has to wait longer. Screenshots are a handshake
 * instead: the step stays current until screenshotTaken answers what screenshotWanted asked for. A
 * click or key spans two calls through pressed_, while a press lasts across steps through held_.
 * The first failure is logged and halts the script where it stands.
 */
#include "backends/sdl/script_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr::sdl {

namespace {
// %g drops trailing zeros, so 2.0 reads "2 s" and 0.5 reads "0.5 s".
std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", s);
  return text;
}
}  // namespace

// The -1 makes beforeFrame stamp the next step's start when it first sees it. held_ is left alone,
// because a press has to outlive the step that made it.
void ScriptPlayer::advance() {
  ++next_;
  stepStart_ = -1;
  pressed_ = false;
}

// next_ stays on the failing step, and failed_ is not cleared again here, so later calls to
// beforeFrame do nothing.
void ScriptPlayer::fail(const InputStep& step, const std::string& message) {
  log_.message(script_.fileName() + ":" + std::to_string(step.line) + ": " + message);
  failed_ = true;
}

void ScriptPlayer::pushMouse(Uint32 type, Vec2 windowPoint) {
  SDL_Event e{};
  e.type = type;
  const auto x = static_cast<Sint32>(std::lround(windowPoint.x));
  const auto y = static_cast<Sint32>(std::lround(windowPoint.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId_;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = windowId_;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// The finger of a script's touches, on a touch device of its own.
constexpr SDL_TouchID kScriptTouch = 1;
constexpr SDL_FingerID kScriptFinger = 1;

// The size is read at each push, so the fraction fits the window as it is now: x 360 in a window
// 720 wide gives 0.5. If the window is not found, w and h stay 0 and the max with 1 avoids
// dividing by zero.
void ScriptPlayer::pushFinger(Uint32 type, Vec2 windowPoint) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(windowId_), &w, &h);
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = kScriptTouch;
  e.tfinger.fingerId = kScriptFinger;
  e.tfinger.windowID = windowId_;
  // Touches give their place as fractions of the window.
  e.tfinger.x = windowPoint.x / static_cast<float>(std::max(w, 1));
  e.tfinger.y = windowPoint.y / static_cast<float>(std::max(h, 1));
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  SDL_PushEvent(&e);
}

// On failure the step has been reported and `out` is untouched, so callers must return without
// pushing anything.
bool ScriptPlayer::windowPointOf(const InputStep& step, const Engine& engine,
                                 const Letterbox& letterbox, Vec2& out) {
  using V = InputStep::Verb;
  Vec2 point = step.point;
  if (step.verb == V::ClickObject || step.verb == V::PressObject) {
    SceneObject* object = engine.find(step.name);
    if (object == nullptr) {
      fail(step, "no shown object named " + step.name + " to " +
                     (step.verb == V::ClickObject ? "click" : "press"));
      return false;
    }
    const Rect r = canvasRectOf(*object);
    point = Vec2{r.x, r.y};
  }
  // This verb's point is a fraction of the window, bypassing the letterbox, so it can also reach
  // the bars: (0.5, 0.25) in a 720 by 1280 window gives (360, 320).
  if (step.verb == V::ClickWindow) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(windowId_), &w, &h);
    out = Vec2{point.x * static_cast<float>(w), point.y * static_cast<float>(h)};
  } else {
    out = letterbox.canvasToWindow(point);
  }
  return true;
}

// In the switch, `break` goes on to the next step within the same call, while `return` leaves the
// rest for a later one.
void ScriptPlayer::beforeFrame(const Engine& engine, const Letterbox& letterbox, double now) {
  using V = InputStep::Verb;
  while (!failed_ && !finished()) {
    const InputStep& step = script_.steps()[next_];
    if (stepStart_ < 0) stepStart_ = now;
    const double elapsed = now - stepStart_;
    switch (step.verb) {
      case V::Wait:
        // The next step's clock starts at the `now` that ended this wait, not at the moment it was
        // due: a 1 s wait first seen at 0 and ended at 1.02 starts the next step at 1.02.
        if (elapsed < step.seconds) return;
        advance();
        break;
      case V::WaitScreen: {
        const Screen* screen = engine.currentScreen();
        // Tested before the time limit, so a screen that turns up during one long frame still
        // passes even if the limit has gone by.
        if (screen && screen->name() == step.name) {
          advance();
          break;
        }
        if (elapsed > step.seconds) {
          fail(step, "the screen " + step.name + " did not come within " + seconds(step.seconds) +
                         " (showing " + (screen ? screen->name() : std::string("none")) + ")");
        }
        return;
      }
      case V::WaitShown:
      case V::WaitHidden: {
        const bool want = step.verb == V::WaitShown;
        if ((engine.find(step.name) != nullptr) == want) {
          advance();
          break;
        }
        if (elapsed > step.seconds) {
          fail(step, step.name + " was " + (want ? "not shown" : "still shown") + " after " +
                         seconds(step.seconds));
        }
        return;
      }
      case V::WaitCovered:
      case V::WaitUncovered: {
        const bool want = step.verb == V::WaitCovered;
        if (covered_ == want) {
          advance();
          break;
        }
        if (elapsed > step.seconds) {
          fail(step, std::string("the window was ") + (want ? "not covered" : "still covered") +
                         " after " + seconds(step.seconds));
        }
        return;
      }
      case V::ExpectScreen: {
        const Screen* screen = engine.currentScreen();
        // Unlike WaitScreen this gives no grace: the screen must be showing when the step is
        // reached.
        if (!screen || screen->name() != step.name) {
          fail(step, "expected the screen " + step.name + ", found " +
                         (screen ? screen->name() : std::string("none")));
          return;
        }
        advance();
        break;
      }
      case V::Click:
      case V::ClickWindow:
      case V::ClickObject: {
        // Second call of a click: the button goes up where it went down, even if the object has
        // since moved or gone.
        if (pressed_) {
          pushMouse(SDL_MOUSEBUTTONUP, pressedAt_);
          advance();
          return;  // one click a frame, as a hand would
        }
        if (!windowPointOf(step, engine, letterbox, pressedAt_)) return;
        pushMouse(SDL_MOUSEMOTION, pressedAt_);
        pushMouse(SDL_MOUSEBUTTONDOWN, pressedAt_);
        pressed_ = true;
        return;
      }
      case V::Press:
      case V::PressObject: {
        // heldAt_ and heldByFinger_ describe a single press, so a second one would lose the place
        // of the first.
        if (held_) {
          fail(step, "a press is still held (release it first)");
          return;
        }
        if (!windowPointOf(step, engine, letterbox, heldAt_)) return;
        // Remembered from the press, so the release ends it with the same kind of input.
        heldByFinger_ = step.touch;
        if (heldByFinger_) {
          pushFinger(SDL_FINGERDOWN, heldAt_);
        } else {
          pushMouse(SDL_MOUSEMOTION, heldAt_);
          pushMouse(SDL_MOUSEBUTTONDOWN, heldAt_);
        }
        held_ = true;
        advance();
        return;
      }
      case V::Release:
        if (!held_) {
          fail(step, "nothing is held to release");
          return;
        }
        if (heldByFinger_) {
          pushFinger(SDL_FINGERUP, heldAt_);
        } else {
          pushMouse(SDL_MOUSEBUTTONUP, heldAt_);
        }
        held_ = false;
        advance();
        return;
      case V::Key: {
        // Down in one call and up in the next, sharing pressed_ with clicks; advance() clears it.
        if (pressed_) {
          pushKey(SDL_KEYUP, step.name);
          advance();
          return;
        }
        pushKey(SDL_KEYDOWN, step.name);
        pressed_ = true;
        return;
      }
      case V::Screenshot:
      case V::ScreenshotWindow:
        return;  // taken after the frame is drawn
      case V::Minimise:
      case V::Restore:
        // Only the event is pushed; the window itself keeps its state, unlike Resize and Maximise
        // below, which act on the real window.
        pushWindowEvent(step.verb == V::Minimise ? SDL_WINDOWEVENT_MINIMIZED
                                                 : SDL_WINDOWEVENT_RESTORED);
        advance();
        return;
      case V::Resize:
      case V::Maximise:
        if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) {
          if (step.verb == V::Resize) {
            SDL_SetWindowSize(window, static_cast<int>(step.point.x),
                              static_cast<int>(step.point.y));
          } else {
            SDL_MaximizeWindow(window);
          }
        }
        advance();
        return;
      case V::Background:
      case V::Foreground:
      case V::Quit: {
        SDL_Event e{};
        e.type = step.verb == V::Background   ? SDL_APP_DIDENTERBACKGROUND
                 : step.verb == V::Foreground ? SDL_APP_DIDENTERFOREGROUND
                                              : SDL_QUIT;
        SDL_PushEvent(&e);
        advance();
        return;
      }
    }
  }
}

void ScriptPlayer::pushKey(Uint32 type, const std::string& name) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = windowId_;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  // The name must be one SDL gives a scancode; the key symbol then follows from the current
  // keyboard layout.
  e.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  SDL_PushEvent(&e);
}

void ScriptPlayer::pushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId_;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// Gives the same file again until screenshotTaken moves the script on.
std::optional<std::filesystem::path> ScriptPlayer::screenshotWanted() const {
  if (failed_ || finished()) return std::nullopt;
  const InputStep& step = script_.steps()[next_];
  if (step.verb != InputStep::Verb::Screenshot && step.verb != InputStep::Verb::ScreenshotWindow) {
    return std::nullopt;
  }
  return step.file;
}

bool ScriptPlayer::screenshotOfWindow() const {
  return !failed_ && !finished() &&
         script_.steps()[next_].verb == InputStep::Verb::ScreenshotWindow;
}

// An unsaved picture fails the script at the screenshot's own line. The check for the end comes
// first because next_ indexes the steps below.
void ScriptPlayer::screenshotTaken(bool saved, const std::string& error) {
  if (finished()) return;
  if (!saved) {
    fail(script_.steps()[next_], error);
    return;
  }
  advance();
}

}  // namespace tr::sdl

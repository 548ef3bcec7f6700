#include "backends/sdl/script_player.h"

#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/scene_walk.h"

namespace tr::sdl {

namespace {
std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", s);
  return text;
}
}  // namespace

void ScriptPlayer::advance() {
  ++next_;
  stepStart_ = -1;
  pressed_ = false;
}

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

void ScriptPlayer::beforeFrame(const Engine& engine, const Letterbox& letterbox, double now) {
  using V = InputStep::Verb;
  while (!failed_ && !finished()) {
    const InputStep& step = script_.steps()[next_];
    if (stepStart_ < 0) stepStart_ = now;
    const double elapsed = now - stepStart_;
    switch (step.verb) {
      case V::Wait:
        if (elapsed < step.seconds) return;
        advance();
        break;
      case V::WaitScreen: {
        const Screen* screen = engine.currentScreen();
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
        if (pressed_) {
          pushMouse(SDL_MOUSEBUTTONUP, pressedAt_);
          advance();
          return;  // one click a frame, as a hand would
        }
        Vec2 point = step.point;
        if (step.verb == V::ClickObject) {
          SceneObject* object = engine.find(step.name);
          if (object == nullptr) {
            fail(step, "no shown object named " + step.name + " to click");
            return;
          }
          const Rect r = canvasRectOf(*object);
          point = Vec2{r.x, r.y};
        }
        if (step.verb == V::ClickWindow) {
          int w = 0;
          int h = 0;
          SDL_GetWindowSize(SDL_GetWindowFromID(windowId_), &w, &h);
          pressedAt_ = Vec2{point.x * static_cast<float>(w), point.y * static_cast<float>(h)};
        } else {
          pressedAt_ = letterbox.canvasToWindow(point);
        }
        pushMouse(SDL_MOUSEMOTION, pressedAt_);
        pushMouse(SDL_MOUSEBUTTONDOWN, pressedAt_);
        pressed_ = true;
        return;
      }
      case V::Key: {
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
        pushWindowEvent(step.verb == V::Minimise ? SDL_WINDOWEVENT_MINIMIZED
                                                 : SDL_WINDOWEVENT_RESTORED);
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

void ScriptPlayer::screenshotTaken(bool saved, const std::string& error) {
  if (finished()) return;
  if (!saved) {
    fail(script_.steps()[next_], error);
    return;
  }
  advance();
}

}  // namespace tr::sdl

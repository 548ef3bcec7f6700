/*
 * Turns SDL's events into changes of the window's state and input for the game, one event per call
 * of handle(). Ending play clears `running`, a lost or outdated picture sets `redraw`, and reasons
 * to pause go through setPaused(). A press or release is offered to the adverts first, is dropped
 * while paused, and only then reaches the engine through pointer(). Window events set `redraw` on
 * their way to windowEvent(), whatever their kind.
 */
#include "backends/sdl/window/window_impl.h"

#include "platform/key_shortcuts.h"

namespace tr::sdl {

namespace {

// KMOD_ALT holds the bits of both Alt keys, so either one with Return or keypad Enter will do.
bool isFullscreenKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return code == SDL_SCANCODE_F11 ||
         ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
          (key.keysym.mod & KMOD_ALT));
}

}  // namespace

void GameWindow::Impl::handle(const SDL_Event& e, Engine& engine, PersistentStore& store,
                              AudioDevice& audio) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      running = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setPaused(PauseState::kBackground, true, store, audio);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      // Lifts this one reason only: a window that is also minimised stays paused.
      setPaused(PauseState::kBackground, false, store, audio);
      redraw = true;
      break;
    case SDL_APP_LOWMEMORY:
      // No redraw is asked for, unlike after a reset: the frame on screen still stands.
      painter->dropTextures();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      painter->dropTextures();  // the device lost them; they are made again when drawn
      if (options.adverts) options.adverts->dropTextures();
      redraw = true;
      break;
    case SDL_WINDOWEVENT:
      // Shown, exposed, resized, moved to another display: what was drawn may be gone.
      redraw = true;
      windowEvent(e.window, store, audio);
      break;
    case SDL_KEYDOWN:
      // Without this, holding F11 would flip full screen back and forth.
      if (e.key.repeat) break;
      // Escape (the phone's back key) closes a full-screen advert, as its control does.
      if ((e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
           e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) &&
          options.adverts && options.adverts->closeFullScreen()) {
        // The key is used up only when an advert closed; otherwise it goes on below and may work
        // an on-screen control.
        break;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_SPACE) {
        // Space is followed even while paused, so a release during a pause is not missed;
        // revealShown() keeps the reveal hidden meanwhile.
        reveal.keyDown();
        break;
      }
      if (isFullscreenKey(e.key)) {
        setFullscreen(store, !fullscreen());
        break;
      }
      // Other keys work the on-screen controls that list them (see KeyShortcut).
      if (!pause.paused()) pressKey(engine, SDL_GetScancodeName(e.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_SPACE) reveal.keyUp(now());
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointers->mouseMoved(Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                           PointerInput::when(e));
      updateCursor(engine);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches are handled as touches; a mouse click SDL made up from one would tap twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        // The position is brought up to date before anything can take or drop the click.
        pointers->mouseMoved(at, PointerInput::when(e));
        // Adverts come before the pause check because an advert can itself be a reason to pause
        // (kAdvert), and its controls must still get the tap.
        if (advertPointer(e.type == SDL_MOUSEBUTTONDOWN, at)) break;
        // A release dropped here leaves no press hanging, as setPaused() cancels the pointers when
        // a pause begins.
        if (pause.paused()) break;
        pointer(engine, PointerInput::kMouse, e.type == SDL_MOUSEBUTTONDOWN, at,
                PointerInput::when(e));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window, &w, &h);
      // Finger positions are fractions of the window.
      const Vec2 at{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
      // Clears the sign bit, so a finger's id is never negative: -1 becomes INT64_MAX.
      const int64_t id = static_cast<int64_t>(e.tfinger.fingerId) & INT64_MAX;
      if (e.type == SDL_FINGERMOTION) {
        pointers->fingerMoved(id, at, PointerInput::when(e));
        break;
      }
      if (advertPointer(e.type == SDL_FINGERDOWN, at)) break;
      if (pause.paused()) break;
      pointer(engine, id, e.type == SDL_FINGERDOWN, at, PointerInput::when(e));
      break;
    }
    default:
      break;
  }
}

void GameWindow::Impl::windowEvent(const SDL_WindowEvent& w, PersistentStore& store,
                                   AudioDevice& audio) {
  // Another window's events must not pause or close the game.
  if (w.windowID != SDL_GetWindowID(window)) return;
  switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setPaused(PauseState::kMinimised, true, store, audio);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      setPaused(PauseState::kMinimised, false, store, audio);
      break;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // On a phone, losing the focus means another app is in front.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The same reason as the app's background events use, so either kind can set it and either
      // can lift it.
      setPaused(PauseState::kBackground, true, store, audio);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setPaused(PauseState::kBackground, false, store, audio);
      break;
#endif
    case SDL_WINDOWEVENT_ENTER:
      pointers->mouseInside(true);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      pointers->mouseInside(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      running = false;
      break;
    default:
      break;
  }
}

}  // namespace tr::sdl

#include "backends/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/audio.h"
#include "backends/sdl/cover.h"
#include "backends/sdl/house_adverts.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/picture_decoder.h"
#include "backends/sdl/script_player.h"
#include "backends/sdl/tap_tracker.h"
#include "platform/engine.h"

namespace tr::sdl {

namespace {

// The longest frame the game is shown: after a stall (a slow disk, a debugger) it carries
// on from where it was instead of jumping ahead.
constexpr double kLongestFrame = 0.1;
constexpr int kMinWidth = 270;
constexpr int kMinHeight = 480;
constexpr int64_t kMousePointer = -1;  // fingers have ids of their own, from 0 up

// Why time stands still; any one of them is enough. Behind a full-screen advert the window
// still draws and takes input (the advert's); otherwise nothing is drawn.
enum PauseReason : unsigned { kMinimised = 1, kBackground = 2, kAdvert = 4 };

}  // namespace

struct GameWindow::Impl {
  WindowOptions options;
  PictureFiles pictures;
  FontFiles fonts;
  Log& log;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  PictureDecoder decoder{pictures};
  std::unique_ptr<Painter> painter;
  SDL_Cursor* hand = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* cursor = nullptr;
  TapTracker taps;
  unsigned paused = 0;
  bool running = true;
  bool mouseInside = false;
  Vec2 mouse;  // last known mouse position, in window points

  Impl(WindowOptions o, PictureFiles p, FontFiles f, Log& l)
      : options(std::move(o)), pictures(std::move(p)), fonts(std::move(f)), log(l) {}

  ~Impl() {
    painter.reset();  // its textures belong to the renderer
    if (options.adverts) options.adverts->dropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
  }

  Letterbox letterbox(const Engine& engine) const {
    int ow = 0;
    int oh = 0;
    int ww = 0;
    int wh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_GetWindowSize(window, &ww, &wh);
    const Screen* screen = engine.currentScreen();
    return Letterbox(screen ? screen->canvasSize : Vec2{720, 1280}, ow, oh, ww, wh, advertBand());
  }

  int advertBand() const {
    if (!options.adverts) return 0;
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    return options.adverts->bannerHeight(ow, oh);
  }

  // The output pixel under a window point.
  Vec2 toOutput(Vec2 at) const {
    int ow = 0;
    int oh = 0;
    int ww = 0;
    int wh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_GetWindowSize(window, &ww, &wh);
    return Vec2{at.x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
                at.y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
  }

  // Offers a press or release at a window point to the adverts first; true when they took it.
  bool advertPointer(bool down, Vec2 at) const {
    if (!options.adverts) return false;
    const Vec2 p = toOutput(at);
    return options.adverts->pointer(down, p.x, p.y);
  }

  void initialSize(int& w, int& h) const {
    if (options.width > 0 && options.height > 0) {
      w = options.width;
      h = options.height;
      return;
    }
    // A portrait window as tall as the desktop comfortably allows.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::clamp(usable.h * 9 / 10, kMinHeight, 1280);
    w = h * 9 / 16;
    if (w > usable.w * 9 / 10) {
      w = std::max(usable.w * 9 / 10, kMinWidth);
      h = w * 16 / 9;
    }
  }

  bool open(std::string& error) {
    int w = 0;
    int h = 0;
    initialSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Three Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              flags);
    if (window == nullptr) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    // SDL's hint, when set, wins over the flag; the option must hold either way.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
    renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (renderer == nullptr) {
      // No usable graphics driver: SDL's own rasteriser still draws the game, more slowly.
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    painter = std::make_unique<Painter>(
        renderer, pictures, fonts,
        options.textureBudget ? options.textureBudget : defaultTextureBudget(), log, &decoder);
    hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return true;
  }

  void setPaused(unsigned reason, bool on, PersistentStore& store, SdlAudio& audio,
                 Uint64& lastFrame) {
    const unsigned before = paused;
    paused = on ? (paused | reason) : (paused & ~reason);
    if (!before && paused) {
      audio.pause();
      taps.cancelAll();
      // The system may end a program in the background without a word.
      store.commit();
    } else if (before && !paused) {
      audio.resume();
      lastFrame = SDL_GetPerformanceCounter();  // the time away does not count
    }
  }

  void toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // A press or release of the mouse or of a finger at a window point.
  void pointer(Engine& engine, int64_t id, bool down, Vec2 at) {
    const std::optional<Vec2> p = letterbox(engine).windowToCanvas(at.x, at.y);
    SceneObject* hit = p ? engine.hitTest(*p).object : nullptr;
    if (down) {
      taps.press(id, hit);
    } else if (taps.release(id, hit)) {
      engine.queueTap(*p);
    }
  }

  void updateCursor(const Engine& engine) {
    SDL_Cursor* wanted = arrow;
    const Vec2 px = toOutput(mouse);
    if (mouseInside && options.adverts && options.adverts->tappableAt(px.x, px.y)) {
      wanted = hand;
    } else if (mouseInside && !(paused & kAdvert)) {
      const std::optional<Vec2> p = letterbox(engine).windowToCanvas(mouse.x, mouse.y);
      if (p && engine.hitTest(*p).button != nullptr) wanted = hand;
    }
    if (wanted != cursor && wanted != nullptr) {
      SDL_SetCursor(wanted);
      cursor = wanted;
    }
  }

  void handle(const SDL_Event& e, Engine& engine, PersistentStore& store, SdlAudio& audio,
              Uint64& lastFrame) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        running = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        setPaused(kBackground, true, store, audio, lastFrame);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        setPaused(kBackground, false, store, audio, lastFrame);
        break;
      case SDL_APP_LOWMEMORY:
        painter->dropTextures();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        painter->dropTextures();  // the device lost them; they are made again when drawn
        if (options.adverts) options.adverts->dropTextures();
        break;
      case SDL_WINDOWEVENT:
        windowEvent(e.window, store, audio, lastFrame);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        // Escape (the phone's back key) closes a full-screen advert, as its control does.
        if ((e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
             e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) &&
            options.adverts && options.adverts->closeFullScreen()) {
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
            ((e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
              e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
             (e.key.keysym.mod & KMOD_ALT))) {
          toggleFullscreen();
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse = Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        mouseInside = true;
        updateCursor(engine);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches are handled as touches; a mouse click SDL made up from one would tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouse = Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (advertPointer(e.type == SDL_MOUSEBUTTONDOWN, mouse)) break;
        if (paused) break;
        pointer(engine, kMousePointer, e.type == SDL_MOUSEBUTTONDOWN, mouse);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // Finger positions are fractions of the window.
        const Vec2 at{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
        if (advertPointer(e.type == SDL_FINGERDOWN, at)) break;
        if (paused) break;
        pointer(engine, static_cast<int64_t>(e.tfinger.fingerId) & INT64_MAX,
                e.type == SDL_FINGERDOWN, at);
        break;
      }
      default:
        break;
    }
  }

  void windowEvent(const SDL_WindowEvent& w, PersistentStore& store, SdlAudio& audio,
                   Uint64& lastFrame) {
    if (w.windowID != SDL_GetWindowID(window)) return;
    switch (w.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        setPaused(kMinimised, true, store, audio, lastFrame);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        setPaused(kMinimised, false, store, audio, lastFrame);
        break;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
      // On a phone, losing the focus means another app is in front.
      case SDL_WINDOWEVENT_FOCUS_LOST:
        setPaused(kBackground, true, store, audio, lastFrame);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        setPaused(kBackground, false, store, audio, lastFrame);
        break;
#endif
      case SDL_WINDOWEVENT_ENTER:
        mouseInside = true;
        break;
      case SDL_WINDOWEVENT_LEAVE:
        mouseInside = false;
        break;
      case SDL_WINDOWEVENT_CLOSE:
        running = false;
        break;
      default:
        break;
    }
  }

  // Saves the canvas as just drawn, before it is presented.
  bool saveCanvas(const Engine& engine, const std::filesystem::path& file, std::string& error) {
    const Screen* screen = engine.currentScreen();
    const Vec2 canvas = screen ? screen->canvasSize : Vec2{720, 1280};
    const PixelBox box = painter->letterbox().toPixelBox(Rect{0, 0, canvas.x, canvas.y});
    Pixels pixels;
    pixels.width = box.w;
    pixels.height = box.h;
    pixels.rgba.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4);
    const SDL_Rect r{box.x, box.y, box.w, box.h};
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), box.w * 4) !=
        0) {
      error = std::string("cannot read the window's pixels: ") + SDL_GetError();
      return false;
    }
    return writePng(file, pixels, error);
  }

  // Saves the whole window as just drawn: canvas, bars and adverts.
  bool saveWindow(const std::filesystem::path& file, std::string& error) {
    Pixels pixels;
    SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height);
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             pixels.width * 4) != 0) {
      error = std::string("cannot read the window's pixels: ") + SDL_GetError();
      return false;
    }
    return writePng(file, pixels, error);
  }

  // The shortest time between frames: the display's refresh interval. Vsync normally holds
  // frames to it; where it does not (a virtual display), the loop must not spin.
  double refreshInterval() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
      return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60;
  }
};

GameWindow::GameWindow(WindowOptions options, PictureFiles pictures, FontFiles fonts, Log& log)
    : impl_(
          std::make_unique<Impl>(std::move(options), std::move(pictures), std::move(fonts), log)) {}

GameWindow::~GameWindow() = default;

void GameWindow::prepare(const Engine& engine) {
  impl_->decoder.start(picturesToDraw(engine));
}

bool GameWindow::open(std::string& error) {
  return impl_->open(error);
}

void GameWindow::drawFrame(const Engine& engine) {
  impl_->painter->draw(engine);
  SDL_RenderPresent(impl_->renderer);
}

void GameWindow::loadAhead() {
  impl_->painter->loadAhead();
}

void GameWindow::outputSize(int& width, int& height) const {
  SDL_GetRendererOutputSize(impl_->renderer, &width, &height);
}

size_t GameWindow::textureBytes() const {
  return impl_->painter->textureBytes();
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info{};
  if (impl_->renderer == nullptr || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
  return info.name;
}

int GameWindow::run(Engine& engine, PersistentStore& store, SdlAudio& audio) {
  Impl& w = *impl_;
  std::optional<ScriptPlayer> script;
  if (w.options.script) script.emplace(*w.options.script, SDL_GetWindowID(w.window), w.log);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 started = SDL_GetPerformanceCounter();
  Uint64 lastFrame = started;
  const double minInterval = w.refreshInterval();
  uint64_t drawn = 0;
  const Screen* prepared = nullptr;
  w.running = true;
  while (w.running) {
    SDL_Event e;
    if (w.paused & ~kAdvert) {
      // Nothing moves: sleep until something happens. A script still plays on (it is what
      // brings the window back in a test).
      if (SDL_WaitEventTimeout(&e, script ? 20 : 250)) w.handle(e, engine, store, audio, lastFrame);
      if (script) {
        script->beforeFrame(engine, w.letterbox(engine),
                            static_cast<double>(SDL_GetPerformanceCounter() - started) / frequency);
        if (script->failed()) break;
      }
    }
    while (SDL_PollEvent(&e)) w.handle(e, engine, store, audio, lastFrame);
    if (!w.running || (w.paused & ~kAdvert)) continue;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double frameTime =
        std::min(static_cast<double>(now - lastFrame) / frequency, kLongestFrame);
    lastFrame = now;
    if (script) {
      if (w.options.adverts) script->setWindowCovered(w.options.adverts->coversWindow());
      script->beforeFrame(engine, w.letterbox(engine),
                          static_cast<double>(now - started) / frequency);
      if (script->failed()) break;
    }

    if (engine.currentScreen() != prepared) {
      prepared = engine.currentScreen();
      if (prepared) audio.prepare(*prepared);
    }
    if (w.options.adverts) {
      HouseAdverts& adverts = *w.options.adverts;
      adverts.update(w.renderer, frameTime);
      w.setPaused(kAdvert, adverts.coversWindow(), store, audio, lastFrame);
      w.painter->setTopBand(w.advertBand());
    }
    if (!(w.paused & kAdvert)) {
      engine.runFrame(static_cast<float>(frameTime));
      audio.update();
    }
    w.painter->draw(engine);
    if (w.options.adverts) w.options.adverts->draw(w.renderer);
    if (script) {
      if (auto file = script->screenshotWanted()) {
        std::string error;
        const bool saved = script->screenshotOfWindow() ? w.saveWindow(*file, error)
                                                        : w.saveCanvas(engine, *file, error);
        script->screenshotTaken(saved, error);
        if (script->failed()) break;
      }
    }
    SDL_RenderPresent(w.renderer);
    w.painter->loadAhead();
    ++drawn;
    if (w.options.frames > 0 && drawn >= w.options.frames) break;
    w.updateCursor(engine);

    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent + 0.001 < minInterval) {
      SDL_Delay(static_cast<Uint32>((minInterval - spent) * 1000));
    }
  }
  store.commit();
  return script && script->failed() ? 1 : 0;
}

}  // namespace tr::sdl

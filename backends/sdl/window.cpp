#include "backends/sdl/window.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "backends/sdl/audio.h"
#include "backends/sdl/cover.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/hotspot_overlay.h"
#include "backends/sdl/house_adverts.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/pause_state.h"
#include "backends/sdl/picture_decoder.h"
#include "backends/sdl/pointer_input.h"
#include "backends/sdl/reveal_timer.h"
#include "backends/sdl/script_player.h"
#include "backends/sdl/window_capture.h"
#include "platform/engine.h"
#include "platform/hotspot_reveal.h"
#include "platform/key_shortcuts.h"
#include "platform/window_settings.h"

namespace tr::sdl {

namespace {

constexpr int kMinWidth = 270;
constexpr int kMinHeight = 480;

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return code == SDL_SCANCODE_F11 ||
         ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
          (key.keysym.mod & KMOD_ALT));
}

bool isFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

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
  std::unique_ptr<PointerInput> pointers;  // made with the window
  std::unique_ptr<FramePacer> pacer;       // made when play starts
  PauseState pause;
  bool running = true;
  HotspotReveal reveal;
  int fullscreenSeen = -2;  // the store's kFullscreenKey when last looked at

  Impl(WindowOptions o, PictureFiles p, FontFiles f, Log& l)
      : options(std::move(o)), pictures(std::move(p)), fonts(std::move(f)), log(l) {}

  ~Impl() {
    painter.reset();  // its textures belong to the renderer
    if (options.adverts) options.adverts->dropTextures();
    pointers.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  // Seconds on the window's clock, which presses and the reveal are timed by.
  double now() const { return PointerInput::clock(); }

  // A press or release of the game's canvas by the mouse or a finger, at `when` on the
  // window's clock.
  void pointer(Engine& engine, int64_t id, bool down, Vec2 at, double when) {
    if (pointers->pointer(engine, letterbox(engine), id, down, at, when)) {
      reveal.longPressEnded(now());
    }
  }

  bool revealShown() const {
    return !pause.paused() && reveal.shown(now(), pointers->longPressHeld(now()));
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

  // A window point in the renderer's output pixels, where the adverts are drawn.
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

  void updateCursor(const Engine& engine) {
    const Vec2 px = toOutput(pointers->mouse());
    const bool overAdvert = options.adverts && options.adverts->tappableAt(px.x, px.y);
    pointers->updateCursor(engine, letterbox(engine), overAdvert, pause.has(PauseState::kAdvert));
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
    pointers = std::make_unique<PointerInput>();
    return true;
  }

  void setFullscreen(PersistentStore& store, bool full) {
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    store.setInt(kFullscreenKey, full ? 1 : 0);
    fullscreenSeen = full ? 1 : 0;
  }

  // The settings panel asks for full screen through the store, where the choice is kept
  // for the next start; a value the window does not know is replaced by what it is.
  void followFullscreenSetting(PersistentStore& store) {
    const int32_t asked = store.getInt(kFullscreenKey, -1);
    if (asked == fullscreenSeen) return;
    if (asked == 0 || asked == 1) {
      if ((asked == 1) != isFullscreen(window)) {
        SDL_SetWindowFullscreen(window, asked == 1 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      }
      fullscreenSeen = asked;
    } else {
      setFullscreen(store, isFullscreen(window));
    }
  }

  void setPaused(PauseState::Reason reason, bool on, PersistentStore& store, SdlAudio& audio) {
    switch (pause.set(reason, on)) {
      case PauseState::Change::Paused:
        audio.pause();
        pointers->cancelAll();
        // The system may end a program in the background without a word.
        store.commit();
        break;
      case PauseState::Change::Resumed:
        audio.resume();
        if (pacer) pacer->restart();  // the time away does not count
        break;
      case PauseState::Change::None:
        break;
    }
  }

  void handle(const SDL_Event& e, Engine& engine, PersistentStore& store, SdlAudio& audio) {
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
        setPaused(PauseState::kBackground, false, store, audio);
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
        windowEvent(e.window, store, audio);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        // Escape (the phone's back key) closes a full-screen advert, as its control does.
        if ((e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
             e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) &&
            options.adverts && options.adverts->closeFullScreen()) {
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_SPACE) {
          reveal.keyDown();
          break;
        }
        if (isFullscreenKey(e.key)) {
          setFullscreen(store, !isFullscreen(window));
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
          pointers->mouseMoved(at, PointerInput::when(e));
          if (advertPointer(e.type == SDL_MOUSEBUTTONDOWN, at)) break;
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

  void windowEvent(const SDL_WindowEvent& w, PersistentStore& store, SdlAudio& audio) {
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

  bool saveCanvas(const Engine& engine, const std::filesystem::path& file, std::string& error) {
    const Screen* screen = engine.currentScreen();
    return saveDrawnCanvas(renderer, painter->letterbox(),
                           screen ? screen->canvasSize : Vec2{720, 1280}, file, error);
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

  // Between frames: what the last one's cover hid, and what a tap may show next.
  void loadAhead(const Engine& engine) {
    if (options.shownNext) painter->lookAhead(engine, options.shownNext(engine));
    painter->loadAhead();
  }

  // The shortest time between frames: the display's refresh interval.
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
  const std::vector<std::string> first = picturesToDraw(engine);
  impl_->decoder.want(first, first.size());
}

bool GameWindow::open(std::string& error) {
#if defined(__GLIBC__)
  // A decoded picture is a few megabytes that lives only until its texture is made. glibc
  // raises its mmap threshold after the first such block is freed, so later ones land on the
  // heap and their pages stay resident long after; a fixed threshold gives them back at once.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  return impl_->open(error);
}

void GameWindow::drawFrame(const Engine& engine) {
  impl_->painter->draw(engine);
  SDL_RenderPresent(impl_->renderer);
}

void GameWindow::loadAhead(const Engine& engine) {
  impl_->loadAhead(engine);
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
  w.pacer = std::make_unique<FramePacer>(w.refreshInterval());
  FramePacer& pacer = *w.pacer;
  uint64_t drawn = 0;
  const Screen* prepared = nullptr;
  w.running = true;
  if (w.options.fullscreen) w.setFullscreen(store, true);  // asked for now, wins over the last
  while (w.running) {
    SDL_Event e;
    // Behind a full-screen advert the window still draws and takes the advert's input.
    if (w.pause.pausedApartFrom(PauseState::kAdvert)) {
      // Nothing moves: sleep until something happens. A script still plays on (it is what
      // brings the window back in a test).
      if (SDL_WaitEventTimeout(&e, script ? 20 : 250)) w.handle(e, engine, store, audio);
      if (script) {
        script->beforeFrame(engine, w.letterbox(engine), pacer.sinceStart());
        if (script->failed()) break;
      }
    }
    while (SDL_PollEvent(&e)) w.handle(e, engine, store, audio);
    if (!w.running || w.pause.pausedApartFrom(PauseState::kAdvert)) continue;

    const double frameTime = pacer.startFrame();
    if (script) {
      if (w.options.adverts) script->setWindowCovered(w.options.adverts->coversWindow());
      script->beforeFrame(engine, w.letterbox(engine), pacer.sinceStart());
      if (script->failed()) break;
    }

    if (engine.currentScreen() != prepared) {
      prepared = engine.currentScreen();
      if (prepared) audio.prepare(*prepared);
    }
    if (w.options.adverts) {
      HouseAdverts& adverts = *w.options.adverts;
      adverts.update(w.renderer, frameTime);
      w.setPaused(PauseState::kAdvert, adverts.coversWindow(), store, audio);
      w.painter->setTopBand(w.advertBand());
    }
    if (!w.pause.has(PauseState::kAdvert)) {
      engine.runFrame(static_cast<float>(frameTime));
      audio.update();
      w.followFullscreenSetting(store);
    }
    w.painter->draw(engine);
    if (w.revealShown()) {
      drawHotspots(w.renderer, w.painter->letterbox(), tappableInViews(engine));
    }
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
    ++drawn;
    if (w.options.frames > 0 && drawn >= w.options.frames) break;
    // The first frame is up: now the sound device, which can take a while to open.
    if (drawn == 1) audio.open();
    w.loadAhead(engine);
    w.updateCursor(engine);
    pacer.rest();
  }
  store.commit();
  return script && script->failed() ? 1 : 0;
}

}  // namespace tr::sdl

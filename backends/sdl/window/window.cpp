#include "backends/sdl/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "backends/sdl/cover.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/script_player.h"
#include "backends/sdl/window/window_impl.h"
#include "platform/engine.h"
#include "platform/frontend/hotspot_reveal.h"

namespace tr::sdl {

GameWindow::Impl::Impl(WindowOptions o, PictureFiles p, FontFiles f, Log& l)
    : options(std::move(o)), pictures(std::move(p)), fonts(std::move(f)), log(l) {}

GameWindow::Impl::~Impl() {
  painter.reset();  // its textures belong to the renderer
  if (options.adverts) options.adverts->dropTextures();
  pointers.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}

bool GameWindow::Impl::open(std::string& error) {
  int w = 0;
  int h = 0;
  initialSize(w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window =
      SDL_CreateWindow("Three Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
  // Making the renderer takes longest: the first frame's pictures are decoded meanwhile.
  readFirstFrame();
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
  painter = std::make_unique<SdlPainter>(
      renderer, pictures, fonts,
      options.textureBudget ? options.textureBudget : defaultTextureBudget(), log, &decoder);
  painter->keepStillLayer(options.stillLayer);
  pointers = std::make_unique<PointerInput>();
  return true;
}

void GameWindow::Impl::readFirstFrame() {
  if (firstFrame == nullptr || window == nullptr) return;
  const Engine& engine = *firstFrame;
  firstFrame = nullptr;
  // The window's size in pixels tells which set of pictures the frame draws from; a banner
  // later, or another shape, may change the choice, and the painter then reads again.
  int pw = 0;
  int ph = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  const Screen* screen = engine.currentScreen();
  const Letterbox box(screen ? screen->canvasSize : Vec2{720, 1280}, pw, ph, ww, wh);
  pictures.usePictureSet(pictures.setFor(box.scale()));
  const std::vector<std::string> first = picturesToDraw(engine);
  decoder.want(first, first.size());
}

void GameWindow::Impl::loadAhead(const Engine& engine) {
  if (options.shownNext) painter->lookAhead(engine, options.shownNext(engine));
  painter->loadAhead();
}

GameWindow::GameWindow(WindowOptions options, PictureFiles pictures, FontFiles fonts, Log& log)
    : impl_(
          std::make_unique<Impl>(std::move(options), std::move(pictures), std::move(fonts), log)) {}

GameWindow::~GameWindow() = default;

void GameWindow::prepare(const Engine& engine) {
  impl_->firstFrame = &engine;
  impl_->readFirstFrame();  // at once when the window is open already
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
  draw(engine);
  present();
}

void GameWindow::draw(const Engine& engine) {
  impl_->painter->draw(engine);
}

void GameWindow::present() {
  SDL_RenderPresent(impl_->renderer);
}

void GameWindow::loadAhead(const Engine& engine) {
  impl_->loadAhead(engine);
}

void GameWindow::outputSize(int& width, int& height) const {
  SDL_GetRendererOutputSize(impl_->renderer, &width, &height);
}

size_t GameWindow::textureBytes() const {
  return impl_->painter->pictureBytes();
}

size_t GameWindow::layerBytes() const {
  return impl_->painter->layerBytes();
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info{};
  if (impl_->renderer == nullptr || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
  return info.name;
}

int GameWindow::run(Engine& engine, PersistentStore& store, AudioDevice& audio) {
  Impl& w = *impl_;
  std::optional<ScriptPlayer> script;
  if (w.options.script) script.emplace(*w.options.script, SDL_GetWindowID(w.window), w.log);
  w.pacer = std::make_unique<FramePacer>(w.refreshInterval());
  FramePacer& pacer = *w.pacer;
  uint64_t drawn = 0;
  bool slept = false;  // the window slept since the last frame, on purpose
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
    // Sleep until the next frame is due; any event wakes the window at once.
    bool woke = false;
    const double sleep = w.secondsToNextFrame(engine, audio, script.has_value());
    if (sleep > 0 && SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(sleep * 1000)))) {
      w.handle(e, engine, store, audio);
      woke = true;
    }
    while (SDL_PollEvent(&e)) {
      w.handle(e, engine, store, audio);
      woke = true;
    }
    if (!w.running || w.pause.pausedApartFrom(PauseState::kAdvert)) continue;
    w.arrange(engine);
    if (script) {
      if (w.options.adverts) script->setWindowCovered(w.options.adverts->coversWindow());
      script->beforeFrame(engine, w.letterbox(engine), pacer.sinceStart());
      if (script->failed()) break;
    }
    const bool shot = script && script->screenshotWanted();
    if (!woke && !shot && w.secondsToNextFrame(engine, audio, script.has_value()) > 0) continue;

    // After a sleep, the time slept passes with nothing moving and the frame is as long as
    // a usual one; what fell due meanwhile runs in it.
    const double elapsed = pacer.startFrame(slept ? std::numeric_limits<double>::infinity()
                                                  : FramePacer::kLongestFrame);
    const double idle = slept ? std::max(0.0, elapsed - pacer.refreshInterval()) : 0.0;
    const double frameTime = elapsed - idle;
    slept = false;

    if (engine.currentScreen() != prepared) {
      prepared = engine.currentScreen();
      if (prepared) audio.prepare(*prepared);
    }
    if (w.options.adverts) {
      HouseAdverts& adverts = *w.options.adverts;
      adverts.update(w.renderer, elapsed);
      w.setPaused(PauseState::kAdvert, adverts.coversWindow(), store, audio);
      w.painter->setTopBand(w.advertBand());
    }
    if (!w.pause.has(PauseState::kAdvert)) {
      engine.passIdleTime(idle);
      engine.runFrame(static_cast<float>(frameTime));
      audio.update();
      w.followFullscreenSetting(store);
    }
    if (w.pictureChanged(engine) || shot) {
      w.painter->draw(engine, w.drawn.reveal ? tappableInViews(engine) : std::vector<Rect>{});
      if (w.options.adverts) w.options.adverts->draw(w.renderer);
      if (shot) {
        std::string error;
        const bool saved = script->screenshotOfWindow()
                               ? w.saveWindow(*script->screenshotWanted(), error)
                               : w.saveCanvas(engine, *script->screenshotWanted(), error);
        script->screenshotTaken(saved, error);
        if (script->failed()) break;
      }
      SDL_RenderPresent(w.renderer);
      ++drawn;
      if (w.options.frames > 0 && drawn >= w.options.frames) break;
      // The first frame is up: now the sound device, which can take a while to open.
      if (drawn == 1) audio.open();
    }
    w.loadAhead(engine);
    w.updateCursor(engine);
    pacer.rest();
    slept = w.secondsToNextFrame(engine, audio, script.has_value()) > 0;
  }
  store.commit();
  return script && script->failed() ? 1 : 0;
}

}  // namespace tr::sdl

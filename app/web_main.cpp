// The game in a web page: the same engine, game and layouts as the desktop, with the page's
// canvas, Web Audio, pointer events and storage for devices (backends/web). The page
// (backends/web/page/index.html) loads the packed assets (layouts and settings) into /assets
// before main() runs; the pictures are fetched from the site as they are first drawn, and
// those a tap away read ahead.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/views_next.h"
#include "backends/headless/recording_devices.h"
#include "backends/web/canvas_painter.h"
#include "backends/web/page_calls.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_browser.h"
#include "backends/web/web_store.h"
#include "game/register_game.h"
#include "platform/config/app_config_loader.h"
#include "platform/engine.h"
#include "platform/frontend/hotspot_reveal.h"
#include "platform/frontend/reveal_timer.h"
#include "platform/frontend/tap_tracker.h"
#include "platform/key_shortcuts.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"
#include "platform/window_settings.h"

namespace tr::web {

namespace {

constexpr const char* kAssetsDir = "/assets";
constexpr const char* kSavedGameEntry = "threerooms.saved";
constexpr const char* kSynthWorker = "synth-worker.js";
// The longest frame the game is shown: after a stall it carries on from where it was.
constexpr double kLongestFrame = 0.1;
// Decoded pictures kept for drawing; a frame that needs more still gets it.
constexpr size_t kPictureBudget = size_t{48} << 20;

enum PointerKind { kDown = 0, kUp = 1, kCancel = 2, kMove = 3 };

uint64_t clockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(emscripten_get_now() * 1000);
}

// Seconds on the page's clock.
double pageSeconds() {
  return emscripten_get_now() / 1000;
}

// The layouts' pictures are on the site, not in the package: the loader asks the page.
LayoutLoader siteLoader(const Registry& registry) {
  LayoutLoader loader{registry, kAssetsDir};
  loader.checkPicturesWith(CanvasPainter::checkPicture);
  return loader;
}

}  // namespace

// Everything the page runs, for as long as the page is open.
struct WebApp {
  const Registry& registry;
  StreamLog log{std::cerr};
  AppConfig config;
  WebStore store{kSavedGameEntry, log};
  WebAudio audio{kSynthWorker, log};
  WebBrowser browser{log};
  RecordingAdverts adverts;
  SeededRandom random{clockSeed()};
  LayoutLoader loader = siteLoader(registry);
  Engine engine{registry, EngineServices{store, audio, browser, adverts, random, log, config},
                loader.source()};
  CanvasPainter painter{kPictureBudget, log};
  TapTracker taps;
  HotspotReveal reveal;

  bool hidden = false;
  // A frame has run whose pictures are still being decoded: it is drawn before the next
  // runs, and the game's time stands still meanwhile.
  bool picturesOwed = false;
  // The canvas does not show the last frame yet; and what it shows.
  bool drawOwed = true;
  uint64_t drawnKey = 0;
  bool drawnRevealed = false;
  double lastFrame = pageSeconds();
  const Screen* prepared = nullptr;
  // What the frames drawn have cost, in milliseconds: running the engine and drawing.
  struct {
    uint64_t count = 0;
    double total = 0;
    double longest = 0;
  } cost;
  double owedCost = 0;
  std::string answer;  // the last string handed to the page
  // Full screen: the page's count of what it said when last looked at, and what was asked
  // of it since (-1 nothing).
  int fullscreenNews = -1;
  int fullscreenAsked = -1;

  explicit WebApp(const Registry& r) : registry(r) {}

  void frame() {
    audio.update();
    if (hidden) return;
    const double started = pageSeconds();
    if (painter.fit(engine)) drawOwed = true;
    if (!picturesOwed) {
      const double frameTime = std::min(started - lastFrame, kLongestFrame);
      if (engine.currentScreen() != prepared) {
        prepared = engine.currentScreen();
        if (prepared) audio.prepare(*prepared);
      }
      // Before the frame, whose end saves the store: what the page says is kept at once, not
      // left for a later frame that a reload may never run.
      followFullscreenSetting();
      engine.runFrame(static_cast<float>(frameTime));
      owedCost = 0;
    }
    lastFrame = started;
    const bool revealed = reveal.shown(started, taps.longPressHeld(started));
    // The canvas keeps what was drawn: a frame that shows the same is not drawn again.
    if (engine.pictureKey() != drawnKey || revealed != drawnRevealed) drawOwed = true;
    if (!drawOwed && !picturesOwed) return;
    const bool drawn =
        painter.draw(engine, revealed ? tappableInViews(engine) : std::vector<Rect>{});
    owedCost += (pageSeconds() - started) * 1000;
    picturesOwed = !drawn;
    if (drawn) {
      painter.lookAhead(engine, app::viewsNext(engine));
      drawOwed = false;
      drawnKey = engine.pictureKey();
      drawnRevealed = revealed;
      ++cost.count;
      cost.total += owedCost;
      cost.longest = std::max(cost.longest, owedCost);
    }
  }

  // The settings panel asks for full screen through the store, as on the desktop. Whatever
  // the page says (a change, by the panel or by the browser's own key, or a request refused)
  // is written back, so the store always tells how the page is; and a choice kept from an
  // earlier visit gives way to how the page opened, since browsers grant full screen only
  // on a person's touch.
  void followFullscreenSetting() {
    int news = 0;
    const int actual = tr_page_fullscreen_state(&news);
    if (actual < 0) return;  // never offered: the panel shows no such choice
    const int32_t asked = store.getInt(kFullscreenKey, -1);
    if (news != fullscreenNews) {
      fullscreenNews = news;
      fullscreenAsked = -1;
      if (asked != actual) store.setInt(kFullscreenKey, actual);
      return;
    }
    if (asked != 0 && asked != 1) {
      store.setInt(kFullscreenKey, actual);  // New Game emptied the store
    } else if (asked != actual && asked != fullscreenAsked) {
      tr_page_fullscreen_ask(asked);
      fullscreenAsked = asked;
    }
  }

  // Positions are CSS pixels from the canvas's corner.
  void pointer(int id, int kind, float x, float y) {
    const double now = pageSeconds();
    const Vec2 at{x, y};
    if (kind == kCancel) {
      // The browser took the pointer (a system gesture): no tap, and a reveal that was up
      // lingers as after any long press.
      if (taps.release(id, nullptr, at, now) == TapTracker::Release::kLongPress) {
        reveal.longPressEnded(now);
      }
      return;
    }
    if (kind == kMove) {
      taps.move(id, at, now);
      return;
    }
    if (hidden) return;
    const std::optional<Vec2> p = painter.letterbox().windowToCanvas(x, y);
    SceneObject* hit = p ? engine.hitTest(*p).object : nullptr;
    if (kind == kDown) {
      taps.press(id, hit, at, now);
      return;
    }
    switch (taps.release(id, hit, at, now)) {
      case TapTracker::Release::kTap:
        engine.queueTap(*p);
        break;
      case TapTracker::Release::kLongPress:
        reveal.longPressEnded(now);
        break;
      case TapTracker::Release::kNothing:
        break;
    }
  }

  // A key by the desktop's name for it: Space holds the hotspot reveal, the others work the
  // on-screen controls that list them, as on the desktop. True when the game took the key.
  bool key(const std::string& name, bool down) {
    if (name == "Space") {
      if (down) {
        reveal.keyDown();
      } else {
        reveal.keyUp(pageSeconds());
      }
      return true;
    }
    if (!down || hidden) return false;
    return pressKey(engine, name) != nullptr;
  }

  void setHidden(bool on) {
    if (on == hidden) return;
    hidden = on;
    if (on) {
      audio.pause();
      taps.cancelAll();
      reveal.keyUp(pageSeconds());  // its key's release goes elsewhere
      // A hidden page may be closed without another word.
      store.commit();
    } else {
      audio.resume();
      lastFrame = pageSeconds();  // the time away does not count
    }
  }
};

}  // namespace tr::web

// The page's events, from backends/web/page/events.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tr_page_pointer(tr::web::WebApp* app, int id, int kind, float x,
                                          float y) {
  app->pointer(id, kind, x, y);
}

EMSCRIPTEN_KEEPALIVE int tr_page_key(tr::web::WebApp* app, const char* name, int down) {
  return app->key(name, down != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tr_page_visibility(tr::web::WebApp* app, int hidden) {
  app->setHidden(hidden != 0);
}

// For the browser test and for measuring: what is on the screen, where an object lies on
// the page, and what frames have cost.
EMSCRIPTEN_KEEPALIVE const char* tr_test_screen(tr::web::WebApp* app) {
  const tr::Screen* screen = app->engine.currentScreen();
  app->answer = screen ? screen->name() : "";
  return app->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int tr_test_shown(tr::web::WebApp* app, const char* name) {
  return app->engine.find(name) != nullptr ? 1 : 0;
}

// A field of an object's components as text (an integer, a number, true/false or a
// string), for the browser's play of the walkthrough to check as the scenario runner does;
// empty when there is no such object or field.
EMSCRIPTEN_KEEPALIVE const char* tr_test_field(tr::web::WebApp* app, const char* object,
                                               const char* member) {
  app->answer.clear();
  const tr::SceneObject* o = app->engine.findAny(object);
  if (o == nullptr) return app->answer.c_str();
  for (const auto& c : o->components()) {
    const tr::TypeInfo* type = c->type();
    const tr::FieldInfo* f = type ? type->field(member) : nullptr;
    if (f == nullptr) continue;
    if (const auto* v = f->get<int32_t>(*c)) {
      app->answer = std::to_string(*v);
    } else if (const auto* n = f->get<float>(*c)) {
      app->answer = std::to_string(*n);
    } else if (const auto* b = f->get<bool>(*c)) {
      app->answer = *b ? "true" : "false";
    } else if (const auto* t = f->get<std::string>(*c)) {
      app->answer = *t;
    }
    break;
  }
  return app->answer.c_str();
}

// Writes the centre of the shown object, in CSS pixels from the canvas's corner.
EMSCRIPTEN_KEEPALIVE int tr_test_point(tr::web::WebApp* app, const char* name, float* out) {
  const tr::SceneObject* object = app->engine.find(name);
  if (object == nullptr) return 0;
  const tr::Rect rect = tr::canvasRectOf(*object);
  const tr::Vec2 at = app->painter.letterbox().canvasToWindow(tr::Vec2{rect.x, rect.y});
  out[0] = at.x;
  out[1] = at.y;
  return 1;
}

// {frames drawn, their total milliseconds, the longest, decoded picture bytes, clips ready,
//  frames run, 1 when the canvas shows the last frame run, the game's clock in seconds}
EMSCRIPTEN_KEEPALIVE void tr_test_cost(tr::web::WebApp* app, double* out) {
  out[0] = static_cast<double>(app->cost.count);
  out[1] = app->cost.total;
  out[2] = app->cost.longest;
  out[3] = static_cast<double>(app->painter.pictureBytes());
  out[4] = static_cast<double>(app->audio.soundsReady());
  out[5] = static_cast<double>(app->engine.frameCount());
  out[6] = app->drawOwed || app->picturesOwed ? 0 : 1;
  out[7] = app->engine.now();
}
}

namespace {

void runFrame(void* app) {
  static_cast<tr::web::WebApp*>(app)->frame();
}

}  // namespace

int main() {
  // Both live as long as the page; the browser ends them with it.
  auto* registry = new tr::Registry;
  tr::registerEngineTypes(*registry);
  tr::registerGameTypes(*registry);
  auto* app = new tr::web::WebApp(*registry);

  std::vector<std::string> problems;
  tr::loadAppConfig(std::string(tr::web::kAssetsDir) + "/settings.json", app->config, problems);
  for (const auto& p : problems) app->log.message(p);

  if (!app->engine.showScreen("TitleScene")) {
    tr_page_fail("the title screen's layout cannot be read (the console says why)");
    return 1;
  }
  tr_page_listen(app);
  EM_ASM({ window.threerooms.app = $0; }, app);
  emscripten_set_main_loop_arg(runFrame, app, 0, false);
  return 0;
}

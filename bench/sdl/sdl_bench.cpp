// The desktop program's costs, as a player meets them:
//   - the time from the start of the process to the first drawn frame of the title screen,
//     starting up exactly as `threerooms` does, and the peak resident memory until then;
//   - the resident memory once every view of the game screen has been shown and drawn, and
//     how long a step from one view to the next takes to its frame on screen (a walk
//     through the views the way taps lead, with the window's reading ahead);
//   - the time to draw (and present) one frame in a 1080x1920 window, as Google Benchmark
//     cases.
// Run it beside bench_sdl_bare_window, the floor, under the same display (see
// run_under_xvfb.sh).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/views_next.h"
#include "backends/headless/recording_devices.h"
#include "backends/sdl/adverts/house_adverts.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/browser.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/session.h"
#include "backends/sdl/window/window.h"
#include "backends/sqlite/settings_location.h"
#include "backends/sqlite/sqlite_store.h"
#include "bench/sdl/process_stats.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/wall_rings.h"
#include "game/register_game.h"
#include "platform/config/app_config_loader.h"
#include "platform/config/app_settings_keys.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/registry.h"
#include "platform/scene_object.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
// Frames drawn after each step of the walk before the next tap: a fifth of a second, as a
// quick player glances at a view before tapping on.
constexpr int kGlanceFrames = 12;

int fail(const std::string& why) {
  std::fprintf(stderr, "bench_sdl: %s\n", why.c_str());
  return 1;
}

// Shows a view of the game screen the way the game does: MoveManager's wallNo, then Display.
bool showView(tr::Engine& engine, std::string_view view) {
  tr::SceneObject* holder = engine.find("MoveManager");
  tr::Component* manager = nullptr;
  if (holder) {
    for (const auto& c : holder->components()) {
      if (c->type() && c->type()->name() == "MoveManager") manager = c.get();
    }
  }
  if (manager == nullptr) return false;
  const tr::FieldInfo* field = manager->type()->field("wallNo");
  const tr::HandlerInfo* display = manager->type()->handler("Display");
  std::string* wallNo = field ? field->get<std::string>(*manager) : nullptr;
  if (wallNo == nullptr || display == nullptr) return false;
  *wallNo = std::string(view);
  engine.call(*manager, *display);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const fs::path assets = TR_ASSETS_DIR;
  char dataTemplate[] = "/tmp/tr-bench-sdl-XXXXXX";
  if (mkdtemp(dataTemplate) == nullptr) return fail("cannot make a temporary data folder");
  const fs::path dataDir = dataTemplate;

  // Start-up, in the order and with the parts of `threerooms` (app/window_command.cpp).
  tr::Registry registry;
  tr::registerEngineTypes(registry);
  tr::registerGameTypes(registry);
  tr::StreamLog log(std::cerr);
  tr::AppConfig config;
  std::vector<std::string> problems;
  tr::loadAppConfig(assets / "settings.json", config, problems);
  // As the program does: the store is opened while SDL finds the display.
  std::unique_ptr<tr::SqliteStore> store;
  std::thread opening(
      [&] { store = std::make_unique<tr::SqliteStore>(tr::settingsFileIn(dataDir), log); });
  tr::sdl::Session session(tr::sdl::Session::Video::Display);
  opening.join();
  if (!session.ok()) return fail(session.error());
  // The house adverts, as the program has them: their content read, their pictures as it
  // reads them.
  tr::sdl::SdlBrowser browser(log);
  std::vector<std::string> advertProblems;
  tr::sdl::HouseAdverts adverts(
      tr::sdl::HouseAdvertContent::load(assets / "adverts" / "house_adverts.json", advertProblems),
      tr::sdl::PictureFiles::forBuild(assets), tr::sdl::FontFiles::installed(), browser,
      std::string(config.text(tr::kStorePageUrlKey)), log);
  for (const std::string& p : advertProblems) log.message(p);
  tr::sdl::WindowOptions options;
  options.width = 1080;
  options.height = 1920;
  options.shownNext = tr::app::viewsNext;
  options.adverts = &adverts;
  // Another bound on the textures than the build's, to weigh memory against late frames.
  if (const char* mb = std::getenv("TR_BENCH_TEXTURE_MB")) {
    options.textureBudget = static_cast<size_t>(std::atof(mb) * (1 << 20));
  }
  tr::sdl::GameWindow window(options, tr::sdl::PictureFiles::forBuild(assets),
                             tr::sdl::FontFiles::installed(), log);
  std::string error;
  int outW = 0;
  int outH = 0;
  {
    tr::sdl::SdlAudio audio(assets / "sounds" / "recipes.json", log,
                            tr::sdl::SdlAudio::Opening::Later);
    tr::SeededRandom random(1);
    tr::LayoutLoader loader(registry, assets);
    tr::Engine engine(registry,
                      tr::EngineServices{*store, audio, browser, adverts, random, log, config},
                      loader.source());
    if (!engine.showScreen("TitleScene")) return fail("the title screen did not load");
    window.prepare(engine);
    if (!window.open(error)) return fail(error);
    audio.prepare(*engine.currentScreen());
    engine.runFrame(kFrame);
    audio.update();
    window.drawFrame(engine);
    const double firstFrame = tr::bench::secondsSinceProcessStart();
    const double titleMemory = tr::bench::residentMegabytes();
    const double titlePeak = tr::bench::peakResidentMegabytes();
    audio.open();
    window.loadAhead(engine);

    // Every view of the game screen. First a walk through those a player reaches, each from
    // one next to it (into every close-up and back out, round the walls), the way taps lead:
    // each step runs what a tap runs, then draws frames for a player's glance before the
    // next tap. Then the numbered cells nothing leads to, each shown and drawn once.
    if (!engine.showScreen("GameScene")) return fail("the game screen did not load");
    audio.prepare(*engine.currentScreen());
    auto frame = [&] {
      engine.runFrame(kFrame);
      audio.update();
      window.drawFrame(engine);
    };
    for (int i = 0; i < kGlanceFrames; ++i) {
      frame();
      window.loadAhead(engine);
    }
    std::set<std::string> seen;
    // How long each step to a view takes, to its frame on screen: this is where a picture not
    // yet decoded shows as a late frame.
    std::vector<double> changeMs;
    // The part of it before presenting: the tap's work and the drawing, without the wait for
    // the display's refresh.
    std::vector<double> workMs;
    std::vector<double> steadyMs;  // the frames in between, for comparison
    std::string slowestStep;
    std::string slowestWork;
    std::string at = "WALL_FRONT";
    auto msSince = [](std::chrono::steady_clock::time_point t) {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t)
          .count();
    };
    auto step = [&](const std::string& view) {
      const auto before = std::chrono::steady_clock::now();
      if (!showView(engine, view)) return false;
      engine.runFrame(kFrame);
      audio.update();
      window.draw(engine);
      const double work = msSince(before);
      window.present();
      const double ms = msSince(before);
      if (changeMs.empty() || ms > *std::max_element(changeMs.begin(), changeMs.end())) {
        slowestStep = at + " to " + view;
      }
      if (workMs.empty() || work > *std::max_element(workMs.begin(), workMs.end())) {
        slowestWork = at + " to " + view;
      }
      changeMs.push_back(ms);
      workMs.push_back(work);
      at = view;
      seen.insert(view);
      for (int i = 0; i < kGlanceFrames; ++i) {
        window.loadAhead(engine);
        const auto start = std::chrono::steady_clock::now();
        frame();
        steadyMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
      }
      window.loadAhead(engine);
      return true;
    };
    std::function<bool(const std::string&)> visit = [&](const std::string& view) {
      for (const std::string& next : tr::app::viewsNextTo(view)) {
        if (seen.count(next)) continue;
        if (!step(next) || !visit(next) || !step(view)) return false;
      }
      return true;
    };
    // Each room from its first wall: the doors between them are not views.
    for (const tr::WallRing& ring : tr::wallRings()) {
      const std::string wall(ring.walls[0]);
      if (seen.count(wall)) continue;
      if (!step(wall) || !visit(wall)) return fail("cannot walk from the view " + wall);
    }
    const size_t walked = seen.size();
    for (const tr::ViewEntry& view : tr::viewCatalogue()) {
      if (seen.count(std::string(view.name))) continue;
      if (!showView(engine, view.name))
        return fail("cannot show the view " + std::string(view.name));
      frame();
      window.loadAhead(engine);
      seen.insert(std::string(view.name));
    }
    const size_t views = seen.size();
    const double memory = tr::bench::residentMegabytes();
    const double walkPeak = tr::bench::peakResidentMegabytes();
    window.outputSize(outW, outH);

    std::printf("renderer: %s, drawing %dx%d pixels\n", window.rendererName().c_str(), outW, outH);
    std::printf("first title frame: %.3f s after the process started (%.1f MB resident)\n",
                firstFrame, titleMemory);
    std::printf("peak resident memory up to the first title frame: %.1f MB\n", titlePeak);
    std::printf(
        "resident memory after all %zu game views: %.1f MB (textures %.1f MB, still layer %.1f "
        "MB, sound %.1f MB; peak until then %.1f MB)\n",
        views, memory, static_cast<double>(window.textureBytes()) / (1 << 20),
        static_cast<double>(window.layerBytes()) / (1 << 20),
        static_cast<double>(audio.soundBytes()) / (1 << 20), walkPeak);
    std::vector<double> sorted = changeMs;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    std::printf(
        "view change to its drawn frame, %zu steps through %zu views: median %.1f ms, "
        "95th percentile %.1f ms (target within one 60 Hz frame, 16.7 ms), slowest %.1f ms "
        "(%s)\n",
        sorted.size(), walked, sorted[sorted.size() / 2], p95, sorted.back(), slowestStep.c_str());
    std::sort(workMs.begin(), workMs.end());
    std::printf(
        "  of which the tap's work and drawing, before the refresh: median %.1f ms, "
        "95th percentile %.1f ms, slowest %.1f ms (%s)\n",
        workMs[workMs.size() / 2], workMs[std::min(workMs.size() - 1, workMs.size() * 95 / 100)],
        workMs.back(), slowestWork.c_str());
    std::sort(steadyMs.begin(), steadyMs.end());
    std::printf("a frame with no change: median %.1f ms\n", steadyMs[steadyMs.size() / 2]);
    std::fflush(stdout);
    benchmark::AddCustomContext("first_title_frame_s", std::to_string(firstFrame));
    benchmark::AddCustomContext("resident_after_all_views_mb", std::to_string(memory));
    benchmark::AddCustomContext("renderer", window.rendererName());

    // One frame, drawn and presented, in a window of its own that does not wait for the
    // display's refresh: a wall of the game screen, and the title screen, whose full-screen
    // pictures are the most pixels to blend; each with what stays as it was kept in the still
    // layer, as the game draws, and drawn whole, as it drew before.
    tr::sdl::WindowOptions unpaced = options;
    unpaced.vsync = false;
    tr::sdl::GameWindow timing(unpaced, tr::sdl::PictureFiles::forBuild(assets),
                               tr::sdl::FontFiles::installed(), log);
    if (!timing.open(error)) return fail(error);
    // The same, drawing every frame whole (no still layer): what a frame cost before.
    tr::sdl::WindowOptions whole = unpaced;
    whole.stillLayer = false;
    tr::sdl::GameWindow wholeTiming(whole, tr::sdl::PictureFiles::forBuild(assets),
                                    tr::sdl::FontFiles::installed(), log);
    if (!wholeTiming.open(error)) return fail(error);
    auto frames = [&](benchmark::State& state, const char* screen, tr::sdl::GameWindow& into) {
      if (!engine.showScreen(screen)) {
        state.SkipWithError("the screen did not load");
        return;
      }
      if (std::string(screen) == "GameScene") showView(engine, "WALL_FRONT");
      for (int i = 0; i < 600; ++i) engine.runFrame(kFrame);  // past the title's loading picture
      for (int i = 0; i < 10; ++i) {
        into.drawFrame(engine);  // every picture loaded, every shader compiled
        into.loadAhead(engine);
      }
      for (auto _ : state) into.drawFrame(engine);
    };
    for (const char* screen : {"GameScene", "TitleScene"}) {
      const std::string name = std::string("DrawFrame/") + screen + "/1080x1920";
      benchmark::RegisterBenchmark(name.c_str(), frames, screen, std::ref(timing))
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark((name + "/drawn-whole").c_str(), frames, screen,
                                   std::ref(wholeTiming))
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
    // Nothing but clearing and presenting: what any frame costs at this size.
    benchmark::RegisterBenchmark("DrawFrame/empty/1080x1920",
                                 [&](benchmark::State& state) {
                                   engine.showScreen(std::make_unique<tr::Screen>("Empty"));
                                   for (auto _ : state) timing.drawFrame(engine);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The title with SDL's software renderer into memory, for comparison.
    tr::sdl::OffscreenCanvas canvas(1080, 1920, tr::sdl::PictureFiles::forBuild(assets),
                                    tr::sdl::FontFiles::installed(), log);
    benchmark::RegisterBenchmark("DrawFrame/TitleScene/1080x1920/software-into-memory",
                                 [&](benchmark::State& state) {
                                   engine.showScreen("TitleScene");
                                   for (int i = 0; i < 600; ++i) engine.runFrame(kFrame);
                                   canvas.drawPixels(engine);
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(canvas.drawPixels(engine));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  return 0;
}

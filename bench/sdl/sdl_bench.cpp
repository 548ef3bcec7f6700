// The desktop program's costs, as a player meets them:
//   - the time from the start of the process to the first drawn frame of the title screen,
//     starting up exactly as `threerooms` does;
//   - the resident memory once every view of the game screen has been shown and drawn;
//   - the time to draw (and present) one frame in a 1080x1920 window, as Google Benchmark
//     cases.
// Run it beside bench_sdl_bare_window, the floor, under the same display (see
// run_under_xvfb.sh).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "backends/headless/recording_devices.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/browser.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/session.h"
#include "backends/sdl/window.h"
#include "backends/sqlite/settings_location.h"
#include "backends/sqlite/sqlite_store.h"
#include "bench/sdl/process_stats.h"
#include "game/navigation/view_catalogue.h"
#include "game/register_game.h"
#include "platform/config/app_config_loader.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/registry.h"
#include "platform/scene_object.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;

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
  tr::sdl::Session session(tr::sdl::Session::Video::Display);
  if (!session.ok()) return fail(session.error());
  tr::sdl::WindowOptions options;
  options.width = 1080;
  options.height = 1920;
  tr::sdl::GameWindow window(options, tr::sdl::PictureFiles::forBuild(assets),
                             tr::sdl::FontFiles::installed(), log);
  std::string error;
  int outW = 0;
  int outH = 0;
  {
    auto store = std::make_unique<tr::SqliteStore>(tr::settingsFileIn(dataDir), log);
    tr::sdl::SdlAudio audio(assets / "sounds" / "recipes.json", log);
    tr::sdl::SdlBrowser browser(log);
    tr::RecordingAdverts adverts;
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
    window.loadAhead();

    // Every view of the game screen, each shown and drawn once.
    if (!engine.showScreen("GameScene")) return fail("the game screen did not load");
    audio.prepare(*engine.currentScreen());
    size_t views = 0;
    // How long each step to a view takes, to its frame on screen: this is where a picture not
    // yet decoded shows as a late frame.
    std::vector<double> changeMs;
    std::string slowestView;
    for (const tr::ViewEntry& view : tr::viewCatalogue()) {
      const auto before = std::chrono::steady_clock::now();
      if (!showView(engine, view.name))
        return fail("cannot show the view " + std::string(view.name));
      engine.runFrame(kFrame);
      audio.update();
      window.drawFrame(engine);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
              .count();
      if (changeMs.empty() || ms > *std::max_element(changeMs.begin(), changeMs.end())) {
        slowestView = std::string(view.name);
      }
      changeMs.push_back(ms);
      window.loadAhead();
      ++views;
    }
    const double memory = tr::bench::residentMegabytes();
    window.outputSize(outW, outH);

    std::printf("renderer: %s, drawing %dx%d pixels\n", window.rendererName().c_str(), outW, outH);
    std::printf("first title frame: %.3f s after the process started (%.1f MB resident)\n",
                firstFrame, titleMemory);
    std::printf(
        "resident memory after all %zu game views: %.1f MB (textures %.1f MB, sound %.1f MB)\n",
        views, memory, static_cast<double>(window.textureBytes()) / (1 << 20),
        static_cast<double>(audio.soundBytes()) / (1 << 20));
    std::vector<double> sorted = changeMs;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    std::printf(
        "view change to its drawn frame: median %.1f ms, 95th percentile %.1f ms, "
        "slowest %.1f ms (%s)\n",
        sorted[sorted.size() / 2], p95, sorted.back(), slowestView.c_str());
    std::fflush(stdout);
    benchmark::AddCustomContext("first_title_frame_s", std::to_string(firstFrame));
    benchmark::AddCustomContext("resident_after_all_views_mb", std::to_string(memory));
    benchmark::AddCustomContext("renderer", window.rendererName());

    // One frame, drawn and presented, in a window of its own that does not wait for the
    // display's refresh: a wall of the game screen, and the title screen, whose full-screen
    // pictures are the most pixels to blend.
    tr::sdl::WindowOptions unpaced = options;
    unpaced.vsync = false;
    tr::sdl::GameWindow timing(unpaced, tr::sdl::PictureFiles::forBuild(assets),
                               tr::sdl::FontFiles::installed(), log);
    if (!timing.open(error)) return fail(error);
    auto frames = [&](benchmark::State& state, const char* screen) {
      if (!engine.showScreen(screen)) {
        state.SkipWithError("the screen did not load");
        return;
      }
      if (std::string(screen) == "GameScene") showView(engine, "WALL_FRONT");
      for (int i = 0; i < 600; ++i) engine.runFrame(kFrame);  // past the title's loading picture
      for (int i = 0; i < 10; ++i) {
        timing.drawFrame(engine);  // every picture loaded, every shader compiled
        timing.loadAhead();
      }
      for (auto _ : state) timing.drawFrame(engine);
    };
    benchmark::RegisterBenchmark("DrawFrame/GameScene/1080x1920", frames, "GameScene")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DrawFrame/TitleScene/1080x1920", frames, "TitleScene")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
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
                                   canvas.draw(engine);
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(canvas.draw(engine));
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

// One idle frame of the real game screen: the layout as shipped, its three controllers, and
// the store's end-of-frame commit, which must find nothing to write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/register_game.h"
#include "platform/app_config.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/memory_store.h"
#include "platform/registry.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;

struct GameScreen : tr::HeadlessDevices {
  tr::Registry registry;
  tr::LayoutLoader loader{registry, TR_ASSETS_DIR};
  tr::Engine engine{registry, services(), loader.source()};
  std::vector<tr::Component*> controllers;

  GameScreen() {
    tr::registerEngineTypes(registry);
    tr::registerGameTypes(registry);
    if (!engine.showScreen("GameScene")) {
      for (const auto& m : log.messages) std::fprintf(stderr, "%s\n", m.c_str());
      std::exit(1);
    }
    controllers = {engine.findAny("MoveManager")->getComponent<tr::MoveManager>(),
                   engine.findAny("ItemManager")->getComponent<tr::ItemManager>(),
                   engine.findAny("ButtonPassManager")->getComponent<tr::ButtonPassManager>()};
    // The first frame writes the room flags; every later one finds them unchanged.
    engine.runFrame(kFrameTime);
  }
};

void reportCommits(benchmark::State& state, const tr::MemoryStore& store, uint64_t before) {
  state.counters["commits_per_frame"] = benchmark::Counter(
      static_cast<double>(store.stats().commits - before), benchmark::Counter::kAvgIterations);
}

// Everything the engine does in a frame of the game screen with nobody tapping.
void BM_IdleGameFrame(benchmark::State& state) {
  GameScreen screen;
  const uint64_t before = screen.store.stats().commits;
  for (auto _ : state) screen.engine.runFrame(kFrameTime);
  reportCommits(state, screen.store, before);
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kNanosecond);

// Just the three controllers' updates and the store commit.
void BM_ControllerUpdates(benchmark::State& state) {
  GameScreen screen;
  const uint64_t before = screen.store.stats().commits;
  for (auto _ : state) {
    for (tr::Component* c : screen.controllers) c->update(kFrameTime);
    screen.store.commit();
  }
  reportCommits(state, screen.store, before);
}
BENCHMARK(BM_ControllerUpdates)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

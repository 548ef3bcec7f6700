// The engine's own cost per frame at the game's scale: three controllers, 1,500 scene
// objects and 1,000 pending delayed calls, none of them due.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backends/headless/headless_devices.h"
#include "platform/app_config.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/registry.h"

namespace {

// Does what a game controller does each frame: reads a few flags, shows and hides a few
// objects, and rewrites its saved keys (unchanged, so nothing reaches the store).
class Controller : public tr::Component {
 public:
  tr::ObjectRef shown;
  int32_t flags[28] = {};
  std::string keys[28];
  bool writesKeys = true;

  void start() override {
    for (int i = 0; i < 28; ++i) keys[i] = "KEY_" + object().name() + std::to_string(i);
  }
  void update(float) override {
    if (writesKeys) {
      for (int i = 0; i < 28; ++i) settings().setInt(keys[i], flags[i]);
    }
    tr::setActive(shown, flags[0] == 1);
  }
  void Later() { ++flags[1]; }
};

struct Rig : tr::HeadlessDevices {
  tr::Registry registry;
  tr::Engine engine{registry, services(), nullptr};

  explicit Rig(bool writesKeys) {
    tr::registerEngineTypes(registry);
    registry.add<Controller>("Controller")
        .handler("Later", &Controller::Later, tr::Access::Private);
    auto screen = std::make_unique<tr::Screen>("Bench");
    int objects = 0;
    Controller* controllers[3];
    for (int c = 0; c < 3; ++c) {
      tr::SceneObject& o = screen->addRoot("Controller" + std::to_string(c));
      controllers[c] = static_cast<Controller*>(&o.addComponent(registry.create("Controller")));
      controllers[c]->writesKeys = writesKeys;
      ++objects;
    }
    // A clipped world panel of views, each with its pictures and hotspots.
    tr::SceneObject& view = screen->addRoot("View");
    view.setSize({700, 600});
    view.add<tr::Viewport>();
    tr::SceneObject& panel = view.addChild("Panel");
    objects += 2;
    for (int v = 0; objects < 1500; ++v) {
      tr::SceneObject& cell = panel.addChild("Cell" + std::to_string(v));
      cell.setPosition({700.0f * (v % 21), -600.0f * (v / 21), 0});
      cell.setSize({700, 600});
      cell.add<tr::ImageElement>();
      ++objects;
      for (int k = 0; k < 9 && objects < 1500; ++k, ++objects) {
        tr::SceneObject& thing =
            cell.addChild("Thing" + std::to_string(v) + "_" + std::to_string(k));
        thing.setSize({80, 80});
        thing.add<tr::ImageElement>();
        if (k % 3 == 0) thing.add<tr::Button>();
      }
    }
    for (int c = 0; c < 3; ++c) controllers[c]->shown = panel.children()[c]->ref();
    engine.showScreen(std::move(screen));
    for (int i = 0; i < 1000; ++i) {
      engine.invoke(*controllers[i % 3], "Later", 1e6f + static_cast<float>(i));
    }
    engine.runFrame(1.0f / 60);  // the first frame writes every key once
  }
};

// Argument 1: each controller rewrites its 28 keys, unchanged, as the game's do; 0: the
// controllers' updates do nothing, which leaves the engine's own share.
void BM_IdleFrame(benchmark::State& state) {
  Rig rig(state.range(0) != 0);
  const uint64_t commitsBefore = rig.store.stats().commits;
  for (auto _ : state) rig.engine.runFrame(1.0f / 60);
  state.counters["commits_per_frame"] =
      benchmark::Counter(static_cast<double>(rig.store.stats().commits - commitsBefore) /
                         static_cast<double>(state.iterations()));
  state.counters["pending_calls"] = static_cast<double>(rig.engine.scheduler().pending());
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1);

// A tap, for comparison: hit testing walks what is on screen, not the whole panel.
void BM_TapMiss(benchmark::State& state) {
  Rig rig(true);
  for (auto _ : state) benchmark::DoNotOptimize(rig.engine.hitTest({0, 0}));
}
BENCHMARK(BM_TapMiss);

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "platform/app_config.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

namespace tr::testing {

// A controller that writes down everything that happens to it, in one shared journal.
class Probe : public Component {
 public:
  int32_t value = 0;
  std::vector<std::string>* journal = nullptr;

  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update(float) override { note("update"); }

  void note(const std::string& what) {
    if (journal) journal->push_back(object().name() + "." + what);
  }
  // Asks for delayed calls named by the test.
  void ask(const std::string& handler, float seconds) { invoke(handler, seconds); }
  void go(const std::string& screen) { loadScreen(screen); }
};

// The engine on recording devices, with screens the tests build in code.
class EngineFixture : public HeadlessDevices {
 public:
  EngineFixture();

  // A fresh screen with the named probes as roots (more can be added before show()).
  Screen& newScreen(const std::string& name);
  Probe& addProbe(Screen& screen, const std::string& objectName);
  // Hands the screen built under that name to the engine now.
  void show(const std::string& name);

  std::vector<std::string> journal;
  Registry registry;
  std::map<std::string, std::unique_ptr<Screen>> built;
  Engine engine;
};

}  // namespace tr::testing

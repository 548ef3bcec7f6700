#pragma once

#include <memory>
#include <string>

#include "backends/headless/headless_devices.h"
#include "platform/app_config.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/registry.h"
#include "platform/screen.h"

namespace tr::test {

// An engine on recording devices, showing screens the tests build in code.
class World : public HeadlessDevices {
 public:
  World();

  // Starts a fresh screen with the given canvas; show() hands it to the engine.
  Screen& build(Vec2 canvas = Vec2{100, 200}, const std::string& name = "Built");
  void show();

  // A plain coloured rectangle (an Image without a sprite) under `parent`, or a root when
  // `parent` is null.
  SceneObject& rect(SceneObject* parent, const std::string& name, Vec3 position, Vec2 size,
                    Color color);
  // A rectangle with a button, which catches taps.
  SceneObject& button(SceneObject* parent, const std::string& name, Vec3 position, Vec2 size);
  SpriteRef sprite(const std::string& id, const std::string& source);

  Registry registry;
  Engine engine;

 private:
  std::unique_ptr<Screen> next_;
};

}  // namespace tr::test

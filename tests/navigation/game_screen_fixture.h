#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "platform/app_config.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/registry.h"
#include "print_vec.h"

namespace tr::testing {

// The game screen's three controllers and the objects MoveManager moves and shows, built in
// code on the recording devices. The store may be filled before show().
class GameScreenFixture : public HeadlessDevices {
 public:
  GameScreenFixture();

  // Builds the screen and runs its awakes and starts.
  void show();
  void frame() { engine.runFrame(1.0f / 60); }
  SceneObject& object(std::string_view name) const;
  Vec3 panel() const { return object("move").position(); }
  // Sets the view as a handler would, without going through Display.
  void setView(std::string_view view);

  Registry registry;
  Engine engine;

  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
  ButtonPassManager* puzzles = nullptr;
};

}  // namespace tr::testing

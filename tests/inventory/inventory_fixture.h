#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "print_vec.h"

namespace tr::testing {

// The game screen's controllers built in code on the recording devices, with every object,
// picture and clip field of ItemManager filled: each object field by an object of the
// field's name carrying a picture, each picture array by pictures named "field[i]", each
// clip by a clip of the field's name. The store may be filled before show().
class InventoryFixture : public HeadlessDevices {
 public:
  InventoryFixture();

  // Builds the screen and runs its awakes and starts.
  void show();
  void frame() { engine.runFrame(kFrame); }
  // Runs frames until `seconds` of game time have passed.
  void wait(double seconds);
  // Runs a handler of ItemManager by its registered name, as a binding or a delayed call
  // would; fails the test for a name that is not registered.
  void call(std::string_view handler);
  // Holds out item `number`, found, as a player does: selects its slot, brings it to the
  // front through the close-up's tab and shuts the close-up (left open for an item with no
  // use left, which goes back behind the slot's needed one as the close-up shuts).
  void holdOut(int number);

  SceneObject& object(std::string_view name) const;
  bool shown(std::string_view name) const { return object(name).activeInHierarchy(); }
  // The id of the picture an object's image element shows ("" for none).
  std::string sprite(std::string_view name) const;
  // The id of picture `index` of one of ItemManager's picture arrays.
  static std::string pictureId(std::string_view array, int index);
  // Clips played since the last call, in order.
  std::vector<std::string> played();

  static constexpr float kFrame = 1.0f / 60;

  Registry registry;
  Engine engine;
  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
  ButtonPassManager* puzzles = nullptr;

 private:
  size_t heard_ = 0;
};

}  // namespace tr::testing

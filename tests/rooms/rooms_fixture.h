#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "platform/engine.h"
#include "platform/registry.h"

namespace tr::testing {

// The game screen's controllers with every object, picture array and clip the rooms'
// handlers use, built in code on the recording devices. Each picture and clip is its own
// object, named after its array and place ("Fade_Sp3") or its field ("unlock").
class RoomsFixture : public HeadlessDevices {
 public:
  RoomsFixture();

  // Builds the screen (optionally with another seed) and runs its starts and one frame.
  void show();
  // Runs a handler by its registered name, public or private, as a binding or a delayed call
  // would.
  void call(std::string_view handler);
  // Runs `count` frames of `seconds` each.
  void frames(int count, float seconds);
  SceneObject& object(std::string_view name) const;
  Vec3 panel() const;
  // The panel position of a view of the catalogue.
  static Vec3 panelOf(std::string_view view);
  void setView(std::string_view view);
  // How often the clip of that field has been played so far.
  int played(std::string_view clip) const;
  // The index in its array of the picture `object` shows, or -1.
  int pictureOf(std::string_view object, const std::vector<SpriteRef>& pictures) const;

  Registry registry;
  Engine engine;

  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
  ButtonPassManager* puzzles = nullptr;
};

}  // namespace tr::testing

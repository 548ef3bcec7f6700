#pragma once

#include <map>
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

// The game screen's three controllers, built in code, with a picture object for every
// scene-object field of ButtonPassManager and a distinct sprite for every entry of its
// picture arrays: "Change1_Go[2]" is dial 2's object, "Change1_Sp[7]" the eighth symbol.
// Dials and colour elements start on picture 0 of their own arrays, the code locks at rest,
// every pressed, lit or turned picture hidden, as the game's layout has them.
class PuzzleScreen : public HeadlessDevices {
 public:
  PuzzleScreen();

  // Builds the screen and runs the starts.
  void show();
  // Runs a handler of ButtonPassManager by its layout name, as a binding would.
  void press(std::string_view handler);
  void pressAll(std::string_view prefix, const std::vector<int>& buttons);
  // Runs frames of `step` seconds until `seconds` have passed.
  void wait(float seconds, float step = 0.01f);

  SceneObject& object(std::string_view name) const;
  bool shown(std::string_view name) const;
  // The sprite object's own layout id ("Change1_Sp[3]"), or "" for none.
  std::string pictureOn(std::string_view object) const;
  void setPicture(std::string_view object, std::string_view sprite);
  // How often each clip was played since the last call.
  int played(std::string_view clip);

  Registry registry;
  Engine engine;
  MoveManager* move = nullptr;
  ItemManager* items = nullptr;
  ButtonPassManager* puzzles = nullptr;

 private:
  std::map<std::string, int> counted_;
};

}  // namespace tr::testing

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_devices.h"
#include "backends/headless/solvability/game_state.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/register_game.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"

// The solvability check merges two states only when their words agree, so the values the
// controllers keep outside their registered fields (the choice at the front of a slot, the
// garden door already swung, the ending begun) must be in the words and come back with
// them, or states that answer a tap differently would be taken for one.

namespace tr {
namespace {

using solvability::StateCodec;
using solvability::Words;

constexpr float kFrame = 1.0f / 64;

// Every private value of a component, as numbers (a text by its characters).
class ReadAll : public PrivateState {
 public:
  bool restoring() const override { return false; }
  void value(int32_t& v) override { values.push_back(v); }
  void text(std::string& s) override {
    values.push_back(static_cast<int32_t>(s.size()));
    for (char c : s) values.push_back(c);
  }
  std::vector<int32_t> values;
};

// Changes every private value: one more, a letter more.
class ChangeAll : public PrivateState {
 public:
  bool restoring() const override { return true; }
  void value(int32_t& v) override { v += 1; }
  void text(std::string& s) override { s += "x"; }
};

class Screen : public HeadlessDevices {
 public:
  Screen() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
    EXPECT_TRUE(engine.showScreen("GameScene"));
    for (int i = 0; i < 64 * 8; ++i) engine.runFrame(kFrame);
  }
  std::vector<Component*> controllers() {
    return {engine.findAny("MoveManager")->getComponent<MoveManager>(),
            engine.findAny("ItemManager")->getComponent<ItemManager>()};
  }
  std::vector<int32_t> privateValues() {
    ReadAll read;
    for (Component* c : controllers()) c->privateState(read);
    return read.values;
  }

  Registry registry;
  LayoutLoader loader{registry, TR_ASSETS_DIR};
  Engine engine{registry, services(), loader.source()};
};

TEST(StateCodec, PrivateValuesTellStatesApartAndComeBackOnAnotherBuildOfTheScreen) {
  Screen first;
  StateCodec codec;
  Words before, after;
  codec.capture(first.engine, first.store, before);
  const std::vector<int32_t> valuesBefore = first.privateValues();
  ASSERT_FALSE(valuesBefore.empty());

  ChangeAll change;
  for (Component* c : first.controllers()) c->privateState(change);
  const std::vector<int32_t> valuesAfter = first.privateValues();
  ASSERT_NE(valuesAfter, valuesBefore);
  codec.capture(first.engine, first.store, after);
  EXPECT_NE(solvability::keyOf(after), solvability::keyOf(before))
      << "a private value changed and the state did not";

  // Put back onto a screen built again, each state brings its own values.
  Screen second;
  codec.restore(second.engine, second.store, after);
  EXPECT_EQ(second.privateValues(), valuesAfter);
  codec.restore(second.engine, second.store, before);
  EXPECT_EQ(second.privateValues(), valuesBefore);
  Words again;
  codec.capture(second.engine, second.store, again);
  EXPECT_EQ(again, before);
}

}  // namespace
}  // namespace tr

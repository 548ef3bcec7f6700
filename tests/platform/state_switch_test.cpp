#include "platform/state_switch.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tr::testing {
namespace {

class StateSwitches : public ::testing::Test, public EngineFixture {
 protected:
  // A switch on `key` with `children` pictures, child i for values[i].
  StateSwitch& addSwitch(Screen& screen, const std::string& name, const std::string& key,
                         std::vector<int32_t> values, int children) {
    SceneObject& o = screen.addRoot(name);
    auto& s = o.add<StateSwitch>();
    s.key = key;
    s.values = std::move(values);
    for (int i = 0; i < children; ++i) {
      SceneObject& child = o.addChild(name + "_" + std::to_string(i));
      child.setSize({10, 10});
      child.add<ImageElement>();
    }
    return s;
  }
  static std::string shown(const StateSwitch& s) {
    std::string out;
    for (const auto& child : s.object().children()) out += child->activeSelf() ? '1' : '0';
    return out;
  }
  void frame() { engine.runFrame(1.0f / 60); }
};

TEST_F(StateSwitches, ShowTheChildOfTheStoredValueAndHideTheOthers) {
  Screen& screen = newScreen("S");
  // A flag: a picture shown while it is 1 (absent reads as 0).
  StateSwitch& flag = addSwitch(screen, "Open", "KEY_OPEN", {1}, 1);
  // A swap: closed at 0, open at 1; and a position: one picture of three for each.
  StateSwitch& swap = addSwitch(screen, "Lid", "KEY_OPEN", {0, 1}, 2);
  StateSwitch& hand = addSwitch(screen, "Hand", "KEY_HAND", {0, 1, 2}, 3);
  show("S");
  frame();
  EXPECT_EQ(shown(flag), "0");
  EXPECT_EQ(shown(swap), "10");
  EXPECT_EQ(shown(hand), "100");

  store.setInt("KEY_OPEN", 1);
  store.setInt("KEY_HAND", 2);
  frame();
  EXPECT_EQ(shown(flag), "1");
  EXPECT_EQ(shown(swap), "01");
  EXPECT_EQ(shown(hand), "001");

  // A value no child stands for hides them all; the store going back brings the first back.
  store.setInt("KEY_HAND", 7);
  store.setInt("KEY_OPEN", 0);
  frame();
  EXPECT_EQ(shown(flag), "0");
  EXPECT_EQ(shown(swap), "10");
  EXPECT_EQ(shown(hand), "000");
  store.deleteAll();
  frame();
  EXPECT_EQ(shown(hand), "100");
}

TEST_F(StateSwitches, AHiddenSwitchCatchesUpTheFrameItIsShown) {
  Screen& screen = newScreen("S");
  SceneObject& view = screen.addRoot("View");
  auto& s = view.addChild("Box").add<StateSwitch>();
  s.key = "KEY_OPEN";
  s.values = {1};
  SceneObject& open = view.children()[0]->addChild("Box_Open");
  open.add<ImageElement>();
  show("S");
  frame();
  EXPECT_FALSE(open.activeSelf());
  view.setActive(false);
  store.setInt("KEY_OPEN", 1);
  frame();  // hidden with its view: it does not look
  EXPECT_FALSE(open.activeSelf());
  view.setActive(true);
  frame();
  EXPECT_TRUE(open.activeSelf());
}

TEST_F(StateSwitches, TheLayoutCheckNamesWhatIsMissingOrWrong) {
  Screen& screen = newScreen("S");
  const auto problems = [](const StateSwitch& s) {
    std::vector<std::string> out;
    s.checkLayout(out);
    return out;
  };
  EXPECT_TRUE(problems(addSwitch(screen, "Fine", "KEY", {0, 1}, 2)).empty());
  EXPECT_EQ(problems(addSwitch(screen, "NoKey", "", {1}, 1)),
            std::vector<std::string>{"key must name the saved value to follow"});
  EXPECT_EQ(problems(addSwitch(screen, "NoValues", "KEY", {}, 1)),
            std::vector<std::string>{"values must give the value of each child"});
  EXPECT_EQ(problems(addSwitch(screen, "Short", "KEY", {0, 1, 2}, 2)),
            std::vector<std::string>{"values has 3 entries for 2 children"});
  EXPECT_EQ(problems(addSwitch(screen, "Twice", "KEY", {0, 1, 0}, 3)),
            std::vector<std::string>{"values[2]: 0 is given twice"});
}

}  // namespace
}  // namespace tr::testing

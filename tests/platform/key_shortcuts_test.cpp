#include "platform/key_shortcuts.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tr::testing {
namespace {

class KeyShortcuts : public ::testing::Test, public EngineFixture {
 protected:
  void SetUp() override {
    screen = &newScreen("S");
    probe = &addProbe(*screen, "P");
  }
  // A square control at (x, y) listening to `keys`; its tap notes its name in the journal.
  SceneObject& control(const std::string& name, Vec2 at, const std::string& keys) {
    SceneObject& o = screen->addRoot(name);
    o.setPosition({at.x, at.y, 0});
    o.setSize({100, 100});
    Button& b = o.add<Button>();
    b.onTap.push_back(Binding{"P.Bump", probe->object().componentRef<Component>(),
                              registry.find("Probe")->handler("Bump")});
    o.add<KeyShortcut>().keys = keys;
    return o;
  }
  std::string pressed(std::string_view key) {
    Button* b = pressKey(engine, key);
    return b ? b->object().name() : "";
  }
  Screen* screen = nullptr;
  Probe* probe = nullptr;
};

TEST_F(KeyShortcuts, AKeyPressesTheTopmostReachableControlListeningToIt) {
  control("Back", {0, 0}, "Backspace Escape");
  control("Left", {-200, 0}, "Left");
  SceneObject& panel = screen->addRoot("Panel");  // covers Back, not Left
  panel.setSize({150, 150});
  panel.add<ImageElement>();
  SceneObject& close = control("Close", {0, 0}, "Escape");
  show("S");
  EXPECT_EQ(pressed("Escape"), "Close");
  EXPECT_EQ(pressed("Backspace"), "");  // the panel lies over Back
  EXPECT_EQ(pressed("Left"), "Left");
  EXPECT_EQ(probe->value, 2);
  close.setActive(false);
  panel.setActive(false);
  EXPECT_EQ(pressed("Escape"), "Back");
  EXPECT_EQ(pressed("Backspace"), "Back");
  // Names match whole, and keys nobody listens to press nothing.
  for (const char* key : {"", "Back", "Esc", "escape", "Right", "Left Escape"}) {
    EXPECT_EQ(pressed(key), "") << key;
  }
  EXPECT_EQ(probe->value, 4);
}

TEST_F(KeyShortcuts, AControlPutAwayOffTheCanvasTakesNoKey) {
  control("Far", {2000, 0}, "Left");
  show("S");
  EXPECT_EQ(pressed("Left"), "");
  EXPECT_EQ(probe->value, 0);
}

}  // namespace
}  // namespace tr::testing

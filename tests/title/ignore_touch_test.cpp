#include <string>

#include <gtest/gtest.h>

#include "game/title/ignore_touch.h"
#include "title_world.h"

namespace tr::testing {
namespace {

// Counts which of its handlers the buttons ran.
class TapCounter : public Component {
 public:
  int below = 0;
  int above = 0;
  void Below() { ++below; }
  void Above() { ++above; }
};

class IgnoreTouchTaps : public ::testing::Test, public TitleWorld {
 protected:
  IgnoreTouchTaps() {
    registry.add<TapCounter>("TapCounter")
        .handler("Below", &TapCounter::Below)
        .handler("Above", &TapCounter::Above);
  }

  Binding bindingTo(SceneObject& counterObject, const std::string& handler) {
    return Binding{"Counter." + handler, counterObject.componentRef<Component>(),
                   registry.find("TapCounter")->handler(handler)};
  }

  // A control at the centre with a decoration of `coverType` laid over it and beyond it;
  // the decoration carries a picture that would catch taps on its own.
  void build(const std::string& coverType) {
    screens["S"] = [=, this] {
      auto screen = std::make_unique<Screen>("S");
      SceneObject& counterObject = screen->addRoot("Counter");
      counterObject.add<TapCounter>();

      SceneObject& control = screen->addRoot("Control");
      control.setSize({200, 100});
      control.add<ImageElement>();
      control.add<Button>().onTap.push_back(bindingTo(counterObject, "Below"));

      SceneObject& cover = screen->addRoot("Sparkle");
      cover.setSize({400, 400});
      cover.add<ImageElement>().color = Color{1, 1, 1, 0.4f};
      addComponent<Button>(cover, coverType).onTap.push_back(bindingTo(counterObject, "Above"));
      return screen;
    };
    ASSERT_TRUE(engine.showScreen("S"));
  }
  TapCounter& counter() const { return *engine.findAny("Counter")->getComponent<TapCounter>(); }
  std::string tapped(Vec2 at) {
    Button* b = engine.tap(at);
    return b ? b->object().name() : "";
  }
};

TEST_F(IgnoreTouchTaps, ATapGoesThroughToTheControlBeneathAndItsOwnBindingsNeverRun) {
  struct Case {
    const char* coverType;
    const char* takenAtControl;  // which button takes a tap on the control's centre
    const char* takenBeside;     // and a tap on the cover beside the control
    int below;
    int above;
  };
  // The plain button shows that the setup would catch the tap if anything did.
  const Case cases[] = {
      {"IgnoreTouch", "Control", "", 1, 0},
      {"Button", "Sparkle", "Sparkle", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coverType);
    build(c.coverType);
    EXPECT_EQ(tapped({0, 0}), c.takenAtControl);
    EXPECT_EQ(tapped({150, 150}), c.takenBeside);
    EXPECT_EQ(counter().below, c.below);
    EXPECT_EQ(counter().above, c.above);
  }
}

TEST_F(IgnoreTouchTaps, ItSaysNoWhereverTheTapIs) {
  IgnoreTouch glass;
  for (Vec2 p : {Vec2{0, 0}, Vec2{-360, 640}, Vec2{1e6f, -1e6f}}) EXPECT_FALSE(glass.hitTest(p));
}

TEST_F(IgnoreTouchTaps, ItIsAButtonTypeWithTheButtonsFields) {
  const TypeInfo* info = registry.find("IgnoreTouch");
  ASSERT_NE(info, nullptr);
  const FieldInfo* onTap = info->field("onTap");
  ASSERT_NE(onTap, nullptr);
  EXPECT_EQ(onTap->kind, FieldKind::Bindings);
  auto made = info->create();
  EXPECT_NE(dynamic_cast<IgnoreTouch*>(made.get()), nullptr);
  EXPECT_NE(onTap->get<std::vector<Binding>>(*made), nullptr);
}

}  // namespace
}  // namespace tr::testing

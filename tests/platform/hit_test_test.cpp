/*
 * Checks which button a point reaches and what a tap then runs. SetUp() makes screen S with a
 * probe as its first root, and each test adds its objects before show(). The buttons are bound to
 * the probe's Bump, so its value counts the handlers run, while hitTest() only looks up the
 * target.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tr::testing {
namespace {

// A button that never takes a tap, whatever the point.
class NeverButton : public Button {
 public:
  bool hitTest(Vec2) const override { return false; }
};

class HitTest : public ::testing::Test, public EngineFixture {
 protected:
  void SetUp() override {
    screen = &newScreen("S");
    probe = &addProbe(*screen, "P");
  }
  // A square button at (x, y) that bumps the probe and notes its own name.
  SceneObject& button(SceneObject* parent, const std::string& name, Vec2 at, float side,
                      bool never = false) {
    SceneObject& o = parent ? parent->addChild(name) : screen->addRoot(name);
    o.setPosition({at.x, at.y, 0});
    o.setSize({side, side});
    Button& b = never ? o.add<NeverButton>() : o.add<Button>();
    // The binding holds a component reference to the probe and the handler found in the registry,
    // so describeProbe() must have registered Bump by now.
    b.onTap.push_back(Binding{"P.Bump", probe->object().componentRef<Component>(),
                              registry.find("Probe")->handler("Bump")});
    return o;
  }
  std::string hitName(Vec2 p) const {
    // An empty name means that the point reached no object.
    SceneObject* o = engine.hitTest(p).object;
    return o ? o->name() : "";
  }
  Screen* screen = nullptr;
  Probe* probe = nullptr;
};

TEST_F(HitTest, TopmostShownButtonWinsAndHiddenOnesAreSkipped) {
  button(nullptr, "Under", {0, 0}, 100);
  SceneObject& over = button(nullptr, "Over", {0, 0}, 50);
  show("S");
  EXPECT_EQ(hitName({0, 0}), "Over");
  // Positions are centres: Over spans -25 to 25 and Under -50 to 50, so (40, 40) misses the first
  // and hits the second, and (60, 0) misses both.
  EXPECT_EQ(hitName({40, 40}), "Under");
  EXPECT_EQ(hitName({60, 0}), "");
  over.setActive(false);
  EXPECT_EQ(hitName({0, 0}), "Under");
}

TEST_F(HitTest, AButtonThatSaysNoLetsTheTapThroughAndNeverRuns) {
  button(nullptr, "Under", {0, 0}, 100);
  button(nullptr, "Glass", {0, 0}, 100, /*never=*/true);
  show("S");
  Button* took = engine.tap({0, 0});
  ASSERT_NE(took, nullptr);
  EXPECT_EQ(took->object().name(), "Under");
  // A count of 1 shows that only Under ran, since Glass is bound to the same handler.
  EXPECT_EQ(probe->value, 1);
}

TEST_F(HitTest, ViewportsClipTapsAndScaleCarriesDown) {
  SceneObject& view = screen->addRoot("View");
  view.setSize({100, 100});
  view.add<Viewport>();
  SceneObject& panel = view.addChild("Panel");
  panel.setScale(2);
  // Local (30, 0) at scale 2 lies at canvas (60, 0) with a side of 40: half inside the view.
  button(&panel, "Half", {30, 0}, 20);
  show("S");
  // The view ends at x = 50 and the button spans 40 to 80, so 45 lies in both while 65 is on the
  // button alone.
  EXPECT_EQ(hitName({45, 0}), "Half");
  EXPECT_EQ(hitName({65, 0}), "") << "outside the viewport, though on the button";
}

TEST_F(HitTest, TapsBubbleToTheNearestButtonAndCoversSwallowThem) {
  SceneObject& b = button(nullptr, "B", {0, 0}, 100);
  SceneObject& label = b.addChild("Label");
  label.setSize({20, 20});
  label.add<ImageElement>();
  SceneObject& cover = screen->addRoot("Cover");
  cover.setSize({40, 40});
  cover.setPosition({200, 0, 0});
  cover.add<ImageElement>();
  button(nullptr, "Beneath", {200, 0}, 20);
  // The roots are P, B, Cover, Beneath. Appending Cover again gives five entries, and erasing the
  // third leaves P, B, Beneath, Cover.
  screen->roots.push_back(screen->roots[screen->roots.size() - 2]);  // cover on top
  screen->roots.erase(screen->roots.end() - 3);
  show("S");
  // Label has an image but no button of its own, so the hit resolves to the button on its parent.
  EXPECT_EQ(engine.hitTest({0, 0}).button, b.getComponent<Button>());
  EXPECT_EQ(engine.tap({200, 0}), nullptr) << "the cover takes the tap and runs nothing";
  EXPECT_EQ(probe->value, 0);
}

TEST_F(HitTest, BindingsRunInOrderAndADiscardedTargetIsSkipped) {
  SceneObject& b = button(nullptr, "B", {0, 0}, 100);
  Button& button = *b.getComponent<Button>();
  button.onTap.push_back(Binding{"P.STEP_1", probe->object().componentRef<Component>(),
                                 registry.find("Probe")->handler("STEP_1")});
  // This binding has neither target nor handler, so running it unchecked would go through null.
  button.onTap.push_back(Binding{"Gone.Bump", Ref<Component>(), nullptr});
  show("S");
  // Drops the awake and start entries that showing the screen wrote, leaving just what the tap
  // adds.
  journal.clear();
  engine.tap({0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"P.Bump", "P.STEP_1"}));
}

}  // namespace
}  // namespace tr::testing

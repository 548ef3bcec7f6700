/*
 * Checks what stays reachable when one screen replaces another. Each test builds a screen through
 * the fixture, shows it, then compares references or name lookups with the addresses of the
 * objects it built. The last test covers a change that fails.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tr::testing {
namespace {

class HandlesTest : public ::testing::Test, public EngineFixture {};

TEST_F(HandlesTest, ReferencesReadEmptyOnceTheirScreenIsDiscarded) {
  Screen& s = newScreen("S");
  Probe& p = addProbe(s, "P");
  SceneObject& child = p.object().addChild("Child");
  show("S");
  ObjectRef objectRef = child.ref();
  Ref<Probe> probeRef = p.object().componentRef<Probe>();
  // Both references must resolve first, otherwise the null checks after the change would prove
  // nothing.
  ASSERT_EQ(objectRef.get(), &child);
  ASSERT_EQ(probeRef.get(), &p);

  addProbe(newScreen("Next"), "Q");
  show("Next");
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_FALSE(objectRef);
  // The helpers for handlers do nothing with an empty reference.
  setActive(objectRef, false);
  setPosition(objectRef, {1, 2, 3});
}

TEST_F(HandlesTest, ObjectsMarkedToSurviveOutliveTheirScreenWithTheirChildren) {
  Screen& s = newScreen("S");
  addProbe(s, "Stays");
  SceneObject& group = s.addRoot("Group");
  SceneObject& banner = group.addChild("Banner");
  SceneObject& label = banner.addChild("Label");
  // Banner is not a root: its parent Group is discarded while Banner and Label are kept, so
  // survival is decided below root level.
  banner.setSurvivesScreenChange(true);
  show("S");
  ObjectRef bannerRef = banner.ref();
  ObjectRef labelRef = label.ref();
  ObjectRef groupRef = group.ref();

  addProbe(newScreen("Next"), "Q");
  show("Next");
  EXPECT_EQ(groupRef.get(), nullptr);
  // This must stop the test on failure, as banner is used directly below and would be a dangling
  // reference if it had been destroyed.
  ASSERT_EQ(bannerRef.get(), &banner);
  EXPECT_EQ(labelRef.get(), &label);
  EXPECT_EQ(banner.parent(), nullptr) << "a survivor becomes a root of its own";
  EXPECT_EQ(engine.find("Banner"), &banner);
  EXPECT_EQ(engine.find("Stays"), nullptr);
}

TEST_F(HandlesTest, FindSeesOnlyShownObjectsFindAnySeesAll) {
  Screen& s = newScreen("S");
  SceneObject& group = s.addRoot("Group");
  SceneObject& inner = group.addChild("Inner");
  show("S");
  EXPECT_EQ(engine.find("Inner"), &inner);
  // Only the parent is hidden here, so find() has to take the ancestors of Inner into account.
  group.setActive(false);
  EXPECT_EQ(engine.find("Inner"), nullptr);
  EXPECT_EQ(engine.findAny("Inner"), &inner);
  EXPECT_EQ(engine.find("Nobody"), nullptr);
}

TEST_F(HandlesTest, ScreenThatCannotBeBuiltLeavesTheCurrentOneInPlace) {
  addProbe(newScreen("S"), "P");
  show("S");
  // Nothing was built under this name, so the fixture's factory returns null with the error text
  // that ends the logged message.
  EXPECT_FALSE(engine.showScreen("Missing"));
  EXPECT_EQ(engine.currentScreen()->name(), "S");
  ASSERT_FALSE(log.messages.empty());
  EXPECT_EQ(log.messages.back(), "cannot open screen \"Missing\": not built by the test");
}

}  // namespace
}  // namespace tr::testing

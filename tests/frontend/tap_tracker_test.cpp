// A tap is a press and a release on the same object, whatever happens in between; a press
// held still is a long press, which taps nothing.

#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/tap_tracker.h"
#include "platform/scene_object.h"
#include "tests/support/code_world.h"

namespace tr {
namespace {

using Release = TapTracker::Release;

TEST(TapTrackerTest, OnlyAPressAndReleaseOnTheSameObjectTap) {
  test::World world;
  world.build();
  SceneObject& a = world.button(nullptr, "A", Vec3{-25, 0, 0}, Vec2{40, 40});
  SceneObject& b = world.button(nullptr, "B", Vec3{25, 0, 0}, Vec2{40, 40});
  world.show();
  struct Case {
    const char* what;
    SceneObject* press;
    SceneObject* release;
    bool taps;
  };
  const Case cases[] = {
      {"press and release on A", &a, &a, true},
      {"slide from A to B", &a, &b, false},
      {"slide from A off everything", &a, nullptr, false},
      {"slide from nothing onto A", nullptr, &a, false},
      {"press and release on nothing", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapTracker taps;
    taps.press(1, c.press, Vec2{}, 0);
    EXPECT_EQ(taps.release(1, c.release, Vec2{}, 0.1) == Release::kTap, c.taps);
    EXPECT_EQ(taps.release(1, c.release, Vec2{}, 0.1), Release::kNothing)
        << "a release without a press taps nothing";
  }
}

TEST(TapTrackerTest, FollowsEachPointerOnItsOwn) {
  test::World world;
  world.build();
  SceneObject& a = world.button(nullptr, "A", Vec3{-25, 0, 0}, Vec2{40, 40});
  SceneObject& b = world.button(nullptr, "B", Vec3{25, 0, 0}, Vec2{40, 40});
  world.show();
  TapTracker taps;
  taps.press(-1, &a, Vec2{}, 0);  // the mouse
  taps.press(7, &b, Vec2{}, 0);   // a finger
  EXPECT_EQ(taps.release(7, &a, Vec2{}, 0.1), Release::kNothing);
  EXPECT_EQ(taps.release(-1, &a, Vec2{}, 0.1), Release::kTap);
  taps.press(3, &b, Vec2{}, 0);
  taps.cancelAll();
  EXPECT_EQ(taps.release(3, &b, Vec2{}, 0.1), Release::kNothing);
  // A finger held long is a long press; the mouse pressed meanwhile still taps.
  taps.press(7, &b, Vec2{}, 1);
  taps.press(-1, &a, Vec2{}, 1.4);
  EXPECT_TRUE(taps.longPressHeld(1.6));
  EXPECT_EQ(taps.release(-1, &a, Vec2{}, 1.6), Release::kTap);
  EXPECT_EQ(taps.release(7, &b, Vec2{}, 1.7), Release::kLongPress);
  EXPECT_FALSE(taps.longPressHeld(1.7));
}

TEST(TapTrackerTest, AnObjectDiscardedBetweenPressAndReleaseTapsNothing) {
  test::World world;
  world.build(Vec2{100, 200}, "First");
  SceneObject& first = world.button(nullptr, "A", Vec3{0, 0, 0}, Vec2{40, 40});
  world.show();
  TapTracker taps;
  taps.press(-1, &first, Vec2{}, 0);
  // A new screen replaces the old one; even a new object at the same address must not
  // complete the tap begun on the old one.
  world.build(Vec2{100, 200}, "Second");
  world.button(nullptr, "A", Vec3{0, 0, 0}, Vec2{40, 40});
  world.show();
  SceneObject* now = world.engine.hitTest(Vec2{0, 0}).object;
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(taps.release(-1, now, Vec2{}, 0.1), Release::kNothing);
}

// A press held still for half a second is a long press, whatever lies under it: it taps
// nothing when let go, wherever it goes after. One that wandered (past a few points) before
// then stays a press, and taps by the usual rule.
TEST(TapTrackerTest, APressHeldStillIsALongPressAndTapsNothing) {
  test::World world;
  world.build();
  SceneObject& a = world.button(nullptr, "A", Vec3{0, 0, 0}, Vec2{80, 80});
  world.show();
  constexpr float kStill = TapTracker::kStillDistance;
  struct Case {
    const char* what;
    double heldFor;
    std::vector<Vec2> moves;  // from the press at (100, 100), in its first moments
    Vec2 releasedAt;
    bool longHeld;  // asked just before the release
    Release result;
  };
  const Case cases[] = {
      {"a quick tap", 0.2, {}, {100, 100}, false, Release::kTap},
      {"held just short", 0.49, {}, {100, 100}, false, Release::kTap},
      {"held half a second", 0.5, {}, {100, 100}, true, Release::kLongPress},
      {"held long, trembling", 2.0, {{104, 97}, {96, 103}}, {103, 103}, true, Release::kLongPress},
      {"held long at the edge of still",
       1.0,
       {{100 + kStill, 100}},
       {100, 100},
       true,
       Release::kLongPress},
      {"wandered off and back",
       1.0,
       {{100 + kStill + 1, 100}, {100, 100}},
       {100, 100},
       false,
       Release::kTap},
      {"a quick slide", 0.3, {{100, 130}}, {100, 130}, false, Release::kTap},
      {"held long, then slid away", 1.0, {}, {100, 130}, true, Release::kLongPress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapTracker taps;
    taps.press(-1, &a, Vec2{100, 100}, 10);
    EXPECT_FALSE(taps.longPressHeld(10));
    for (const Vec2& at : c.moves) taps.move(-1, at, 10.1);
    EXPECT_EQ(taps.longPressHeld(10 + c.heldFor), c.longHeld);
    EXPECT_EQ(taps.release(-1, &a, c.releasedAt, 10 + c.heldFor), c.result);
    EXPECT_FALSE(taps.longPressHeld(10 + c.heldFor + 1)) << "let go, nothing is held";
  }
}

}  // namespace
}  // namespace tr

// A tap is a press and a release on the same object, whatever happens in between.

#include <gtest/gtest.h>

#include "backends/sdl/tap_tracker.h"
#include "platform/scene_object.h"
#include "tests/sdl/sdl_world.h"

namespace tr::sdl {
namespace {

TEST(TapTrackerTest, OnlyAPressAndReleaseOnTheSameObjectTap) {
  sdltest::World world;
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
    taps.press(1, c.press);
    EXPECT_EQ(taps.release(1, c.release), c.taps);
    EXPECT_FALSE(taps.release(1, c.release)) << "a release without a press taps nothing";
  }
}

TEST(TapTrackerTest, FollowsEachPointerOnItsOwn) {
  sdltest::World world;
  world.build();
  SceneObject& a = world.button(nullptr, "A", Vec3{-25, 0, 0}, Vec2{40, 40});
  SceneObject& b = world.button(nullptr, "B", Vec3{25, 0, 0}, Vec2{40, 40});
  world.show();
  TapTracker taps;
  taps.press(-1, &a);  // the mouse
  taps.press(7, &b);   // a finger
  EXPECT_FALSE(taps.release(7, &a));
  EXPECT_TRUE(taps.release(-1, &a));
  taps.press(3, &b);
  taps.cancelAll();
  EXPECT_FALSE(taps.release(3, &b));
}

TEST(TapTrackerTest, AnObjectDiscardedBetweenPressAndReleaseTapsNothing) {
  sdltest::World world;
  world.build(Vec2{100, 200}, "First");
  SceneObject& first = world.button(nullptr, "A", Vec3{0, 0, 0}, Vec2{40, 40});
  world.show();
  TapTracker taps;
  taps.press(-1, &first);
  // A new screen replaces the old one; even a new object at the same address must not
  // complete the tap begun on the old one.
  world.build(Vec2{100, 200}, "Second");
  world.button(nullptr, "A", Vec3{0, 0, 0}, Vec2{40, 40});
  world.show();
  SceneObject* now = world.engine.hitTest(Vec2{0, 0}).object;
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(taps.release(-1, now));
}

}  // namespace
}  // namespace tr::sdl

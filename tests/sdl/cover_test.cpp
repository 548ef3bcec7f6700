// Which pictures the next frame needs, for reading them ahead while the window opens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/sdl/cover.h"
#include "platform/scene_object.h"
#include "tests/support/code_world.h"

namespace tr::sdl {
namespace {

using ::testing::ElementsAre;

// Each rect after "Under" is added later and so lies over it. "Cover", 120x220 around the centre
// of a 100x200 canvas, hides the picture below it, and the list has to start there.
TEST(CoverTest, OnlyThePicturesFromTheTopmostFullCoverUpAreNeeded) {
  test::World world;
  world.build();  // a 100x200 canvas
  auto picture = [&](SceneObject& o, const std::string& source) {
    o.getComponent<ImageElement>()->sprite = world.sprite(source, source);
  };
  picture(world.rect(nullptr, "Under", Vec3{}, Vec2{100, 200}, Color{}), "pictures/under.png");
  picture(world.rect(nullptr, "Cover", Vec3{}, Vec2{120, 220}, Color{}), "pictures/cover.png");
  picture(world.rect(nullptr, "Button", Vec3{0, -50, 0}, Vec2{40, 20}, Color{}), "pictures/b.png");
  // The same source as "Button": two objects share one picture, which must be listed once.
  picture(world.rect(nullptr, "Again", Vec3{0, 50, 0}, Vec2{40, 20}, Color{}), "pictures/b.png");
  // The key's sprite comes from an "emoji:" source, not a picture file, so it is left out although
  // it is visible.
  picture(world.rect(nullptr, "Key", Vec3{}, Vec2{20, 20}, Color{}), "emoji:🔑");
  SceneObject& hidden = world.rect(nullptr, "Hidden", Vec3{}, Vec2{20, 20}, Color{});
  picture(hidden, "pictures/hidden.png");
  hidden.setActive(false);
  picture(world.rect(nullptr, "Faded", Vec3{}, Vec2{20, 20}, Color{1, 1, 1, 0}), "pictures/f.png");
  // Not covers: too small, see-through, inside a viewport.
  world.rect(nullptr, "Half", Vec3{}, Vec2{100, 100}, Color{0, 0, 0, 1});
  world.rect(nullptr, "Glass", Vec3{}, Vec2{100, 200}, Color{0, 0, 0, 0.5f});
  SceneObject& view = world.rect(nullptr, "View", Vec3{}, Vec2{50, 50}, Color{0, 0, 0, 0});
  view.add<Viewport>();
  // At 500x500 and opaque this would hide everything, but the 50x50 viewport clips it. Taken for a
  // cover, it would drop both expected names.
  world.rect(&view, "Panel", Vec3{}, Vec2{500, 500}, Color{0, 0, 0, 1});
  world.show();
  EXPECT_THAT(picturesToDraw(world.engine), ElementsAre("pictures/cover.png", "pictures/b.png"));
}

}  // namespace
}  // namespace tr::sdl

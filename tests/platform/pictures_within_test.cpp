#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/scene_walk.h"

namespace tr::testing {
namespace {

// Two views built as the game's are: pictures in nested objects, some shared, some hidden.
class PicturesWithin : public ::testing::Test, public EngineFixture {
 protected:
  void SetUp() override { screen = &newScreen("S"); }
  SceneObject& picture(SceneObject& parent, const std::string& name, const std::string& source) {
    SceneObject& o = parent.addChild(name);
    o.add<ImageElement>().sprite = std::make_shared<const Sprite>(Sprite{name, source});
    return o;
  }
  Screen* screen = nullptr;
};

TEST_F(PicturesWithin, EachPictureOnceInOrderWithoutHiddenOrEmojiOrUnknownObjects) {
  SceneObject& left = screen->addRoot("LEFT");
  picture(left, "Wall", "pictures/left.svg");
  SceneObject& shelf = picture(left, "Shelf", "pictures/shelf.svg");
  picture(shelf, "Book", "pictures/book.svg");
  picture(shelf, "Star", "emoji:⭐");
  SceneObject& drawer = picture(left, "Drawer", "pictures/drawer.svg");
  picture(drawer, "Key", "pictures/key.svg");  // inside the closed drawer: not drawn next
  drawer.setActive(false);
  SceneObject& right = screen->addRoot("RIGHT");
  picture(right, "Wall", "pictures/right.svg");
  picture(right, "Shelf", "pictures/shelf.svg");  // the same shelf seen from here
  right.add<ImageElement>();                      // a plain rectangle: no picture
  show("S");

  EXPECT_EQ(picturesWithin(engine, {"RIGHT", "NOWHERE", "LEFT"}),
            (std::vector<std::string>{"pictures/right.svg", "pictures/shelf.svg",
                                      "pictures/left.svg", "pictures/book.svg"}));
  EXPECT_TRUE(picturesWithin(engine, {}).empty());
  // Opened, the drawer's key is among them; a view switched off brings nothing.
  drawer.setActive(true);
  EXPECT_EQ(
      picturesWithin(engine, {"LEFT"}),
      (std::vector<std::string>{"pictures/left.svg", "pictures/shelf.svg", "pictures/book.svg",
                                "pictures/drawer.svg", "pictures/key.svg"}));
  left.setActive(false);
  EXPECT_TRUE(picturesWithin(engine, {"LEFT"}).empty());
}

}  // namespace
}  // namespace tr::testing

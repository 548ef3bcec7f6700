/*
 * Checks the helpers that find, advance and set the picture of an object within an array of
 * sprites. The position is not stored anywhere: it is found by looking up the object's current
 * sprite in the array by pointer. The tests therefore place a sprite, call a helper and compare
 * pointers, covering the wrap at both ends and the cases where the lookup finds nothing.
 */
#include "game/shared/picture_cycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/elements.h"
#include "platform/scene_object.h"

namespace tr {
namespace {

std::vector<SpriteRef> pictures(int count) {
  std::vector<SpriteRef> out;
  for (int i = 0; i < count; ++i) {
    // The sprites share one file and differ by id, but each is an object of its own, which is what
    // the comparisons rely on.
    out.push_back(std::make_shared<Sprite>(Sprite{"p" + std::to_string(i), "same.svg"}));
  }
  return out;
}

class PictureCycle : public ::testing::Test {
 protected:
  // image refers to the component added to object, so object must be declared first to exist when
  // image is bound.
  PictureCycle() : object(SceneObject::make("Dial")), image(object->add<ImageElement>()) {}
  ObjectRef ref() { return object->ref(); }

  std::shared_ptr<SceneObject> object;
  ImageElement& image;
};

TEST_F(PictureCycle, StepsForwardAndBackWrappingAtBothEnds) {
  const auto ring = pictures(12);
  struct Case {
    int from, step, to;
  };
  for (const Case& c :
       {Case{0, 1, 1}, Case{10, 1, 11}, Case{11, 1, 0}, Case{0, -1, 11}, Case{5, -1, 4}}) {
    image.sprite = ring[static_cast<size_t>(c.from)];
    EXPECT_TRUE(advancePicture(ref(), ring, c.step));
    EXPECT_EQ(image.sprite, ring[static_cast<size_t>(c.to)]) << c.from << " by " << c.step;
  }
}

TEST_F(PictureCycle, TwelveStepsComeBackAndAThirteenthMovesOn) {
  const auto ring = pictures(12);
  image.sprite = ring[4];
  // Without a step argument the picture moves one forward, so twelve calls on twelve pictures
  // return to 4.
  for (int i = 0; i < 12; ++i) advancePicture(ref(), ring);
  EXPECT_EQ(image.sprite, ring[4]);
  advancePicture(ref(), ring);
  EXPECT_EQ(image.sprite, ring[5]);
}

TEST_F(PictureCycle, ComparesByIdentityNotByWhatThePictureShows) {
  const auto ring = pictures(3);
  // Same id and same file as picture 1, but another picture object.
  image.sprite = std::make_shared<Sprite>(*ring[1]);
  // A comparison by contents would match picture 1 and move on to picture 2.
  EXPECT_FALSE(advancePicture(ref(), ring));
  EXPECT_NE(image.sprite, ring[2]);
  EXPECT_EQ(pictureIndex(ref(), ring), -1);
}

TEST_F(PictureCycle, APictureOutsideTheCycleOrNoPictureStaysAsItIs) {
  const auto ring = pictures(3);
  const auto stranger = std::make_shared<Sprite>(Sprite{"x", "x.svg"});
  image.sprite = stranger;
  EXPECT_FALSE(advancePicture(ref(), ring));
  EXPECT_EQ(image.sprite, stranger);

  // An array still holding its empty placeholders does not make an empty image move.
  image.sprite = nullptr;
  // The empty image equals the first empty entry, so a plain pointer search would report a match;
  // the result must still be false.
  EXPECT_FALSE(advancePicture(ref(), std::vector<SpriteRef>(4)));
  EXPECT_EQ(image.sprite, nullptr);
}

TEST_F(PictureCycle, APicturePlacedTwiceJumpsBackToJustAfterItsFirstPlace) {
  auto ring = pictures(5);
  // Picture 1 now stands at places 1 and 3. The lookup stops at place 1, so the step leads to 2,
  // not 4.
  ring[3] = ring[1];
  image.sprite = ring[3];
  advancePicture(ref(), ring);
  EXPECT_EQ(image.sprite, ring[2]);
}

TEST_F(PictureCycle, ObjectsWithoutAnImageAndIndicesOutsideTheArrayAreLeftAlone) {
  const auto ring = pictures(3);
  auto bare = SceneObject::make("Bare");
  EXPECT_FALSE(advancePicture(bare->ref(), ring));
  EXPECT_FALSE(advancePicture(ObjectRef(), ring));
  EXPECT_EQ(pictureIndex(bare->ref(), ring), -1);

  image.sprite = ring[0];
  // 3 and -1 lie just outside the valid indices 0 to 2, and both must leave the image unchanged.
  showPicture(ref(), ring, 3);
  showPicture(ref(), ring, -1);
  EXPECT_EQ(image.sprite, ring[0]);
  showPicture(ref(), ring, 2);
  EXPECT_EQ(pictureIndex(ref(), ring), 2);
}

}  // namespace
}  // namespace tr

/*
 * Calls the handlers of the three dials, the book, the music switch and the store page by name,
 * then checks the picture, highlight, sound count or opened page that results. Dials and book step
 * through arrays of pictures held by MoveManager, and the picture on the object is itself the
 * current position. Putting another picture on the object therefore sets the starting point of a
 * test. Highlights go out only as frames run, so those checks advance time by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/elements.h"
#include "rooms_fixture.h"

namespace tr::testing {
namespace {

class DialsAndBook : public ::testing::Test, public RoomsFixture {
 protected:
  void SetUp() override { show(); }
  void showOn(std::string_view object, const SpriteRef& sprite) {
    this->object(object).getComponent<ImageElement>()->sprite = sprite;
  }
};

TEST_F(DialsAndBook, EveryDialTurnsOneStepATapAndComesRoundInTwelve) {
  struct Case {
    const char* handler;
    const char* dial;
    std::vector<SpriteRef> MoveManager::*pictures;
  };
  for (const Case& c : {Case{"ARasinban_Chenge", "Rasinban_Go", &MoveManager::Rasinban_Sp},
                        Case{"AZisin_Chenge", "Tokei1_Go", &MoveManager::Tokei1_Sp},
                        Case{"AHunsin_Chenge", "Tokei2_Go", &MoveManager::Tokei2_Sp}}) {
    // The sound count keeps growing from dial to dial, so each dial is measured from its own
    // start.
    const int sounds = played("push1");
    // Starting on picture 0, tap 12 comes round to 0 and tap 13 shows 1, which proves the dial
    // goes on after the wrap.
    for (int tap = 1; tap <= 13; ++tap) {
      call(c.handler);
      EXPECT_EQ(pictureOf(c.dial, move->*c.pictures), tap % 12) << c.handler << " tap " << tap;
    }
    EXPECT_EQ(played("push1"), sounds + 13);
  }
}

TEST_F(DialsAndBook, ADialOnAPictureOutsideItsCycleStaysButStillClicksAndLights) {
  // This picture is in none of the arrays, so the dial has no position to step from, but the sound
  // and highlight do not depend on finding one.
  const auto stranger = std::make_shared<Sprite>(Sprite{"odd", "odd.svg"});
  showOn("Tokei1_Go", stranger);
  call("AZisin_Chenge");
  EXPECT_EQ(object("Tokei1_Go").getComponent<ImageElement>()->sprite, stranger);
  EXPECT_EQ(played("push1"), 1);
  EXPECT_TRUE(object("Tokei1ok_Go").activeSelf());
}

TEST_F(DialsAndBook, AHandsHighlightGoesOutAFifthOfASecondAfterTheFirstOfQuickTaps) {
  call("AHunsin_Chenge");
  EXPECT_TRUE(object("Tokei2ok_Go").activeSelf());
  EXPECT_FALSE(object("Tokei1ok_Go").activeSelf()) << "only the tapped hand lights";
  frames(10, 0.01f);
  call("AHunsin_Chenge");
  // The second tap came at 0.10 s. If it restarted the wait, the highlight would still be lit at
  // 0.19 s, where the next check finds it out.
  frames(7, 0.01f);  // 0.17 s after the first tap
  EXPECT_TRUE(object("Tokei2ok_Go").activeSelf());
  frames(2, 0.01f);
  EXPECT_FALSE(object("Tokei2ok_Go").activeSelf()) << "the first tap's step hides it";
  // Runs past the second tap's own step, which finds the highlight already hidden and must leave
  // it so.
  frames(20, 0.01f);
  EXPECT_FALSE(object("Tokei2ok_Go").activeSelf());
  call("ARasinban_Chenge");
  EXPECT_FALSE(object("Tokei1ok_Go").activeSelf());
  EXPECT_FALSE(object("Tokei2ok_Go").activeSelf());
}

TEST_F(DialsAndBook, TheBookTurnsBothWaysThroughItsTenPages) {
  struct Case {
    int from;
    const char* handler;
    int to;
  };
  for (const Case& c :
       {Case{0, "AAPush_Book1_1", 1}, Case{8, "AAPush_Book1_1", 9}, Case{9, "AAPush_Book1_1", 0},
        Case{0, "AAPush_Book1_2", 9}, Case{5, "AAPush_Book1_2", 4}}) {
    showOn("Book1_Go", move->Book1_Sp[static_cast<size_t>(c.from)]);
    call(c.handler);
    EXPECT_EQ(pictureOf("Book1_Go", move->Book1_Sp), c.to) << c.handler << " from " << c.from;
  }
  // Ten steps back from page 3 pass page 0 and end on 3 again. With the five single turns above,
  // that makes 15 page sounds.
  showOn("Book1_Go", move->Book1_Sp[3]);
  for (int press = 0; press < 10; ++press) call("AAPush_Book1_2");
  EXPECT_EQ(pictureOf("Book1_Go", move->Book1_Sp), 3);
  EXPECT_EQ(played("book_Oto"), 15);

  const auto stranger = std::make_shared<Sprite>(Sprite{"odd", "odd.svg"});
  showOn("Book1_Go", stranger);
  call("AAPush_Book1_1");
  EXPECT_EQ(object("Book1_Go").getComponent<ImageElement>()->sprite, stranger);
  EXPECT_EQ(played("book_Oto"), 16);
}

TEST_F(DialsAndBook, TheMusicSwitchAndTheStorePage) {
  call("AABgmOnOff");
  frames(1, 0.01f);
  EXPECT_FALSE(object("BGM").activeSelf());
  EXPECT_TRUE(object("BGM2").activeSelf());
  call("AABgmOnOff");
  frames(1, 0.01f);
  EXPECT_TRUE(object("BGM").activeSelf());
  EXPECT_FALSE(object("BGM2").activeSelf());
  // From an unusual number such as 5 the tap must land on 0.
  move->BGM_In = 5;
  call("AABgmOnOff");
  EXPECT_EQ(move->BGM_In, 0);

  call("AAPush_Review");
  EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://three-rooms-game.example/store"}));
  // A settings file without the address (or with one the loader refused) opens nothing.
  config.set("storePageUrl", "");
  call("AAPush_Review");
  EXPECT_EQ(browser.opened.size(), 1u);
}

}  // namespace
}  // namespace tr::testing

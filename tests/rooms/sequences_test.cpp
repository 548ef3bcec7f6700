/*
 * Steps the two picture fades frame by frame and checks what happens at their middle frame: a
 * change of room, or a flag set by the brew. A handler starts a chain that raises NoBack_In, shows
 * one picture per step, makes its change at step 13 and lowers the cover at step 26. Frames are as
 * long as a step, so frame counts are step counts. Each case runs its chain to the end before the
 * next begins, except where two overlapping fades are the point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/rooms_tables.h"
#include "platform/elements.h"
#include "rooms_fixture.h"

namespace tr::testing {
namespace {

class Sequences : public ::testing::Test, public RoomsFixture {
 protected:
  void SetUp() override { show(); }
  // Item 18 found and slot 8 selected are both needed before the pumpkin handlers do anything.
  void holdTheBrew() {
    items->haveItem[18] = 1;
    items->item_Flame_Set = 8;
  }
};

// Up to step 13 the picture equals the step, and after that it is 26 minus the step: step 20 shows
// picture 6. Ending on 0 leaves the overlay as it was before the fade.
TEST(FadePictures, GoUpToTheMiddleFrameAndBackToRest) {
  std::vector<int> order;
  for (int step = 0; step <= kFadeSteps; ++step) order.push_back(fadePicture(step));
  EXPECT_EQ(order, (std::vector<int>{0,  1,  2,  3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                     12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,  1,  0}));
}

// With frames as long as a step, every frame runs exactly one step of the chain.
TEST_F(Sequences, BothFadesShowTheirPicturesInOrderUnderTheWaitCover) {
  struct Case {
    const char* start;
    const char* overlay;
    std::vector<SpriteRef> MoveManager::*pictures;
    float step;
  };
  for (const Case& c : {Case{"AAAFADE_0", "Fade_Go", &MoveManager::Fade_Sp, 0.02f},
                        Case{"AAAFADE2_0", "Fade2_Go", &MoveManager::Fade2_Sp, 0.01f}}) {
    setView("DROOM2");
    call(c.start);
    EXPECT_EQ(move->NoBack_In, 1) << c.start;
    EXPECT_EQ(pictureOf(c.overlay, move->*c.pictures), 0);
    for (int step = 1; step <= kFadeSteps; ++step) {
      frames(1, c.step);
      EXPECT_EQ(pictureOf(c.overlay, move->*c.pictures), fadePicture(step))
          << c.start << " step " << step;
      // The cover must still be up at step 25 and down at step 26, the same step that brings back
      // picture 0.
      EXPECT_EQ(move->NoBack_In, step < kFadeSteps ? 1 : 0) << c.start << " step " << step;
    }
    EXPECT_EQ(move->wallNo(), "DROOM2") << "no rule for this view";
  }
}

TEST_F(Sequences, EachRoomChangeHappensAtTheMiddleFrameOfItsOwnFade) {
  struct Case {
    const char* handler;
    const char* from;
    const char* to;
  };
  // AANiwa does nothing without this flag, so it stays set for all the cases.
  items->key2_In = 1;
  const Case cases[] = {
      {"AANiwa", "WALL_FRONT", "NWALL_FRONT"},
      {"AAAWall_Front", "NWALL_BACK", "WALL_BACK"},
      // Each hotspot's fade carries only its own change.
      {"AAAWall_Front", "WALL_FRONT", "WALL_FRONT"},
      {"AANiwa", "NWALL_BACK", "NWALL_BACK"},
      {"AANiwa", "TOKEIUP", "TOKEIUP"},
      // Started by itself, the fade makes whichever change the view calls for.
      {"AAAFADE_0", "TOKEIUP", "KABOTYA"},
      {"AAAFADE_0", "WALL_FRONT", "NWALL_FRONT"},
      {"AAAFADE_0", "NWALL_BACK", "WALL_BACK"},
      {"AAAFADE_0", "KABOTYA", "KABOTYA"},
  };
  for (const Case& c : cases) {
    setView(c.from);
    call(c.handler);
    // 12 steps stop just short of the change, the 13th makes it, and 13 more finish the chain.
    frames(12, 0.02f);
    EXPECT_EQ(move->wallNo(), c.from) << c.handler << " before the middle frame";
    frames(1, 0.02f);
    EXPECT_EQ(move->wallNo(), c.to) << c.handler << " from " << c.from;
    EXPECT_EQ(panel(), panelOf(c.to)) << c.handler << " from " << c.from;
    frames(13, 0.02f);
    EXPECT_EQ(move->NoBack_In, 0);
    EXPECT_EQ(pictureOf("Fade_Go", move->Fade_Sp), 0);
  }
}

// Counted from the first tap, the first fade has its middle at frame 13 and its end at 26; the
// second, started at frame 5, has them at 18 and 31. If the second tap replaced the first one's
// change, the view would still be NWALL_BACK at frame 13.
TEST_F(Sequences, TwoFadesCloseTogetherEachMakeTheirOwnChange) {
  items->key2_In = 1;
  setView("NWALL_BACK");
  call("AAAWall_Front");
  frames(5, 0.02f);
  call("AANiwa");
  frames(8, 0.02f);  // the first fade's middle frame
  EXPECT_EQ(move->wallNo(), "WALL_BACK");
  frames(5, 0.02f);  // the second's, on a view it has no change for
  EXPECT_EQ(move->wallNo(), "WALL_BACK");
  frames(13, 0.02f);  // the first chain ends and lowers the cover while the second runs
  EXPECT_EQ(move->NoBack_In, 0);
  frames(5, 0.02f);
  EXPECT_EQ(move->NoBack_In, 0);
  EXPECT_EQ(pictureOf("Fade_Go", move->Fade_Sp), 0);
}

// The view decides which flag is set, not the handler: AAAKama1 on DEKABOTYA2 sets Kama2_In. On
// KAMA the sound and the fade still run but neither flag changes.
TEST_F(Sequences, TheBrewOnAPumpkinSetsThatPumpkinsFlagAtTheMiddleFrame) {
  struct Case {
    const char* handler;
    const char* view;
    int32_t kama1, kama2;
  };
  for (const Case& c : {Case{"AAAKama1", "DEKABOTYA1", 1, 0}, Case{"AAAKama2", "DEKABOTYA2", 0, 1},
                        Case{"AAAKama1", "DEKABOTYA2", 0, 1}, Case{"AAAKama2", "KAMA", 0, 0}}) {
    move->Kama1_In = move->Kama2_In = 0;
    holdTheBrew();
    setView(c.view);
    const int sounds = played("Kabotya_Oto");
    call(c.handler);
    EXPECT_EQ(played("Kabotya_Oto"), sounds + 1);
    frames(12, 0.01f);
    EXPECT_EQ(move->Kama1_In + move->Kama2_In, 0) << c.handler << " on " << c.view;
    frames(1, 0.01f);
    EXPECT_EQ(move->Kama1_In, c.kama1) << c.handler << " on " << c.view;
    EXPECT_EQ(move->Kama2_In, c.kama2) << c.handler << " on " << c.view;
    frames(13, 0.01f);
    EXPECT_EQ(move->NoBack_In, 0);
    EXPECT_EQ(move->wallNo(), c.view);
  }
}

TEST_F(Sequences, ThePumpkinsNeedTheBrewFoundAndSelected) {
  struct Case {
    int32_t found, slot;
  };
  // Only a found value of exactly 1 counts, so 2 is refused even with slot 8 selected.
  for (const Case& c : {Case{0, 8}, Case{1, 7}, Case{1, 0}, Case{2, 8}}) {
    items->haveItem[18] = c.found;
    items->item_Flame_Set = c.slot;
    setView("DEKABOTYA1");
    call("AAAKama1");
    // 30 frames outlast the 26 steps of the chain, so a fade started in error would have reached
    // its middle frame.
    frames(30, 0.01f);
    EXPECT_EQ(move->Kama1_In, 0);
    EXPECT_EQ(played("Kabotya_Oto"), 0);
  }
  // Done once, a pumpkin runs its fade again and stays done.
  holdTheBrew();
  // The view is still DEKABOTYA1 from the loop, so the fade comes to the same pumpkin again and
  // must leave its flag at 1.
  move->Kama1_In = 1;
  call("AAAKama1");
  EXPECT_EQ(move->NoBack_In, 1);
  frames(30, 0.01f);
  EXPECT_EQ(move->Kama1_In, 1);
}

}  // namespace
}  // namespace tr::testing

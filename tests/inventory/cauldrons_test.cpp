/*
 * Takes ItemManager's three cauldrons through timed frames and checks what they show, play, store
 * and hand over. A test prepares the screen with ready(), or fills the store and calls show();
 * brew() then selects the slot a cauldron wants and runs its handler, and justBefore() and
 * justAfter() step to either side of an expected moment. Since played() gives only the clips heard
 * since its last call, the place of that call decides which sounds a later check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory_fixture.h"

namespace tr::testing {
namespace {

class CauldronsTest : public ::testing::Test, public InventoryFixture {
 protected:
  void ready() {
    show();
    for (int n : {4, 13}) *items->item(n) = 1;
    items->panel1_In = 1;
    items->panel2_In = 1;
    frame();
    played();
  }
  // A cauldron wants the slot of its item, (item - 1) % 10 + 1: item 4 lies in slot 4, item 13 in
  // slot 3 and the brew, item 18, in slot 8.
  void brew(int cauldron) {
    items->item_Flame_Set = cauldron == 1 ? 4 : cauldron == 2 ? 3 : 8;
    call("AKama" + std::to_string(cauldron) + "_ari");
  }
  // Runs frames up to the last one before `at` seconds after `start`, or the first at or
  // after it.
  void justBefore(double start, double at) {
    while (engine.now() + kFrame < start + at - 1e-6) frame();
  }
  // Stops on the first frame at or after the moment; the 1e-6 keeps rounding in the summed frame
  // times from costing one frame more.
  void justAfter(double start, double at) {
    while (engine.now() < start + at - 1e-6) frame();
  }
};

TEST_F(CauldronsTest, ACauldronShowsItsFivePicturesWithTheWaterSoundUnderTheWaitCover) {
  for (int c : {1, 2}) {
    ready();
    const std::string animation = "Kama" + std::to_string(c) + "_Go";
    const std::string pictures = "Kama" + std::to_string(c) + "_sp";
    const double start = engine.now();
    brew(c);
    EXPECT_EQ(items->item_Flame_Set, 0);
    EXPECT_EQ(move->NoBack_In, 1);
    EXPECT_TRUE(shown(animation));
    EXPECT_EQ(sprite(animation), pictureId(pictures, 0));
    EXPECT_TRUE(played().empty()) << "no sound at the tap";
    // Picture 0 stands for one second, then pictures 1 to 4 follow 0.15 s apart; at 1.6 s the
    // animation is hidden.
    const double changes[] = {1.0, 1.15, 1.30, 1.45};
    for (int i = 0; i < 4; ++i) {
      justBefore(start, changes[i]);
      EXPECT_EQ(sprite(animation), pictureId(pictures, i)) << c << " before " << changes[i];
      justAfter(start, changes[i]);
      EXPECT_EQ(sprite(animation), pictureId(pictures, i + 1)) << c << " after " << changes[i];
    }
    EXPECT_EQ(played(), std::vector<std::string>{"water_Oto"});
    justBefore(start, 1.6);
    EXPECT_TRUE(shown(animation));
    EXPECT_EQ(move->NoBack_In, 1);
    justAfter(start, 1.6);
    EXPECT_FALSE(shown(animation));
    EXPECT_EQ(move->NoBack_In, 0) << "one cauldron alone brews nothing";
    // Runs to about 3.6 s after the tap, past the 2.6 s at which a pair hands over its brew, so a
    // late hand-over would be caught.
    wait(2);
    EXPECT_EQ(items->haveItem[18], 0);
    EXPECT_TRUE(played().empty());
  }
}

TEST_F(CauldronsTest, TheCauldronsRefuseWithoutTheirItemSlotOrBothEmeralds) {
  // Each row breaks one condition: a wrong slot, panel2_In cleared while panel1_In stays set, item
  // 13 missing, or a third cauldron with nothing brewed.
  struct Case {
    int cauldron;
    int slot;
    bool emeralds;
    bool skull;
  } cases[] = {{1, 3, true, true},  {1, 4, false, true}, {2, 4, true, true},
               {2, 3, true, false}, {2, 3, false, true}, {3, 8, true, true}};
  for (const Case& c : cases) {
    ready();
    items->haveItem[13] = c.skull ? 1 : 0;
    items->panel2_In = c.emeralds ? 1 : 0;
    items->haveItem[18] = 1;  // found, but never brewed: the third cauldron stays shut
    items->item_Flame_Set = c.slot;
    call("AKama" + std::to_string(c.cauldron) + "_ari");
    // A refused tap keeps the selection, where an accepted one clears it to 0.
    EXPECT_EQ(items->item_Flame_Set, c.slot) << c.cauldron;
    EXPECT_EQ(move->NoBack_In, 0) << c.cauldron;
    EXPECT_FALSE(shown("Kama" + std::to_string(c.cauldron) + "_Go"));
  }
}

TEST_F(CauldronsTest, TheSecondCauldronToFinishHandsOverTheBrewAndTheThirdGivesBoth) {
  ready();
  brew(1);
  wait(2);
  ASSERT_EQ(items->kama1_In, 1);
  frame();
  // Item_Kesi counts slots from 0, so index 3 is slot 4.
  EXPECT_TRUE(shown("Item_Kesi[3]")) << "item 4 lies in the cauldron";
  played();
  const double start = engine.now();
  brew(2);
  // The brew follows one second after the animation's end: 1.6 + 1.0 = 2.6 s from the second tap.
  justBefore(start, 2.6);
  EXPECT_EQ(items->haveItem[18], 0);
  EXPECT_EQ(move->NoBack_In, 1) << "the wait goes on until the brew is handed over";
  justAfter(start, 2.6);
  EXPECT_EQ(items->haveItem[18], 1);
  EXPECT_EQ(items->kama3_In, 1);
  EXPECT_EQ(store.getInt("KEY_HAVEITEM18", 0), 1);
  EXPECT_EQ(store.getInt("KEY_KAMA", 0), 1);
  EXPECT_EQ(move->NoBack_In, 0);
  EXPECT_EQ(sprite("About_Item"), pictureId("about_Item", 18));
  EXPECT_EQ(object("Item_Panel").position(), (Vec3{0, 40, 0}));
  EXPECT_EQ(played(), (std::vector<std::string>{"water_Oto", "ItemGet"}));
  frame();
  EXPECT_FALSE(shown("Item_Kesi[7]")) << "the brew is in the hand";

  // Shuts the close-up that the hand-over opened, so the open panel found after 2.6 s below is the
  // work of item 4's return.
  call("Push_About_Item_End");
  const double third = engine.now();
  brew(3);
  EXPECT_EQ(items->kama3_In, 0);
  // The default of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(store.getInt("KEY_KAMA", -1), 0) << "saved at the tap";
  EXPECT_EQ(move->NoBack_In, 1);
  EXPECT_TRUE(shown("Kama3_Go"));
  justAfter(third, 1.6);
  EXPECT_FALSE(shown("Kama3_Go"));
  EXPECT_EQ(move->NoBack_In, 1);
  justBefore(third, 2.6);
  EXPECT_EQ(items->kama1_In, 1);
  justAfter(third, 2.6);
  EXPECT_EQ(items->kama1_In, 0);
  EXPECT_EQ(items->kama2_In, 1);
  EXPECT_EQ(sprite("About_Item"), pictureId("about_Item", 4));
  EXPECT_EQ(object("Item_Panel").position(), (Vec3{0, 40, 0}));
  EXPECT_TRUE(shown("About_Item_Modori"));
  // Closing in between leaves the panel away while the second item's picture is set.
  call("Push_About_Item_End");
  justBefore(third, 3.6);
  EXPECT_EQ(move->NoBack_In, 1);
  justAfter(third, 3.6);
  EXPECT_EQ(items->kama2_In, 0);
  EXPECT_EQ(move->NoBack_In, 0);
  EXPECT_EQ(sprite("About_Item"), pictureId("about_Item", 13));
  EXPECT_EQ(object("Item_Panel").position(), (Vec3{-500, 0, 0}));
  EXPECT_TRUE(shown("About_Item_Modori"));
  EXPECT_EQ(played(), (std::vector<std::string>{"water_Oto", "ItemGet", "ItemGet"}));
  frame();
  EXPECT_FALSE(shown("Item_Kesi[3]")) << "item 4 is back";
  EXPECT_FALSE(shown("Item_Kesi[2]")) << "item 13 is back";
  EXPECT_FALSE(shown("Item_Kesi[7]")) << "the brew stays in the hand: the pumpkins still take it";

  // And a new brew can be made.
  brew(1);
  // No frame has run since the tap, so the handler itself sets the flag.
  EXPECT_EQ(items->kama1_In, 1);
}

TEST_F(CauldronsTest, TwoCauldronsFilledTogetherHandOverOneBrew) {
  ready();
  const double start = engine.now();
  brew(1);
  wait(0.5);
  brew(2);
  justAfter(start, 1.6);
  EXPECT_FALSE(shown("Kama1_Go"));
  EXPECT_EQ(move->NoBack_In, 1) << "the second cauldron still runs";
  wait(4);
  EXPECT_EQ(items->haveItem[18], 1);
  EXPECT_EQ(items->kama3_In, 1);
  EXPECT_EQ(move->NoBack_In, 0);
  // A single ItemGet shows that the hand-over ran once although two animations ended.
  EXPECT_EQ(played(), (std::vector<std::string>{"water_Oto", "water_Oto", "ItemGet"}));
}

TEST_F(CauldronsTest, AResumedGameForgetsWhatLayInTheFirstCauldron) {
  store.setInt("KEY_HAVEITEM4", 1);
  store.setInt("KEY_PANEL1", 1);
  store.setInt("KEY_PANEL2", 1);
  show();
  frame();
  brew(1);
  wait(2);
  // Stands in for a restart: new controllers over the same store.
  show();
  frame();
  EXPECT_EQ(items->kama1_In, 0);
  EXPECT_FALSE(shown("Item_Kesi[3]"));
  brew(1);
  EXPECT_EQ(items->kama1_In, 1);
}

}  // namespace
}  // namespace tr::testing

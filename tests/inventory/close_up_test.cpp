#include <gtest/gtest.h>

#include <string>

#include "inventory_fixture.h"

namespace tr::testing {
namespace {

// The panel opens and closes by being moved, not by being switched off, so the tests compare
// positions. About_Item_Modori is switched on and off with it.
constexpr Vec3 kOpen{0, 40, 0};
constexpr Vec3 kClosed{-500, 0, 0};

class CloseUpTest : public ::testing::Test, public InventoryFixture {
 protected:
  void select(int slot) { call("PushItem" + std::to_string(slot) + "sentaku"); }
  Vec3 panel() { return object("Item_Panel").position(); }
  std::string closeUp() { return sprite("About_Item"); }
  static std::string picture(int i) { return pictureId("about_Item", i); }
  // Finds `item` alone, opens its close-up and gives the caption the close-up shows.
  std::string captionAlone(int item) {
    items->haveItem.fill(0);
    items->haveItem[static_cast<size_t>(item)] = 1;
    frame();
    select((item - 1) % 10 + 1);
    call("Push_About_Item");
    frame();
    return object("About_Item_Line").getComponent<TextElement>()->text;
  }
};

TEST_F(CloseUpTest, SelectingTakesAFilledSlotAndKeepsTheSelectionOnAnEmptyOne) {
  show();
  items->haveItem[12] = 1;
  items->haveItem[7] = 1;
  frame();
  select(2);
  EXPECT_EQ(items->item_Flame_Set, 2);
  EXPECT_EQ(object("Item_Flame").position(), (Vec3{-72, -264, 0})) << "at once, not next frame";
  select(3);
  EXPECT_EQ(items->item_Flame_Set, 2) << "an empty slot neither selects nor clears";
  select(2);
  EXPECT_EQ(items->item_Flame_Set, 2) << "the selected slot stays selected";
  select(7);
  EXPECT_EQ(items->item_Flame_Set, 7);
  EXPECT_EQ(object("Item_Flame").position(), (Vec3{-72, -339, 0}));
}

TEST_F(CloseUpTest, AMaskedItemCanStillBeSelected) {
  show();
  items->haveItem[1] = 1;
  items->tama_In = 1;
  frame();
  select(1);
  EXPECT_EQ(items->item_Flame_Set, 1);
}

TEST_F(CloseUpTest, TheCloseUpShowsTheSlotsItemInFrontAndClosesUnlessHeld) {
  show();
  items->haveItem[3] = 1;
  items->haveItem[13] = 1;
  items->dokuro_In = 1;
  frame();
  select(3);
  call("Push_About_Item");
  EXPECT_EQ(panel(), kOpen);
  EXPECT_TRUE(shown("About_Item_Modori"));
  EXPECT_EQ(closeUp(), picture(3)) << "the key in the hand, not the skull on its stand";

  items->NoBack_In = 1;
  call("Push_About_Item_End");
  EXPECT_EQ(panel(), kOpen) << "held open";
  items->NoBack_In = 0;
  call("Push_About_Item_End");
  EXPECT_EQ(panel(), kClosed);
  EXPECT_FALSE(shown("About_Item_Modori"));
}

TEST_F(CloseUpTest, WithNothingSelectedThePanelOpensOnItsLastPicture) {
  show();
  items->haveItem[9] = 1;
  frame();
  select(9);
  call("Push_About_Item");
  call("Push_About_Item_End");
  items->item_Flame_Set = 0;
  call("Push_About_Item");
  EXPECT_EQ(panel(), kOpen);
  EXPECT_EQ(closeUp(), picture(9));
}

TEST_F(CloseUpTest, BladeAndHandleMakeTheScrewdriverInEitherOrder) {
  for (int first : {5, 6}) {
    show();
    items->haveItem[5] = 1;
    items->haveItem[6] = 1;
    frame();
    select(first);
    call("Push_About_Item");
    EXPECT_EQ(closeUp(), picture(first));
    select(first == 5 ? 6 : 5);
    played();
    call("Push_About_Item_Change");
    EXPECT_EQ(items->driba_In, 1) << first;
    EXPECT_EQ(closeUp(), picture(39));
    EXPECT_EQ(played(), std::vector<std::string>{"push1"});
    EXPECT_EQ(store.getInt("KEY_DRIBA", 0), 1);
    EXPECT_EQ(items->item_Flame_Set, first == 5 ? 6 : 5) << "the selection stays";
    // The screwdriver's picture does nothing more.
    call("Push_About_Item_Change");
    EXPECT_EQ(closeUp(), picture(39));
    EXPECT_TRUE(played().empty());

    frame();
    EXPECT_EQ(sprite("Item5_Icon"), pictureId("item5", 4));
    EXPECT_TRUE(shown("Item_Kesi[5]")) << "the handle is used up";
    select(5);
    call("Push_About_Item");
    EXPECT_EQ(closeUp(), picture(39));
    store.deleteAll();
  }
}

TEST_F(CloseUpTest, LaterItemsInTheBladesAndHandlesSlotsDoNotBlockTheScrewdriver) {
  for (int first : {5, 6}) {
    show();
    for (int32_t* have : {&items->haveItem[5], &items->haveItem[6], &items->haveItem[15],
                          &items->haveItem[25], &items->haveItem[16], &items->haveItem[26]}) {
      *have = 1;
    }
    frame();
    select(first);
    call("Push_About_Item");
    if (first == 6) {
      // The first emerald, needed too, is in front of the handle: the close-up offers the
      // slot's three items and the handle is the first of them.
      EXPECT_EQ(closeUp(), picture(16));
      frame();
      EXPECT_TRUE(shown("About_Item_Choice[2]"));
      call("Push_About_Item_Choice1");
    }
    EXPECT_EQ(closeUp(), picture(first));
    select(first == 5 ? 6 : 5);
    call("Push_About_Item_Change");
    EXPECT_EQ(items->driba_In, 1) << first;

    // Made: the screwdriver in front of slot 5, the emerald of slot 6.
    select(5);
    call("Push_About_Item");
    EXPECT_EQ(closeUp(), picture(39));
    select(6);
    call("Push_About_Item");
    EXPECT_EQ(closeUp(), picture(16));
    store.deleteAll();
  }
}

TEST_F(CloseUpTest, TheBladeStaysInFrontOfTheSlotsLaterItemAndSaysWhatItLacks) {
  show();
  items->haveItem[5] = 1;
  items->haveItem[15] = 1;
  frame();
  select(5);
  call("Push_About_Item");
  EXPECT_EQ(closeUp(), picture(5));
  frame();
  const std::string line = object("About_Item_Line").getComponent<TextElement>()->text;
  EXPECT_NE(line.find("handle"), std::string::npos) << line;
  // The portrait waits at the slot's corner and among the close-up's choices.
  EXPECT_TRUE(shown("Item_Others[8]"));
  EXPECT_TRUE(shown("About_Item_Choice[0]"));
  EXPECT_TRUE(shown("About_Item_Choice[1]"));
  EXPECT_FALSE(shown("About_Item_Choice[2]"));
}

// The flask after its first pour is drawn half empty, in the bar and in its close-up (even one
// open as the brew is poured), and its line says so.
TEST_F(CloseUpTest, TheBrewShowsHowMuchIsLeft) {
  show();
  items->haveItem[18] = 1;
  frame();
  select(8);
  call("Push_About_Item");
  frame();
  const auto line = [&] { return object("About_Item_Line").getComponent<TextElement>()->text; };
  EXPECT_EQ(line(), "A flask of brew,\nenough for both great pumpkins.");
  EXPECT_EQ(closeUp(), picture(18));
  EXPECT_EQ(sprite("Item8_Icon"), pictureId("item8", 2));
  move->Kama2_In = 1;
  frame();
  EXPECT_EQ(line(), "Half the brew is left:\none great pumpkin still waits for it.");
  EXPECT_EQ(closeUp(), picture(40));
  EXPECT_EQ(sprite("Item8_Icon"), pictureId("item8", 4));
  call("Push_About_Item_End");
  call("Push_About_Item");
  frame();
  EXPECT_EQ(closeUp(), picture(40)) << "opened again";
}

// The sweets say what they are and whom they are for, as every other find does.
TEST_F(CloseUpTest, EverySweetSaysWhatItIsAndThatTheGhostsPlatesWaitForIt) {
  show();
  for (int item : {20, 21, 22}) {
    const std::string line = captionAlone(item);
    EXPECT_NE(line.find("ghost's plates"), std::string::npos) << item << ": " << line;
    call("Push_About_Item_End");
  }
}

// The items no lock asks for each say what they are and that they are keepsakes, and a tap on
// their picture answers.
TEST_F(CloseUpTest, EveryKeepsakeSaysWhatItIsAndAnswersATap) {
  show();
  for (int item : {14, 15, 24, 25, 26, 27, 28, 30}) {
    const std::string line = captionAlone(item);
    EXPECT_NE(line.find("keepsake"), std::string::npos) << item << ": " << line;
    call("Push_About_Item_Change");
    EXPECT_TRUE(shown("Item_Say")) << item;
    EXPECT_FALSE(object("Item_Say").getComponent<TextElement>()->text.empty()) << item;
    call("Push_About_Item_End");
  }
}

// The red seal and the compass, which a player took for clues, say what they sit in; the
// study's other needed finds say what they are for, so none is taken for a keepsake.
TEST_F(CloseUpTest, TheStudysFindsSayWhatTheyAreFor) {
  show();
  for (const auto& [item, says] :
       {std::pair{2, "stand"}, std::pair{7, "hollow"}, std::pair{1, "pin"}, std::pair{3, "keyhole"},
        std::pair{4, "stirring"}, std::pair{8, "lamps"}, std::pair{9, "lock"},
        std::pair{10, "setting"}, std::pair{16, "setting"}, std::pair{19, "stand on"},
        std::pair{29, "slot"}}) {
    const std::string line = captionAlone(item);
    EXPECT_NE(line.find(says), std::string::npos) << item << ": " << line;
    call("Push_About_Item_End");
  }
}

TEST_F(CloseUpTest, AChoiceComesToTheFrontOfItsSlotAndIsSelected) {
  show();
  items->haveItem[9] = 1;
  items->haveItem[19] = 1;
  items->haveItem[29] = 1;
  frame();
  EXPECT_EQ(items->shownItem(9), 29);
  select(9);
  call("Push_About_Item");
  items->item_Flame_Set = 2;  // another slot selected meanwhile, as for a combination
  call("Push_About_Item_Choice1");
  EXPECT_EQ(closeUp(), picture(9));
  EXPECT_EQ(items->item_Flame_Set, 9) << "the chosen item is the one selected";
  EXPECT_EQ(items->selectedItem(), 9);
  frame();
  EXPECT_EQ(sprite("Item9_Icon"), pictureId("item9", 1));
  EXPECT_EQ(sprite("Item_Others[16]_Picture"), pictureId("item9", 2)) << "the chair";
  EXPECT_EQ(sprite("Item_Others[17]_Picture"), pictureId("item9", 3)) << "the plate";
  call("Push_About_Item_Choice3");
  EXPECT_EQ(items->selectedItem(), 29);
  // A choice beyond what the slot holds does nothing.
  items->haveItem[29] = 0;
  call("Push_About_Item_Choice1");
  call("Push_About_Item_Choice3");
  EXPECT_EQ(items->selectedItem(), 9) << "only two held now";
  // Used, the chosen item gives the front back.
  items->haveItem[29] = 1;
  call("Push_About_Item_Choice1");
  items->key2_In = 1;
  frame();
  EXPECT_EQ(items->shownItem(9), 29);
  EXPECT_FALSE(shown("Item_Kesi[8]"));
}

TEST_F(CloseUpTest, ThePictureAloneDoesNotCombine) {
  show();
  items->haveItem[5] = 1;
  frame();
  select(5);
  call("Push_About_Item");
  call("Push_About_Item_Change");
  EXPECT_EQ(items->driba_In, 0) << "the same slot is still selected";
  EXPECT_EQ(closeUp(), picture(5));
}

TEST_F(CloseUpTest, TheCakeTurnsToItsSecondPictureOnlyOnce) {
  show();
  items->haveItem[11] = 1;
  frame();
  select(1);
  call("Push_About_Item");
  frame();
  // Both pictures say what the cake is for, as every needed find does.
  const auto line = [&] { return object("About_Item_Line").getComponent<TextElement>()->text; };
  EXPECT_NE(line().find("a stand"), std::string::npos) << line();
  call("Push_About_Item_Change");
  EXPECT_EQ(closeUp(), picture(38));
  frame();
  EXPECT_NE(line().find("candle"), std::string::npos) << line();
  EXPECT_NE(line().find("a stand"), std::string::npos) << line();
  call("Push_About_Item_Change");
  EXPECT_EQ(closeUp(), picture(38));
  call("Push_About_Item");
  EXPECT_EQ(closeUp(), picture(11));
  EXPECT_TRUE(played().empty());
}

TEST_F(CloseUpTest, TheScrewdriverSurvivesARestart) {
  store.setInt("KEY_HAVEITEM5", 1);
  // The saved flag alone must bring back the screwdriver's icon, as item 6 is not in the store.
  store.setInt("KEY_DRIBA", 1);
  show();
  frame();
  EXPECT_EQ(sprite("Item5_Icon"), pictureId("item5", 4));
}

}  // namespace
}  // namespace tr::testing

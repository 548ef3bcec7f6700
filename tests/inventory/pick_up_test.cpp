/*
 * Takes items through their Push_Item handlers and follows each tap to the found flag, the sound,
 * the store and the scene. Flag and store change inside the handler, while the room objects and
 * the bar follow at the next frame. Items 6, 20, 21 and 22 have a further condition, and a refused
 * tap leaves flag and store as they were. The last tests count store commits and check that All
 * puts the items back.
 */
#include <gtest/gtest.h>

#include <string>

#include "inventory_fixture.h"

namespace tr::testing {
namespace {

class PickUpTest : public ::testing::Test, public InventoryFixture {
 protected:
  void tapItem(int n) { call("Push_Item" + std::to_string(n) + "Get"); }
  std::string key(int n) { return "KEY_HAVEITEM" + std::to_string(n); }
};

TEST_F(PickUpTest, EveryItemIsTakenOnceWithItsSoundAndSavedAtOnce) {
  for (int n = 1; n <= 30; ++n) {
    show();
    // Items 20 to 22 are held until lock 17 is open; opening it lets the loop treat all thirty
    // items alike.
    move->lockOpen[17] = 1;
    // The tin's handle is fished out with the ladle.
    if (n == 6) *items->item(4) = 1;
    // For item 6 this holds out the ladle. For the others it is just a selection that the pick-up
    // has to leave as it is.
    items->item_Flame_Set = 4;
    // Drops the sounds logged so far, so that the next call returns those of the tap alone.
    played();
    tapItem(n);
    EXPECT_EQ(*items->item(n), 1) << n;
    EXPECT_EQ(played(), std::vector<std::string>{"ItemGet"}) << n;
    EXPECT_EQ(store.getInt(key(n), 0), 1) << n << " is saved before the frame ends";
    EXPECT_EQ(items->item_Flame_Set, 4) << "taking an item keeps the selection";

    // A second tap does nothing: no sound and no second save.
    store.setInt(key(n), 7);
    tapItem(n);
    EXPECT_TRUE(played().empty()) << n;
    EXPECT_EQ(store.getInt(key(n), 0), 7) << n;
    store.deleteAll();
  }
}

TEST_F(PickUpTest, TheItemsWithAnExtraConditionWaitForItAndSayWhy) {
  // Item 6 depends on slot 4 being selected and ignores lock 17, while items 20 to 22 depend on
  // the lock and ignore the selection. The rows {6, 3, 1} and {20, 4, 0} each meet the other
  // kind's condition and must be refused.
  struct Case {
    int item;
    int selected;
    int t17open;
    bool taken;
  } cases[] = {
      {6, 0, 0, false},  {6, 3, 1, false},  {6, 4, 0, true},   {20, 4, 0, false}, {20, 0, 1, true},
      {21, 0, 0, false}, {21, 10, 1, true}, {22, 0, 0, false}, {22, 2, 1, true},
  };
  for (const Case& c : cases) {
    show();
    if (c.item == 6) *items->item(4) = 1;
    items->item_Flame_Set = c.selected;
    move->lockOpen[17] = c.t17open;
    played();
    tapItem(c.item);
    EXPECT_EQ(*items->item(c.item), c.taken ? 1 : 0) << c.item << " slot " << c.selected;
    // Out of reach, the item bar says why, with the refusal's rattle.
    EXPECT_EQ(played(), std::vector<std::string>{c.taken ? "ItemGet" : "refuse_Oto"}) << c.item;
    const SceneObject& say = object("Item_Say");
    EXPECT_EQ(say.activeSelf(), !c.taken) << c.item;
    if (!c.taken) {
      EXPECT_EQ(say.getComponent<TextElement>()->text,
                c.item == 6
                    ? "Too deep in the tin to reach by hand: something long could fish it out."
                    : "Stuck fast: the last door's panel holds it.")
          << c.item;
    }
    EXPECT_EQ(store.getInt(key(c.item), 0), c.taken ? 1 : 0) << c.item;
    EXPECT_EQ(items->item_Flame_Set, c.selected);
    store.deleteAll();
  }
}

TEST_F(PickUpTest, ItemSixWantsTheLadleHeldOutNotAnotherItemOfItsSlot) {
  // These three share slot 4, so the selected slot is the same each time and the item in it makes
  // the difference.
  for (int held : {4, 14, 24}) {
    show();
    *items->item(held) = 1;
    frame();
    call("PushItem4sentaku");
    tapItem(6);
    EXPECT_EQ(items->haveItem[6], held == 4 ? 1 : 0) << held;
    store.deleteAll();
  }
}

TEST_F(PickUpTest, TheRoomAndTheBarChangeAtTheNextFrame) {
  show();
  frame();
  tapItem(19);
  EXPECT_TRUE(shown("Item19_Ari")) << "the handler touches no object";
  EXPECT_EQ(sprite("Item9_Icon"), pictureId("item9", 0));
  frame();
  EXPECT_FALSE(shown("Item19_Ari"));
  EXPECT_FALSE(shown("Item19_Ari2"));
  EXPECT_TRUE(shown("Item20_Ari2"));
  EXPECT_EQ(sprite("Item9_Icon"), pictureId("item9", 2));
}

TEST_F(PickUpTest, APickUpReachesTheStoreInItsFramesOneCommitAndIdleFramesWriteNothing) {
  show();
  frame();
  // Counted after a first frame, so that whatever start-up writes is not taken for an idle write.
  const uint64_t before = store.stats().commits;
  frame();
  EXPECT_EQ(store.stats().commits, before) << "an idle frame";
  tapItem(12);
  frame();
  EXPECT_EQ(store.stats().commits, before + 1);
  frame();
  EXPECT_EQ(store.stats().commits, before + 1);
}

TEST_F(PickUpTest, AllPutsEveryItemBackInTheRoom) {
  show();
  for (int n = 1; n <= 30; ++n) *items->item(n) = 1;
  frame();
  EXPECT_FALSE(shown("Item22_Ari2"));
  call("All");
  frame();
  for (int n = 1; n <= 30; ++n) EXPECT_TRUE(shown("Item" + std::to_string(n) + "_Ari")) << n;
  EXPECT_TRUE(shown("Item22_Ari2"));
}

}  // namespace
}  // namespace tr::testing

/*
 * Checks the item bar by setting found items and use flags directly on the components, running a
 * frame and reading back the pictures, masks and selection frame. It also covers what start-up
 * restores from the store and what Save and All write. The order of calls matters: stored keys go
 * in before show(), fields are set after it, and frame() has to run before the bar reflects them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/title/saved_keys.h"
#include "inventory_fixture.h"

namespace tr::testing {
namespace {

class ItemBarTest : public ::testing::Test, public InventoryFixture {
 protected:
  // Gives the id of the sprite an icon shows now, in the form that pictureId() returns, so the two
  // can be compared directly.
  std::string slotPicture(int slot) { return sprite("Item" + std::to_string(slot) + "_Icon"); }
  static std::string picture(int slot, int index) {
    return pictureId("item" + std::to_string(slot), index);
  }
  // Masks are counted from 0 and slots from 1, so slot 10 uses Item_Kesi[9].
  bool masked(int slot) { return shown("Item_Kesi[" + std::to_string(slot - 1) + "]"); }
  void found(std::initializer_list<int> numbers) {
    for (int n : numbers) *items->item(n) = 1;
  }
};

TEST_F(ItemBarTest, ANewGameShowsEmptySlotsNoMasksEveryPickUpAndTheParkedFrame) {
  show();
  frame();
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(slotPicture(k), picture(k, 0)) << k;
    EXPECT_FALSE(masked(k)) << k;
  }
  for (int n = 1; n <= 30; ++n) EXPECT_TRUE(shown("Item" + std::to_string(n) + "_Ari")) << n;
  // Items 19, 20 and 22 have a second object in the room, which must be visible as long as the
  // item is not taken.
  for (const char* second : {"Item19_Ari2", "Item20_Ari2", "Item22_Ari2"}) {
    EXPECT_TRUE(shown(second)) << second;
  }
  EXPECT_EQ(object("Item_Flame").position(), (Vec3{300, -252, 0}));
}

TEST_F(ItemBarTest, EachSlotShowsItsHighestFoundItem) {
  // Item n belongs to slot (n - 1) % 10 + 1 and has picture (n - 1) / 10 + 1 there, so item 23 is
  // picture 3 of slot 3. The highest found item wins even when a lower one is missing. driba_In
  // turns picture 1 of slot 5 into picture 4, but item 15 still beats it and gives picture 2.
  struct Case {
    std::vector<int> found;
    int driba;
    int slot;
    int picture;
  } cases[] = {
      {{1}, 0, 1, 1},
      {{1, 11}, 0, 1, 2},
      {{11}, 0, 1, 2},
      {{1, 11, 21}, 0, 1, 3},
      {{21}, 0, 1, 3},
      // The first item alone with the third: the third wins.
      {{3, 23}, 0, 3, 3},
      {{5}, 0, 5, 1},
      {{5}, 1, 5, 4},
      {{5, 15}, 1, 5, 2},
      {{10, 20}, 0, 10, 2},
      {{29}, 0, 9, 3},
  };
  for (const Case& c : cases) {
    show();
    for (int n : c.found) *items->item(n) = 1;
    items->driba_In = c.driba;
    frame();
    EXPECT_EQ(slotPicture(c.slot), picture(c.slot, c.picture))
        << "slot " << c.slot << " driba " << c.driba;
  }
}

// Every column of the mask table, for each slot: what masks it and a near miss that does not.
TEST_F(ItemBarTest, TheMasksFollowTheTableForEachOfASlotsThreeItems) {
  using IM = ItemManager;
  using MM = MoveManager;
  // The flags are pointers to members, so a row can set flags of both ItemManager and MoveManager.
  // The flag that counts belongs to the item the slot shows: with items 1 and 11 found, slot 1
  // shows item 11, so cake_In masks it and tama_In, which masks item 1, does not. Item 18 works
  // the other way round: it is masked while kama3_In is 0, free once that is 1, and masked again
  // when MoveManager's Kama2_In is set too.
  struct Case {
    const char* what;
    std::vector<int> found;
    std::vector<int32_t IM::*> itemFlags;
    std::vector<int32_t MM::*> roomFlags;
    int slot;
    bool masked;
  } cases[] = {
      {"needle used", {1}, {&IM::tama_In}, {}, 1, true},
      {"needle unused", {1}, {&IM::cake_In}, {}, 1, false},
      {"third sweet placed, second missing", {1, 21}, {&IM::kasi3_In}, {}, 1, true},
      {"first sweet flag alone without third item", {1}, {&IM::kasi3_In}, {}, 1, false},
      {"cake on the table", {1, 11}, {&IM::cake_In}, {}, 1, true},
      {"cake shown, needle used", {1, 11}, {&IM::tama_In}, {}, 1, false},
      {"third sweet", {1, 11, 21}, {&IM::kasi3_In}, {}, 1, true},
      {"third sweet kept", {1, 11, 21}, {&IM::cake_In}, {}, 1, false},
      {"compass set", {2}, {&IM::rasinban_In}, {}, 2, true},
      {"compass with second sweet", {22}, {&IM::kasi2_In}, {}, 2, true},
      {"candles lit", {12}, {}, {&MM::t16open}, 2, true},
      {"candles not lit", {12}, {&IM::rasinban_In}, {}, 2, false},
      {"second sweet", {12, 22}, {&IM::kasi2_In}, {}, 2, true},
      {"key used", {3}, {&IM::key_In}, {}, 3, true},
      {"last key without skull, door open", {23}, {}, {&MM::door}, 3, true},
      {"skull in the cauldron", {13}, {&IM::kama2_In}, {}, 3, true},
      {"skull in the brew", {13}, {&IM::kama3_In}, {}, 3, true},
      {"skull on its stand", {13}, {&IM::dokuro_In}, {}, 3, true},
      {"skull in hand", {13}, {&IM::key_In}, {}, 3, false},
      {"last key, door open", {13, 23}, {}, {&MM::door}, 3, true},
      {"last key, door shut", {13, 23}, {&IM::dokuro_In}, {}, 3, false},
      {"first cauldron", {4}, {&IM::kama1_In}, {}, 4, true},
      {"brew made", {4}, {&IM::kama3_In}, {}, 4, true},
      {"item 14 never", {4, 14}, {&IM::kama1_In, &IM::kama3_In}, {}, 4, false},
      {"third screw", {5}, {&IM::nezi3_In}, {}, 5, true},
      {"item 15 never", {15}, {&IM::nezi3_In}, {}, 5, false},
      {"screwdriver made", {6}, {&IM::driba_In}, {}, 6, true},
      {"first emerald", {16}, {&IM::panel1_In}, {}, 6, true},
      {"first emerald, screwdriver made", {16}, {&IM::driba_In}, {}, 6, false},
      {"item 26 never", {16, 26}, {&IM::panel1_In}, {}, 6, false},
      {"cap", {7}, {&IM::tama2_In}, {}, 7, true},
      {"second emerald", {17}, {&IM::panel2_In}, {}, 7, true},
      {"item 27 never", {17, 27}, {&IM::panel2_In}, {}, 7, false},
      {"lamp lit", {8}, {}, {&MM::t9open}, 8, true},
      {"lamp not lit", {8}, {}, {}, 8, false},
      {"brew in the third cauldron", {18}, {}, {}, 8, true},
      {"brew in hand", {18}, {&IM::kama3_In}, {}, 8, false},
      {"brew on the pumpkin", {18}, {&IM::kama3_In}, {&MM::Kama2_In}, 8, true},
      {"item 28 never", {18, 28}, {}, {&MM::t9open}, 8, false},
      {"second key", {9}, {&IM::key2_In}, {}, 9, true},
      {"iron plate, second missing", {29}, {&IM::tetuita_In}, {}, 9, true},
      {"chair", {19}, {&IM::isu_In}, {}, 9, true},
      {"iron plate", {19, 29}, {&IM::tetuita_In}, {}, 9, true},
      {"iron plate kept", {19, 29}, {&IM::isu_In}, {}, 9, false},
      {"diamond", {10}, {&IM::tama3_In}, {}, 10, true},
      {"first sweet", {20}, {&IM::kasi1_In}, {}, 10, true},
      {"item 30 never", {20, 30}, {&IM::kasi1_In}, {}, 10, false},
  };
  for (const Case& c : cases) {
    // The store is emptied before show(), because start-up would otherwise restore keys left by
    // the row before.
    store.deleteAll();
    show();
    for (int n : c.found) *items->item(n) = 1;
    for (auto f : c.itemFlags) items->*f = 1;
    for (auto f : c.roomFlags) move->*f = 1;
    frame();
    EXPECT_EQ(masked(c.slot), c.masked) << c.what;
    for (int k = 1; k <= 10; ++k) {
      // The other nine slots are checked only for rows with a single found item and no item flag.
      // Room flags may be set, so the row with t16open also shows that lighting the candles masks
      // slot 2 alone.
      if (k != c.slot && c.found.size() == 1 && c.itemFlags.empty()) {
        EXPECT_FALSE(masked(k)) << c.what << ": slot " << k;
      }
    }
  }
}

TEST_F(ItemBarTest, TheFrameFollowsTheSelectionAndStaysForAValueOutsideTheBar) {
  show();
  // The index is the selection: entry 0 is the parked position, 1 to 5 are the upper row at y
  // -264, and 6 to 10 the lower row at y -339 with the same x values.
  const Vec3 expected[] = {{300, -252, 0}, {-143, -264, 0}, {-72, -264, 0},  {0, -264, 0},
                           {72, -264, 0},  {143, -264, 0},  {-143, -339, 0}, {-72, -339, 0},
                           {0, -339, 0},   {72, -339, 0},   {143, -339, 0}};
  for (int k = 0; k <= 10; ++k) {
    items->item_Flame_Set = k;
    frame();
    EXPECT_EQ(object("Item_Flame").position(), expected[k]) << k;
  }
  // This relies on the loop above having ended with slot 10: a value outside 0 to 10 leaves the
  // frame where it was.
  for (int outside : {11, -1}) {
    items->item_Flame_Set = outside;
    frame();
    EXPECT_EQ(object("Item_Flame").position(), expected[10]) << outside;
  }
}

TEST_F(ItemBarTest, StartUpRestoresOnlyOnesAndClearsTheSelection) {
  // Only a stored value of exactly 1 counts as set, so the 2 and the -1 below must come back as 0.
  // KEY_KAMA is the key of kama3_In, while KEY_KAMA1 must not reach kama1_In.
  store.setInt("KEY_HAVEITEM5", 1);
  store.setInt("KEY_KEY", 1);
  store.setInt("KEY_KAMA", 1);
  store.setInt("KEY_HAVEITEM7", 2);
  store.setInt("KEY_CAKE", -1);
  store.setInt("KEY_KAMA1", 1);
  show();
  EXPECT_EQ(items->haveItem5, 1);
  EXPECT_EQ(items->key_In, 1);
  EXPECT_EQ(items->kama3_In, 1);
  EXPECT_EQ(items->haveItem7, 0);
  EXPECT_EQ(items->cake_In, 0);
  EXPECT_EQ(items->kama1_In, 0) << "KEY_KAMA1 is MoveManager's";
  // The selection has no part in the saved state; a new screen starts with nothing selected.
  EXPECT_EQ(items->item_Flame_Set, 0);
  EXPECT_EQ(items->conect.get(), &object("MoveManager"));
  EXPECT_EQ(items->conect2.get(), &object("ButtonPassManager"));
  EXPECT_FALSE(items->conect3);
}

TEST_F(ItemBarTest, SaveWritesAllSixtyEightKeysAndAllClearsThemButNotTheCauldronsOrSelection) {
  show();
  items->haveItem30 = 1;
  items->kasi3_In = 1;
  // These four fields are set to show that Save writes them under none of the manager's keys and
  // that All leaves them alone.
  items->kama1_In = 1;
  items->kama2_In = 1;
  items->NoBack_In = 1;
  items->item_Flame_Set = 4;
  call("Save");
  for (const auto& saved : itemManagerKeys()) {
    const int expected = (saved.key == "KEY_HAVEITEM30" || saved.key == "KEY_KASI3") ? 1 : 0;
    // The default of -1 tells a key that was written as 0 from one that was not written at all.
    EXPECT_EQ(store.getInt(saved.key, -1), expected) << saved.key;
  }
  call("All");
  EXPECT_EQ(items->haveItem30, 0);
  EXPECT_EQ(items->kasi3_In, 0);
  // All resets the store as well as the fields, and it does so by writing 0, not by removing the
  // key.
  EXPECT_EQ(store.getInt("KEY_HAVEITEM30", -1), 0);
  EXPECT_EQ(store.getInt("KEY_KASI3", -1), 0);
  EXPECT_EQ(items->kama1_In, 1);
  EXPECT_EQ(items->kama2_In, 1);
  EXPECT_EQ(items->NoBack_In, 1);
  EXPECT_EQ(items->item_Flame_Set, 4);
}

}  // namespace
}  // namespace tr::testing

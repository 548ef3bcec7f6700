/*
 * Checks the item bar by writing found items and use flags straight into ItemManager and
 * MoveManager, running a frame, and reading back the sprites, masks and frame position in the
 * scene. The bar is read after frame(), so the drawing tests keep to one order: show, set, frame,
 * compare. Two of them work from hand-written tables, while another runs through every combination
 * of a slot's items and flags and holds the scene against itemShown and usedUp. The last two tests
 * turn to the store: what start-up restores, what Save writes and what All resets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/title/saved_keys.h"
#include "inventory_fixture.h"

namespace tr::testing {
namespace {

// Slots are numbered 1 to 10 and items 1 to 30. Slot k holds items k, k + 10 and k + 20, so slot 3
// holds 3, 13 and 23. The helpers take slot numbers, while the found flags are reached by item
// number.
class ItemBarTest : public ::testing::Test, public InventoryFixture {
 protected:
  std::string slotPicture(int slot) { return sprite("Item" + std::to_string(slot) + "_Icon"); }
  // Index 0 is the empty slot, and 1 to 3 stand for items slot, slot + 10 and slot + 20, so
  // picture(3, 2) is item 13. Index 4 is the changed look that the screwdriver has in slot 5 and
  // the half-poured flask in slot 8.
  static std::string picture(int slot, int index) {
    return pictureId("item" + std::to_string(slot), index);
  }
  // Slots count from 1 but the Item_Kesi entries from 0, so slot 10 reads Item_Kesi[9].
  bool masked(int slot) { return shown("Item_Kesi[" + std::to_string(slot - 1) + "]"); }
  // The backing of slot `slot`'s other item `j` (0 or 1); its picture is "<it>_Picture".
  static std::string otherOf(int slot, int j) {
    // Each slot owns two neighbouring entries: slot 1 has 0 and 1, slot 5 has 8 and 9, slot 10 has
    // 18 and 19.
    return "Item_Others[" + std::to_string(2 * (slot - 1) + j) + "]";
  }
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
  // Items 19, 20 and 22 have a second room object, which has to be shown as long as the item lies
  // in the room.
  for (const char* second : {"Item19_Ari2", "Item20_Ari2", "Item22_Ari2"}) {
    EXPECT_TRUE(shown(second)) << second;
  }
  // With nothing selected the frame rests at the position that the selection test below expects
  // for item_Flame_Set 0.
  EXPECT_EQ(object("Item_Flame").position(), (Vec3{300, -252, 0}));
}

// In front: the item still needed (the highest-numbered of them), else the highest-numbered
// item in the hand, else the last found, ticked off. The others in the hand wait small at
// the slot's corner, in number order.
TEST_F(ItemBarTest, EachSlotShowsItsMostNeededItemInFrontAndTheOthersSmall) {
  using IM = ItemManager;
  // One state of one slot and what the bar must draw for it. Both `picture` and `others` hold
  // picture indices, not item numbers: for slot 9, picture 3 with others {1, 2} means item 29 in
  // front and items 9 and 19 at the corner.
  struct Case {
    const char* what;
    std::vector<int> found;
    // Pointers to members let the table name a flag before any manager exists; each case applies
    // them to the current `items`.
    std::vector<IntField<IM>> flags;
    int slot;
    int picture;
    std::vector<int> others;  // their slot pictures, in order
  } cases[] = {
      {"needle alone", {1}, {}, 1, 1, {}},
      {"cake over needle, both needed", {1, 11}, {}, 1, 2, {1}},
      {"cake alone", {11}, {}, 1, 2, {}},
      {"all three needed: the third", {1, 11, 21}, {}, 1, 3, {1, 2}},
      {"the needle used drops out", {1, 11, 21}, {&IM::tama_In}, 1, 3, {2}},
      {"lollipop placed: the needle comes back to the front", {1, 21}, {&IM::kasi3_In}, 1, 1, {}},
      {"key and last key", {3, 23}, {}, 3, 3, {1}},
      {"the skull on its stand waits at the corner", {3, 13}, {&IM::dokuro_In}, 3, 1, {2}},
      {"the skull on its stand, alone, ticked", {13}, {&IM::dokuro_In}, 3, 2, {}},
      {"blade", {5}, {}, 5, 1, {}},
      {"screwdriver", {5}, {&IM::driba_In}, 5, 4, {}},
      {"the portrait never hides the blade", {5, 15}, {}, 5, 1, {2}},
      {"nor the screwdriver", {5, 15}, {&IM::driba_In}, 5, 4, {2}},
      {"the screwdriver done with: the portrait",
       {5, 15},
       {&IM::nezi_In, &IM::nezi2_In, &IM::nezi3_In},
       5,
       2,
       {}},
      {"the shelf's screw out first: the screwdriver stays in front",
       {5, 15},
       {&IM::driba_In, &IM::nezi3_In},
       5,
       4,
       {2}},
      {"the letter never hides the ladle", {4, 14}, {}, 4, 1, {2}},
      {"the ladle in the cauldron: the letter", {4, 14}, {&IM::kama1_In}, 4, 2, {}},
      {"the chair and the second key", {9, 19}, {}, 9, 2, {1}},
      {"the plate, the chair and the key", {9, 19, 29}, {}, 9, 3, {1, 2}},
      {"the hourglass never hides the diamond", {10, 30}, {}, 10, 1, {3}},
      {"the diamond used: the hourglass, unticked", {10, 30}, {&IM::tama3_In}, 10, 3, {}},
      {"everything used: the last found stays",
       {9, 19, 29},
       {&IM::key2_In, &IM::isu_In, &IM::tetuita_In},
       9,
       3,
       {}},
  };
  for (const Case& c : cases) {
    // show() restores flags from the store, so it is emptied first and each case starts as a new
    // game.
    store.deleteAll();
    show();
    // Writing the fields directly passes by the conditions of the pick-up and use handlers, so a
    // case can set up a state without playing towards it.
    for (int n : c.found) *items->item(n) = 1;
    for (auto f : c.flags) items->*f = 1;
    frame();
    EXPECT_EQ(slotPicture(c.slot), picture(c.slot, c.picture)) << c.what;
    // Both corner places are checked, the unused ones for being hidden. With items 3 and 13 found
    // and the skull on its stand, others is {2}: Item_Others[4] must show picture 2 of slot 3, and
    // Item_Others[5] must be off.
    for (size_t j = 0; j < 2; ++j) {
      const std::string other = otherOf(c.slot, static_cast<int>(j));
      EXPECT_EQ(shown(other), j < c.others.size()) << c.what << ": " << other;
      if (j < c.others.size()) {
        EXPECT_EQ(sprite(other + "_Picture"), picture(c.slot, c.others[j])) << c.what;
      }
    }
  }
}

// The promise of the bar: whatever is found and whatever is used, no item that is found and
// not used up (so none still needed) is out of sight. Every combination of a slot's found items and
// of the flags that use them up.
TEST_F(ItemBarTest, NoFoundItemStillNeededIsEverOutOfSight) {
  using IM = ItemManager;
  using MM = MoveManager;
  // A slot with the flags to combine for it. The flags are in two lists because fields of
  // ItemManager and MoveManager have different pointer types; a combination numbers the item flags
  // first and the room flags after them.
  struct Slot {
    int slot;
    std::vector<IntField<IM>> itemFlags;
    std::vector<IntField<MM>> roomFlags;
  } slots[] = {
      {1, {&IM::tama_In, &IM::cake_In, &IM::kasi3_In}, {}},
      {2, {&IM::rasinban_In, &IM::kasi2_In}, {lockFlag(16)}},
      {3, {&IM::key_In, &IM::kama2_In, &IM::kama3_In, &IM::dokuro_In}, {&MM::door}},
      {4, {&IM::kama1_In, &IM::kama3_In}, {}},
      {5, {&IM::nezi_In, &IM::nezi2_In, &IM::nezi3_In, &IM::driba_In}, {}},
      {6, {&IM::driba_In, &IM::panel1_In}, {}},
      {7, {&IM::tama2_In, &IM::panel2_In}, {}},
      {8, {&IM::kama3_In}, {lockFlag(9), &MM::Kama1_In, &MM::Kama2_In}},
      {9, {&IM::key2_In, &IM::isu_In, &IM::tetuita_In}, {}},
      {10, {&IM::tama3_In, &IM::kasi1_In}, {}},
  };
  // The scene is shown once for all combinations. Each step overwrites the three items and the
  // listed flags of its own slot, but nothing here resets the flags of earlier slots, whose last
  // combination wrote 1 to all of them.
  show();
  int checked = 0;
  for (const Slot& s : slots) {
    const size_t flags = s.itemFlags.size() + s.roomFlags.size();
    for (unsigned found = 0; found < 8; ++found) {
      // The bits of `found` choose the items and the bits of `set` the flags. In slot 3, found = 5
      // has bits 0 and 2 set, so items 3 and 23 are found; its five flags give 32 values of `set`,
      // which makes 8 * 32 = 256 states.
      for (unsigned set = 0; set < (1u << flags); ++set) {
        for (int i = 0; i < 3; ++i) *items->item(s.slot + 10 * i) = (found >> i) & 1;
        for (size_t f = 0; f < flags; ++f) {
          const int32_t value = (set >> f) & 1;
          // Bits past the item flags belong to the room flags. For slot 8, bit 0 is kama3_In, and
          // bit 1 becomes roomFlags[0], which is lockFlag(9).
          if (f < s.itemFlags.size()) {
            items->*s.itemFlags[f] = value;
          } else {
            move->*s.roomFlags[f - s.itemFlags.size()] = value;
          }
        }
        frame();
        for (int i = 0; i < 3; ++i) {
          const int n = s.slot + 10 * i;
          // Every item in the hand, needed or not, and the skull lying on its stand.
          const bool onItsStand = n == 13 && items->dokuro_In == 1;
          // Items not found, or used up, may be hidden and are passed over. Item 13 is still held
          // to the rule while dokuro_In is 1, whatever usedUp says, because a tap on the stand
          // takes the skull back.
          if (*items->item(n) != 1 || (items->usedUp(n) && !onItsStand)) continue;
          ++checked;
          // itemShown is the manager's own answer; the check on `drawn` below compares it with the
          // scene. Testing both catches a manager and a bar that disagree.
          EXPECT_TRUE(items->itemShown(n))
              << "item " << n << " found " << found << " flags " << set;
          // And the bar draws it where it says.
          // The screwdriver in place of its blade, the half-poured flask in place of the full.
          const bool halfBrew = n == 18 && move->Kama1_In + move->Kama2_In == 1;
          const bool redrawn = (n == 5 && items->driba_In == 1) || halfBrew;
          const std::string big = picture(s.slot, redrawn ? 4 : i + 1);
          // The item may stand in front or at either corner. A corner counts only while its object
          // is shown, since a matching sprite on a hidden object would not be in sight.
          bool drawn = slotPicture(s.slot) == big;
          for (int j = 0; j < 2; ++j) {
            const std::string other = otherOf(s.slot, j);
            drawn = drawn || (shown(other) && sprite(other + "_Picture") == big);
          }
          EXPECT_TRUE(drawn) << "item " << n << " found " << found << " flags " << set;
        }
      }
    }
  }
  // Guards against a test that passes because the skip above left nearly nothing to check, for
  // instance if usedUp returned true too often.
  EXPECT_GT(checked, 300);
}

// The mask ticks off the item in front: for each slot and item, what masks it and a near
// miss that does not.
TEST_F(ItemBarTest, TheMasksFollowTheTableForEachOfASlotsThreeItems) {
  using IM = ItemManager;
  using MM = MoveManager;
  // The mask depends on which item is in front as well as on the flags, so `found` matters as much
  // as they do. With items 1 and 11 found, cake_In alone gives no mask, because the unused needle
  // is in front. Adding tama_In leaves both used, the last found stays in front, and the slot is
  // masked.
  struct Case {
    const char* what;
    std::vector<int> found;
    std::vector<IntField<IM>> itemFlags;
    std::vector<IntField<MM>> roomFlags;
    int slot;
    bool masked;
  } cases[] = {
      {"needle used", {1}, {&IM::tama_In}, {}, 1, true},
      {"needle unused", {1}, {&IM::cake_In}, {}, 1, false},
      {"third sweet placed, the needle in front", {1, 21}, {&IM::kasi3_In}, {}, 1, false},
      {"first sweet flag alone without third item", {1}, {&IM::kasi3_In}, {}, 1, false},
      {"cake on the table, the needle in front", {1, 11}, {&IM::cake_In}, {}, 1, false},
      {"cake on the table, needle used", {1, 11}, {&IM::cake_In, &IM::tama_In}, {}, 1, true},
      {"cake shown, needle used", {1, 11}, {&IM::tama_In}, {}, 1, false},
      {"third sweet placed, the cake in front", {1, 11, 21}, {&IM::kasi3_In}, {}, 1, false},
      {"third sweet kept", {1, 11, 21}, {&IM::cake_In}, {}, 1, false},
      {"compass set", {2}, {&IM::rasinban_In}, {}, 2, true},
      {"compass with second sweet", {22}, {&IM::kasi2_In}, {}, 2, true},
      {"candles lit", {12}, {}, {lockFlag(16)}, 2, true},
      {"candles not lit", {12}, {&IM::rasinban_In}, {}, 2, false},
      {"second sweet placed, the matches in front", {12, 22}, {&IM::kasi2_In}, {}, 2, false},
      {"key used", {3}, {&IM::key_In}, {}, 3, true},
      {"last key without skull, door open", {23}, {}, {&MM::door}, 3, true},
      {"skull in the cauldron", {13}, {&IM::kama2_In}, {}, 3, true},
      {"skull in the brew", {13}, {&IM::kama3_In}, {}, 3, true},
      {"skull on its stand", {13}, {&IM::dokuro_In}, {}, 3, true},
      {"skull in hand", {13}, {&IM::key_In}, {}, 3, false},
      {"door open, the skull in front", {13, 23}, {}, {&MM::door}, 3, false},
      {"door open, skull on its stand", {13, 23}, {&IM::dokuro_In}, {&MM::door}, 3, true},
      {"last key, door shut", {13, 23}, {&IM::dokuro_In}, {}, 3, false},
      {"first cauldron", {4}, {&IM::kama1_In}, {}, 4, true},
      {"brew made", {4}, {&IM::kama3_In}, {}, 4, true},
      {"item 14 never", {4, 14}, {&IM::kama1_In, &IM::kama3_In}, {}, 4, false},
      {"every screw out", {5}, {&IM::nezi_In, &IM::nezi2_In, &IM::nezi3_In}, {}, 5, true},
      {"the shelf's screw out, the boxes' still in", {5}, {&IM::nezi3_In}, {}, 5, false},
      {"two screws out", {5}, {&IM::nezi_In, &IM::nezi3_In}, {}, 5, false},
      {"item 15 never", {15}, {&IM::nezi3_In}, {}, 5, false},
      {"screwdriver made", {6}, {&IM::driba_In}, {}, 6, true},
      {"first emerald", {16}, {&IM::panel1_In}, {}, 6, true},
      {"first emerald, screwdriver made", {16}, {&IM::driba_In}, {}, 6, false},
      {"item 26 never", {16, 26}, {&IM::panel1_In}, {}, 6, false},
      {"cap", {7}, {&IM::tama2_In}, {}, 7, true},
      {"second emerald", {17}, {&IM::panel2_In}, {}, 7, true},
      {"item 27 never", {17, 27}, {&IM::panel2_In}, {}, 7, false},
      {"lamp lit", {8}, {}, {lockFlag(9)}, 8, true},
      {"lamp not lit", {8}, {}, {}, 8, false},
      {"brew out of the third cauldron, the pumpkins still take it", {18}, {}, {}, 8, false},
      {"brew in hand", {18}, {&IM::kama3_In}, {}, 8, false},
      {"brew on the pumpkin", {18}, {&IM::kama3_In}, {&MM::Kama2_In}, 8, true},
      {"item 28 never", {18, 28}, {}, {lockFlag(9)}, 8, false},
      {"second key", {9}, {&IM::key2_In}, {}, 9, true},
      {"iron plate, second missing", {29}, {&IM::tetuita_In}, {}, 9, true},
      {"chair", {19}, {&IM::isu_In}, {}, 9, true},
      {"iron plate set, the chair in front", {19, 29}, {&IM::tetuita_In}, {}, 9, false},
      {"iron plate kept", {19, 29}, {&IM::isu_In}, {}, 9, false},
      {"diamond", {10}, {&IM::tama3_In}, {}, 10, true},
      {"first sweet", {20}, {&IM::kasi1_In}, {}, 10, true},
      {"item 30 never", {20, 30}, {&IM::kasi1_In}, {}, 10, false},
  };
  for (const Case& c : cases) {
    store.deleteAll();
    show();
    for (int n : c.found) *items->item(n) = 1;
    for (auto f : c.itemFlags) items->*f = 1;
    for (auto f : c.roomFlags) move->*f = 1;
    frame();
    EXPECT_EQ(masked(c.slot), c.masked) << c.what;
    for (int k = 1; k <= 10; ++k) {
      // Limited to cases with one found item and no item flag, such as "lamp lit". The nine other
      // slots are then empty, so a mask on one of them would mean that a room flag reached the
      // wrong slot.
      if (k != c.slot && c.found.size() == 1 && c.itemFlags.empty()) {
        EXPECT_FALSE(masked(k)) << c.what << ": slot " << k;
      }
    }
  }
}

TEST_F(ItemBarTest, TheFrameFollowsTheSelectionAndStaysForAValueOutsideTheBar) {
  show();
  // Indexed by item_Flame_Set: entry 0 is the parked position, 1 to 5 are the row at y -264 and 6
  // to 10 the row at y -339, each from x -143 to 143.
  const Vec3 expected[] = {{300, -252, 0}, {-143, -264, 0}, {-72, -264, 0},  {0, -264, 0},
                           {72, -264, 0},  {143, -264, 0},  {-143, -339, 0}, {-72, -339, 0},
                           {0, -339, 0},   {72, -339, 0},   {143, -339, 0}};
  for (int k = 0; k <= 10; ++k) {
    items->item_Flame_Set = k;
    frame();
    EXPECT_EQ(object("Item_Flame").position(), expected[k]) << k;
  }
  // Depends on the loop above having ended with slot 10 selected. Neither 11 nor -1 may move the
  // frame from there, nor park it.
  for (int outside : {11, -1}) {
    items->item_Flame_Set = outside;
    frame();
    EXPECT_EQ(object("Item_Flame").position(), expected[10]) << outside;
  }
}

TEST_F(ItemBarTest, StartUpRestoresOnlyOnesAndClearsTheSelection) {
  store.setInt("KEY_HAVEITEM5", 1);
  store.setInt("KEY_KEY", 1);
  // The key names do not match the fields one to one: KEY_KAMA restores kama3_In, while KEY_KAMA1,
  // set below, must leave kama1_In at 0.
  store.setInt("KEY_KAMA", 1);
  // Values other than 1 count as not set, so this 2 and the -1 below must both come back as 0.
  store.setInt("KEY_HAVEITEM7", 2);
  store.setInt("KEY_CAKE", -1);
  store.setInt("KEY_KAMA1", 1);
  show();
  EXPECT_EQ(items->haveItem[5], 1);
  EXPECT_EQ(items->key_In, 1);
  EXPECT_EQ(items->kama3_In, 1);
  EXPECT_EQ(items->haveItem[7], 0);
  EXPECT_EQ(items->cake_In, 0);
  EXPECT_EQ(items->kama1_In, 0) << "KEY_KAMA1 is MoveManager's";
  EXPECT_EQ(items->item_Flame_Set, 0);
  // Start-up also links the manager to the scene objects of two others, which have to be the very
  // objects in this scene, while sikakeLink stays empty.
  EXPECT_EQ(items->roomsLink.get(), &object("MoveManager"));
  EXPECT_EQ(items->puzzlesLink.get(), &object("ButtonPassManager"));
  EXPECT_FALSE(items->sikakeLink);
}

TEST_F(ItemBarTest, SaveWritesAllSixtyEightKeysAndAllClearsThemButNotTheCauldronsOrSelection) {
  show();
  // The first two fields have keys that Save must write as 1. The four after them must not turn up
  // as a 1 under any key, and All must leave them alone.
  items->haveItem[30] = 1;
  items->kasi3_In = 1;
  items->kama1_In = 1;
  items->kama2_In = 1;
  items->NoBack_In = 1;
  items->item_Flame_Set = 4;
  call("Save");
  for (const auto& saved : itemManagerKeys()) {
    const int expected = (saved.key == "KEY_HAVEITEM30" || saved.key == "KEY_KASI3") ? 1 : 0;
    // The default of -1 tells a key that was never written from one saved as 0, so fields that are
    // still 0 have to be written too.
    EXPECT_EQ(store.getInt(saved.key, -1), expected) << saved.key;
  }
  call("All");
  EXPECT_EQ(items->haveItem[30], 0);
  EXPECT_EQ(items->kasi3_In, 0);
  // Reading 0 rather than the default -1 shows that All stores the zeros itself, without a further
  // call to Save.
  EXPECT_EQ(store.getInt("KEY_HAVEITEM30", -1), 0);
  EXPECT_EQ(store.getInt("KEY_KASI3", -1), 0);
  EXPECT_EQ(items->kama1_In, 1);
  EXPECT_EQ(items->kama2_In, 1);
  EXPECT_EQ(items->NoBack_In, 1);
  EXPECT_EQ(items->item_Flame_Set, 4);
}

}  // namespace
}  // namespace tr::testing

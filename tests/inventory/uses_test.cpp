/*
 * Exercises the handlers that use an item on something in the room. A table pairs each handler
 * with its flag, key, item and sound, and the first two tests run every row against right, wrong
 * and missing items. A use that works sets and saves its flag, plays its clip and clears the
 * selection, while a refusal keeps the selection. The remaining tests cover what the table can't:
 * lines spoken on refusal, the two emerald settings, taking back the skull, and items handed over
 * after a delay or on resuming a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory_fixture.h"

namespace tr::testing {
namespace {

class UsesTest : public ::testing::Test, public InventoryFixture {
 protected:
  // Finds every item and lets the bar show them, so that any slot can be selected.
  void showWithEverything() {
    show();
    for (int n = 1; n <= 30; ++n) *items->item(n) = 1;
    // The screw handlers refuse without the screwdriver, so it counts as made. This also takes the
    // handle, item 6, out of the hand.
    items->driba_In = 1;
    frame();
  }
};

// One handler and everything a successful call must change. `slot` is the bar slot of `item`, so
// item 29 goes with slot 9. It is kept apart because one test selects the slot while the item
// itself is missing.
struct Use {
  const char* handler;
  IntField<ItemManager> flag;
  const char* key;
  int slot;
  int item;  // its own item, held out
  const char* clip;
};
// The three screws share item 5, which therefore has to stay usable after one of them is out.
constexpr Use kUses[] = {
    {"AHari_ari", &ItemManager::tama_In, "KEY_TAMA", 1, 1, "push1"},
    {"ACake_ari", &ItemManager::cake_In, "KEY_CAKE", 1, 11, "ItemGet"},
    {"AKasi3_ari", &ItemManager::kasi3_In, "KEY_KASI3", 1, 21, "push1"},
    {"ARasinban_ari", &ItemManager::rasinban_In, "KEY_RASINBAN", 2, 2, "ItemGet"},
    {"AKasi2_ari", &ItemManager::kasi2_In, "KEY_KASI2", 2, 22, "push1"},
    {"AKey_ari", &ItemManager::key_In, "KEY_KEY", 3, 3, "open"},
    {"ADokuro_ari", &ItemManager::dokuro_In, "KEY_DOKURO", 3, 13, "tetu_Oto"},
    {"ANezi_ari", &ItemManager::nezi_In, "KEY_NEZI", 5, 5, "push1"},
    {"ANezi2_ari", &ItemManager::nezi2_In, "KEY_NEZI2", 5, 5, "push1"},
    {"ANezi3_ari", &ItemManager::nezi3_In, "KEY_NEZI3", 5, 5, "push1"},
    {"AEmeraru1_ari", &ItemManager::panel1_In, "KEY_PANEL1", 6, 16, "push1"},
    {"AEmeraru2_ari", &ItemManager::panel2_In, "KEY_PANEL2", 7, 17, "push1"},
    {"ACap_ari", &ItemManager::tama2_In, "KEY_TAMA2", 7, 7, "push1"},
    {"AKey2_ari", &ItemManager::key2_In, "KEY_KEY2", 9, 9, "unlock"},
    {"AIsu_ari", &ItemManager::isu_In, "KEY_ISU", 9, 19, "push1"},
    {"ATetuita_ari", &ItemManager::tetuita_In, "KEY_TETUITA", 9, 29, "push1"},
    {"ADaiya_ari", &ItemManager::tama3_In, "KEY_TAMA3", 10, 10, "push1"},
    {"AKasi1_ari", &ItemManager::kasi1_In, "KEY_KASI1", 10, 20, "push1"},
};

TEST_F(UsesTest, EveryUseWorksWithItsOwnItemOnceAndWithNoOtherItem) {
  for (const Use& use : kUses) {
    // Every slot, each with each of its items in front: only the use's own item works.
    for (int held = 0; held <= 30; ++held) {
      // A use that works is saved, so each pairing of handler and item needs an empty store and a
      // new scene.
      store.deleteAll();
      showWithEverything();
      // The emeralds share a handler: keep the other emerald's way closed.
      if (use.flag == &ItemManager::panel2_In) items->panel1_In = 1;
      if (use.flag == &ItemManager::panel1_In) items->panel2_In = 1;
      // The handle, made into the screwdriver, is no longer in the hand.
      if (held != 0 && !items->itemShown(held)) continue;
      if (held != 0) holdOut(held);
      // This is the slot number, not the item's: with item 13 held out it is 3.
      const int selected = items->item_Flame_Set;
      played();
      call(use.handler);
      const bool right = held == use.item;
      EXPECT_EQ(items->*use.flag, right ? 1 : 0) << use.handler << " with item " << held;
      // Another item held out is refused with the rattle; empty-handed, nothing is heard.
      const std::vector<std::string> refusal =
          selected == 0 ? std::vector<std::string>{} : std::vector<std::string>{"refuse_Oto"};
      if (!right) {
        EXPECT_EQ(played(), refusal) << use.handler << " with item " << held;
        EXPECT_EQ(items->item_Flame_Set, selected);
        continue;
      }
      EXPECT_EQ(store.getInt(use.key, 0), 1) << use.handler;
      EXPECT_EQ(played(), std::vector<std::string>{use.clip}) << use.handler;
      EXPECT_EQ(items->item_Flame_Set, 0) << use.handler;
      // No frame runs between the call and this check, so the handler itself has to park the
      // frame, unlike a pick-up, which leaves the scene to the next frame.
      EXPECT_EQ(object("Item_Flame").position(), (Vec3{300, -252, 0})) << use.handler;
      if (use.flag == &ItemManager::dokuro_In) continue;  // a second tap takes the skull back
      // The use that worked cleared the selection. Without putting it back, the second call would
      // test an empty hand instead of the same item.
      items->item_Flame_Set = selected;
      call(use.handler);
      // The unlocked garden door is a doorway: held out to it, the key is not refused.
      const std::vector<std::string> twice = use.flag == &ItemManager::key2_In
                                                 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"refuse_Oto"};
      EXPECT_EQ(played(), twice) << use.handler << " twice";
      EXPECT_EQ(items->item_Flame_Set, selected) << use.handler << " twice";
    }
  }
}

TEST_F(UsesTest, AUseWaitsForItsOwnItemWhateverElseItsSlotHolds) {
  for (const Use& use : kUses) {
    show();
    // Finds every item except the one the use needs, so its slot still has other items to show.
    // For the screws, item 5 is missing although driba_In is 1, and that must not be enough.
    for (int n = 1; n <= 30; ++n) *items->item(n) = n == use.item ? 0 : 1;
    items->driba_In = 1;
    if (use.flag == &ItemManager::panel2_In) items->panel1_In = 1;
    frame();
    // Selects the slot directly, since the item that would normally be held out is not there.
    items->item_Flame_Set = use.slot;
    call(use.handler);
    EXPECT_EQ(items->*use.flag, 0) << use.handler;
    store.deleteAll();
  }
}

TEST_F(UsesTest, TheScrewsNeedTheScrewdriver) {
  for (const char* screw : {"ANezi_ari", "ANezi2_ari", "ANezi3_ari"}) {
    showWithEverything();
    // Item 5 is still found and selected, but with driba_In at 0 it is the bare blade.
    items->driba_In = 0;
    items->item_Flame_Set = 5;
    call(screw);
    EXPECT_EQ(items->nezi_In + items->nezi2_In + items->nezi3_In, 0) << screw;
  }
}

// A part tried on a screw before it is combined says what it lacks, with a sound; any other
// item held out to it says it is of no use there; with nothing held out nothing is said.
TEST_F(UsesTest, APartTriedOnAScrewSaysWhatItLacks) {
  // `slot` 0 means that nothing is held out; the needle is then found but not selected, and no
  // answer is expected.
  struct Case {
    const char* what;
    std::vector<int> found;
    int slot;
    const char* line;  // nullptr: no answer
  } cases[] = {
      {"the blade", {5}, 5, "It needs a handle."},
      {"the blade, with the portrait beside it", {5, 15}, 5, "It needs a handle."},
      {"the handle", {6}, 6, "It needs a blade."},
      {"the portrait alone", {15}, 5, "That is of no use here."},
      {"the needle", {1}, 1, "That is of no use here."},
      {"nothing", {1}, 0, nullptr},
  };
  for (const Case& c : cases) {
    for (const char* screw : {"ANezi_ari", "ANezi2_ari", "ANezi3_ari"}) {
      store.deleteAll();
      show();
      for (int n : c.found) *items->item(n) = 1;
      frame();
      items->item_Flame_Set = c.slot;
      played();
      call(screw);
      // The line and its sound are checked straight after the call, so the refusal has to show
      // them without waiting for a frame.
      const auto& say = object("Item_Say");
      EXPECT_EQ(say.activeSelf(), c.line != nullptr) << c.what << " " << screw;
      if (c.line != nullptr) {
        EXPECT_EQ(say.getComponent<TextElement>()->text, c.line) << c.what;
        EXPECT_EQ(played(), std::vector<std::string>{"refuse_Oto"}) << c.what;
      } else {
        EXPECT_TRUE(played().empty()) << c.what;
      }
      EXPECT_EQ(items->item_Flame_Set, c.slot) << "a refusal keeps the selection";
      EXPECT_EQ(items->nezi_In + items->nezi2_In + items->nezi3_In, 0);
    }
  }
  // The line stays for its time, counted from the last refusal, then goes.
  show();
  items->haveItem[5] = 1;
  frame();
  items->item_Flame_Set = 5;
  call("ANezi_ari");
  // The second refusal comes at 2.0 s, and the checks fall at 3.0 s and 4.6 s. The line must
  // therefore last more than 1.0 s after the second refusal and be gone 2.6 s after it. A time
  // counted from the first refusal would have run out by the check at 3.0 s.
  wait(2.0);
  call("ANezi2_ari");
  wait(1.0);
  EXPECT_TRUE(shown("Item_Say")) << "the second refusal's time is not up";
  wait(1.6);
  EXPECT_FALSE(shown("Item_Say"));
  // Made, the screwdriver works and nothing is said.
  items->driba_In = 1;
  call("ANezi_ari");
  EXPECT_EQ(items->nezi_In, 1);
  EXPECT_FALSE(shown("Item_Say"));
}

TEST_F(UsesTest, TheSecondEmeraldFitsBeforeTheFirst) {
  showWithEverything();
  // Slot 7 holds the cap as well as the second emerald, and both are found here, so the handler
  // has to go by the item in front and not by the slot alone.
  items->item_Flame_Set = 7;
  call("AEmeraru2_ari");
  EXPECT_EQ(items->panel2_In, 1);
  EXPECT_EQ(items->panel1_In, 0);
  EXPECT_EQ(items->tama2_In, 0) << "the cap's use is another handler";
}

// Each setting of the plaque takes its own emerald where it is tapped, and of the other's says
// which setting it fits.
TEST_F(UsesTest, EachSettingTakesItsOwnEmeraldWhereItIsTapped) {
  showWithEverything();
  // Slot 7 has item 17 in front, while this setting takes item 16. The second half tries the
  // opposite mismatch with slot 6.
  items->item_Flame_Set = 7;
  call("AEmeraru1_ari");
  EXPECT_EQ(items->panel1_In, 0);
  EXPECT_EQ(items->panel2_In, 0) << "the eight-sided gem went into the other setting";
  EXPECT_TRUE(shown("Item_Say"));
  items->item_Flame_Set = 6;
  call("AEmeraru2_ari");
  EXPECT_EQ(items->panel1_In, 0);
  EXPECT_EQ(items->panel2_In, 0) << "the round gem went into the other setting";
}

TEST_F(UsesTest, TheSkullIsTakenBackWhateverIsSelected) {
  showWithEverything();
  holdOut(13);
  call("ADokuro_ari");
  ASSERT_EQ(items->dokuro_In, 1);
  // Drops the sound of placing the skull, which is the same clip as that of taking it back.
  played();
  for (int selected : {0, 8}) {
    items->item_Flame_Set = selected;
    call("ADokuro_ari");
    EXPECT_EQ(items->dokuro_In, 0);
    // The default of -1 shows that the 0 was really written, so a resumed game does not find the
    // skull back on its stand.
    EXPECT_EQ(store.getInt("KEY_DOKURO", -1), 0);
    EXPECT_EQ(played(), std::vector<std::string>{"tetu_Oto"});
    EXPECT_EQ(items->item_Flame_Set, selected) << "the selection is not touched";
    // Puts the skull back by its flag alone for the next round, as the handler would need item 13
    // held out again.
    items->dokuro_In = 1;
  }
}

TEST_F(UsesTest, TheThirdSweetInAnyOrderHandsOverTheLastKeyOneSecondLater) {
  const char* orders[][3] = {
      {"AKasi3_ari", "AKasi1_ari", "AKasi2_ari"},
      {"AKasi1_ari", "AKasi2_ari", "AKasi3_ari"},
      {"AKasi2_ari", "AKasi3_ari", "AKasi1_ari"},
  };
  // Finds the slot for each handler: sweets 20, 22 and 21 sit in slots 10, 2 and 1. The lookup
  // lets the orders above list handler names alone.
  const std::pair<std::string, int> slots[] = {
      {"AKasi1_ari", 10}, {"AKasi2_ari", 2}, {"AKasi3_ari", 1}};
  for (const auto& order : orders) {
    show();
    for (int n : {20, 21, 22}) *items->item(n) = 1;
    frame();
    // Set by hand so that its release can be seen: it has to stay 1 through the delay and fall to
    // 0 as the key is handed over.
    move->NoBack_In = 1;
    for (const char* sweet : order) {
      for (const auto& [name, slot] : slots) {
        if (name == sweet) items->item_Flame_Set = slot;
      }
      call(sweet);
    }
    played();
    // Stops two frames short of the second, and the next wait ends one frame past it, so the key
    // has to arrive within those three frames.
    wait(1.0 - 2 * kFrame);
    EXPECT_EQ(items->haveItem[23], 0);
    EXPECT_EQ(move->NoBack_In, 1);
    wait(3 * kFrame);
    EXPECT_EQ(items->haveItem[23], 1) << order[2];
    EXPECT_EQ(store.getInt("KEY_HAVEITEM23", 0), 1);
    EXPECT_EQ(played(), std::vector<std::string>{"ItemGet"});
    EXPECT_EQ(move->NoBack_In, 0);
    EXPECT_EQ(object("Item_Panel").position(), (Vec3{0, 40, 0}));
    EXPECT_EQ(sprite("About_Item"), pictureId("about_Item", 23));
    // The close-up is already open, but the bar's icon is redrawn in a frame of its own. Item 23
    // is the third of slot 3, hence picture 3.
    frame();
    EXPECT_EQ(sprite("Item3_Icon"), pictureId("item3", 3));
    store.deleteAll();
  }
}

TEST_F(UsesTest, TheLastKeyStepOpensTheCloseUpEvenWhenTheKeyIsAlreadyFound) {
  show();
  items->haveItem[23] = 1;
  move->NoBack_In = 1;
  // Calls the delayed step directly. As the key is already found there is no pick-up sound, yet
  // the close-up must open and NoBack_In must be released, or it would stay set.
  call("LAST_KEY2");
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(move->NoBack_In, 0);
  EXPECT_EQ(sprite("About_Item"), pictureId("about_Item", 23));
}

TEST_F(UsesTest, TheThirdScrewHandsOverTheIronPlate) {
  showWithEverything();
  // The helper found everything, so the plate is taken away again to make its arrival visible.
  items->haveItem[29] = 0;
  items->item_Flame_Set = 5;
  call("ANezi3_ari");
  played();
  // The two waits add up to 0.21 s, with the first check two frames before the end, where the
  // plate must not have come yet.
  wait(0.21 - 2 * kFrame);
  EXPECT_EQ(items->haveItem[29], 0);
  wait(2 * kFrame);
  EXPECT_EQ(items->haveItem[29], 1);
  EXPECT_EQ(store.getInt("KEY_HAVEITEM29", 0), 1);
  EXPECT_EQ(played(), std::vector<std::string>{"ItemGet"});
  EXPECT_EQ(sprite("About_Item"), pictureId("about_Item", 29));
  EXPECT_EQ(object("Item_Panel").position(), (Vec3{0, 40, 0}));
}

// A game that ended inside the delay comes back with what it had earned.
TEST_F(UsesTest, AResumedGameGetsTheLastKeyAndTheIronPlateItHadEarned) {
  // `keys` are stored as 1 before start-up. `handed` says whether the item must be there
  // afterwards, whether it was given just now or was already in the store.
  struct Case {
    std::vector<const char*> keys;
    int item;
    bool handed;
  } cases[] = {
      {{"KEY_KASI1", "KEY_KASI2", "KEY_KASI3"}, 23, true},
      {{"KEY_KASI1", "KEY_KASI3"}, 23, false},
      {{"KEY_KASI1", "KEY_KASI2", "KEY_KASI3", "KEY_HAVEITEM23"}, 23, true},
      {{"KEY_NEZI3"}, 29, true},
      {{"KEY_NEZI2"}, 29, false},
  };
  for (const Case& c : cases) {
    store.deleteAll();
    for (const char* key : c.keys) store.setInt(key, 1);
    // Has to be read before show(), which may itself hand over the key and store it.
    const bool alreadyFound = store.getInt("KEY_HAVEITEM23", 0) == 1;
    played();
    show();
    EXPECT_EQ(*items->item(c.item), c.handed ? 1 : 0) << c.keys.size();
    EXPECT_EQ(store.getInt("KEY_HAVEITEM" + std::to_string(c.item), 0), c.handed ? 1 : 0);
    // The sound belongs to the handing over: one for an item given now, none where KEY_HAVEITEM23
    // was already stored or the item was not earned.
    EXPECT_EQ(played().size(), (c.handed && !alreadyFound) ? 1u : 0u) << c.keys.size();
    frame();
    const std::string slot = c.item == 23 ? "3" : "9";
    // Items 23 and 29 are each the third of their slot, so both use picture 3, and 0 is the empty
    // slot.
    EXPECT_EQ(sprite("Item" + slot + "_Icon"), pictureId("item" + slot, c.handed ? 3 : 0))
        << "from the first frame";
  }
}

}  // namespace
}  // namespace tr::testing

/*
 * Drives the candle and lamp puzzles through their layout handlers and checks the running counts,
 * the lit states, the pictures and the sounds. Each press goes through the selected item and a
 * lock flag before it can light anything, while the counts advance or fall back with the order of
 * presses. The fourth light starts a short delay that puts all four out, so tests step frames with
 * wait to see both sides of it. Counts, items and locks carry over between presses and loop cases
 * within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_screen.h"

namespace tr::testing {
namespace {

constexpr int32_t kCandleSlot = 2;
// Items 8 and 18 share this slot, so choosing it is not enough to hold out item 8.
constexpr int32_t kLampSlot = 8;

class Lights : public ::testing::Test, public PuzzleScreen {
 protected:
  void SetUp() override { show(); }

  // Checks the stored state and the picture together, so neither can drift from the other. Any
  // name but "Candle" reads the Tentou1 states; expected needs four entries, first light first.
  void lit(const char* name, std::vector<int> expected) {
    for (int i = 0; i < 4; ++i) {
      const std::string picture = std::string(name) + "_Go[" + std::to_string(i) + "]";
      const std::vector<int32_t>& states =
          std::string(name) == "Candle" ? puzzles->Candle_In : puzzles->Tentou1_In;
      EXPECT_EQ(states[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)])
          << name << " " << i + 1;
      EXPECT_EQ(shown(picture), expected[static_cast<std::size_t>(i)] == 1) << picture;
    }
  }
  void candleReady() {
    items->item_Flame_Set = kCandleSlot;
    items->haveItem[12] = 1;
  }
};

TEST_F(Lights, CandlesCountOnlyInTheirOrderAndGoOutJustAfterTheFourth) {
  struct Case {
    std::vector<int> order;
    std::vector<int32_t> after;
  };
  // A press out of turn drops the count to 0: in 1, 2, 3, 4 only candle 3 counts, as the first of
  // the right order, and candle 4 then clears it.
  for (const Case& c : {Case{{3, 1, 2, 4}, {1, 2, 3, 4}}, Case{{1, 2, 3, 4}, {0, 0, 1, 0}}}) {
    candleReady();
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      press("AAPush_Candle_" + std::to_string(c.order[i]));
      EXPECT_EQ(puzzles->buttonNo, c.after[i]);
    }
    EXPECT_EQ(played("fire_Oto"), 4);
    lit("Candle", {1, 1, 1, 1});
    // Brackets the delay: still lit 0.17 s after the fourth press, out by 0.19 s.
    wait(0.17f);
    lit("Candle", {1, 1, 1, 1});
    wait(0.02f);
    lit("Candle", {0, 0, 0, 0});
    EXPECT_EQ(puzzles->buttonNo, 0);
  }
}

TEST_F(Lights, ACandleNeedsSlotTwoAndItemTwelveAndIsLitOnce) {
  struct Case {
    const char* what;
    int32_t slot, item12;
  };
  for (const Case& c : {Case{"no selection", 0, 1}, Case{"another slot", 3, 1},
                        Case{"item 12 not found", kCandleSlot, 0}}) {
    items->item_Flame_Set = c.slot;
    items->haveItem[12] = c.item12;
    press("AAPush_Candle_3");
    EXPECT_EQ(puzzles->buttonNo, 0) << c.what;
    lit("Candle", {0, 0, 0, 0});
  }
  candleReady();
  press("AAPush_Candle_3");
  press("AAPush_Candle_3");
  EXPECT_EQ(puzzles->buttonNo, 1) << "a lit candle does not count again";
  // The first call to played in this test, so it also shows that the three refused presses were
  // silent.
  EXPECT_EQ(played("fire_Oto"), 1);
}

TEST_F(Lights, AfterLockSixteenOpensCandlesCountButNeverLight) {
  candleReady();
  move->lockOpen[16] = 1;
  press("AAPush_Candle_3");
  EXPECT_EQ(puzzles->buttonNo, 1);
  lit("Candle", {0, 0, 0, 0});
  EXPECT_EQ(played("fire_Oto"), 0);
}

TEST_F(Lights, LampsSolveInEitherOfTwoOrdersAndGoOutAfterTheFourth) {
  struct Case {
    std::vector<int> order;
    int32_t buttonNo, buttonNo2;
  };
  // Every press feeds both counts. With 4, 1, 3, 2 the second order completes in buttonNo2, while
  // the closing 2 starts the first order and leaves buttonNo at 1.
  for (const Case& c :
       {Case{{2, 4, 3, 1}, 4, 0}, Case{{4, 1, 3, 2}, 1, 4}, Case{{1, 2, 3, 4}, 0, 1}}) {
    items->haveItem[8] = 1;
    items->item_Flame_Set = kLampSlot;
    pressAll("APush_Tentou1_", c.order);
    EXPECT_EQ(puzzles->buttonNo, c.buttonNo);
    EXPECT_EQ(puzzles->buttonNo2, c.buttonNo2);
    EXPECT_EQ(played("water"), 4);
    wait(0.17f);
    lit("Tentou1", {1, 1, 1, 1});
    wait(0.02f);
    lit("Tentou1", {0, 0, 0, 0});
    EXPECT_EQ(puzzles->buttonNo, 0);
    EXPECT_EQ(puzzles->buttonNo2, 0);
  }
}

TEST_F(Lights, LampsGoOutAfterEveryFourthEvenWhenALeftOverValueAlreadyReadsSolved) {
  // A 1 left by another puzzle, then lamps 4, 3, 1, takes buttonNo to 4 before the fourth
  // lamp; the lamps must still go out so that the puzzle can be tried again.
  items->haveItem[8] = 1;
  items->item_Flame_Set = kLampSlot;
  puzzles->buttonNo = 1;
  pressAll("APush_Tentou1_", {4, 3, 1});
  EXPECT_EQ(puzzles->buttonNo, 4);
  press("APush_Tentou1_2");
  wait(0.19f);
  lit("Tentou1", {0, 0, 0, 0});
  pressAll("APush_Tentou1_", {2, 4, 3, 1});
  EXPECT_EQ(puzzles->buttonNo, 4) << "a fresh attempt works";
}

TEST_F(Lights, ALampNeedsTheOilHeldOutAndAfterLockNineStillCountsBothWithoutLight) {
  items->haveItem[8] = 1;
  items->item_Flame_Set = kCandleSlot;
  // Lamp 4 opens the second order, so a press that counted would show in buttonNo2.
  press("APush_Tentou1_4");
  EXPECT_EQ(puzzles->buttonNo2, 0);
  // The brew, found too and needed, is in front of the oil in their slot: it lights nothing.
  items->haveItem[18] = 1;
  items->item_Flame_Set = kLampSlot;
  ASSERT_EQ(items->selectedItem(), 18);
  press("APush_Tentou1_4");
  EXPECT_EQ(puzzles->buttonNo2, 0);
  lit("Tentou1", {0, 0, 0, 0});
  // With item 18 gone the oil is selected again, leaving lock 9 as the only reason for no light.
  items->haveItem[18] = 0;
  move->lockOpen[9] = 1;
  press("APush_Tentou1_4");
  EXPECT_EQ(puzzles->buttonNo, 0);
  EXPECT_EQ(puzzles->buttonNo2, 1);
  lit("Tentou1", {0, 0, 0, 0});
  EXPECT_EQ(played("water"), 0);
}

TEST_F(Lights, TheResetsCanBePressedAndTheBackControlLeavesLampsLit) {
  items->haveItem[8] = 1;
  items->item_Flame_Set = kLampSlot;
  // The first two of the second order, so buttonNo2 stands at 2 before the back control.
  pressAll("APush_Tentou1_", {4, 1});
  move->PushButtonBack();
  EXPECT_EQ(puzzles->buttonNo, 0);
  EXPECT_EQ(puzzles->buttonNo2, 2);
  lit("Tentou1", {1, 0, 0, 1});
  press("OTYAMISS");
  lit("Tentou1", {0, 0, 0, 0});
  EXPECT_EQ(puzzles->buttonNo2, 0);

  candleReady();
  pressAll("AAPush_Candle_", {3, 1});
  press("Candle_Miss");
  lit("Candle", {0, 0, 0, 0});
  EXPECT_EQ(puzzles->buttonNo, 0);
}

}  // namespace
}  // namespace tr::testing

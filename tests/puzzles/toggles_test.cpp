/*
 * Switches lamps and cards through their handlers and checks the result left in buttonNo. A switch
 * turns one entry over and the whole set is judged again, but a solved lamp panel keeps its 1 when
 * a lamp goes off, while the cards drop back to 0. An open lock 1 blocks both kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_screen.h"

namespace tr::testing {
namespace {

class Toggles : public ::testing::Test, public PuzzleScreen {
 protected:
  void SetUp() override { show(); }
};

TEST_F(Toggles, EachPanelIsSolvedWithLampsTwoToSixOnAndLampOneOff) {
  for (const char* panel : {"Tentou2", "Tentou3", "Tentou4"}) {
    SCOPED_TRACE(panel);
    const std::string prefix = std::string("Push_") + panel + "_";
    puzzles->buttonNo = 0;
    // Lamp 1 on and off again on the way changes nothing.
    pressAll(prefix, {2, 1, 3, 4, 1, 5});
    EXPECT_EQ(puzzles->buttonNo, 0);
    press(prefix + "6");
    EXPECT_EQ(puzzles->buttonNo, 1);
    EXPECT_TRUE(shown(std::string(panel) + "_Go[5]"));
    EXPECT_FALSE(shown(std::string(panel) + "_Go[0]"));
    press(prefix + "6");
    EXPECT_EQ(puzzles->buttonNo, 1) << "switching again leaves the result";
    EXPECT_FALSE(shown(std::string(panel) + "_Go[5]"));
    // Six presses on the way and two of lamp 6 make 8; the same figure for each panel on one
    // screen means played counts from its last call.
    EXPECT_EQ(played("push2"), 8);
  }
}

TEST_F(Toggles, TheCardsReadSolvedOnlyWhenAllLieUnturned) {
  press("Push_Omoteura_3");
  EXPECT_EQ(puzzles->buttonNo, 0);
  EXPECT_TRUE(shown("Omoteura_Go[2]"));
  press("Push_Omoteura_3");
  EXPECT_EQ(puzzles->buttonNo, 1);
  // Card 1 is turned and turned back, leaving only card 2 turned.
  pressAll("Push_Omoteura_", {1, 2, 1});
  EXPECT_EQ(puzzles->buttonNo, 0);
  press("Push_Omoteura_2");
  EXPECT_EQ(puzzles->buttonNo, 1);
}

TEST_F(Toggles, TurningTheCardsBackLeavesTheResultAsTheLastTurnSetIt) {
  pressAll("Push_Omoteura_", {1, 4});
  EXPECT_EQ(puzzles->buttonNo, 0);
  press("Omoteura_Miss");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(puzzles->Omoteura_In[static_cast<std::size_t>(i)], 0);
    EXPECT_FALSE(shown("Omoteura_Go[" + std::to_string(i) + "]"));
  }
  EXPECT_EQ(puzzles->buttonNo, 0);
  EXPECT_EQ(played("push2"), 2) << "the reset is silent";
}

TEST_F(Toggles, LockOneStopsThePanelsAndTheCards) {
  move->lockOpen[1] = 1;
  // 3 is neither 0 nor 1, so a handler that wrote a result would show.
  puzzles->buttonNo = 3;
  press("Push_Tentou3_2");
  press("Push_Omoteura_2");
  EXPECT_EQ(puzzles->Tentou3_In[1], 0);
  EXPECT_EQ(puzzles->Omoteura_In[1], 0);
  EXPECT_EQ(puzzles->buttonNo, 3);
  EXPECT_EQ(played("push2"), 0);
}

}  // namespace
}  // namespace tr::testing

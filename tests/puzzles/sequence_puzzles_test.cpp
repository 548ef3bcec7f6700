/*
 * Plays button sequences on a shown puzzle screen and follows the running count that the puzzles
 * keep in buttonNo. PuzzleScreen supplies the presses, the waits and the look at pictures and
 * sounds. A press normally moves the count and also shows a picture that is restored about a fifth
 * of a second later, so runs of presses wait in between. ButtonPads covers the pads, whose presses
 * may overlap; CodeLocks reuses its setup for locks that ignore presses until they are at rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_screen.h"

namespace tr::testing {
namespace {

std::string name(const std::string& prefix, int i) {
  return prefix + std::to_string(i);
}

// A run of presses from a starting result, with the result after each press.
struct Presses {
  const char* what;
  const char* prefix;
  int32_t start;
  // Paired by index with after, which needs an entry for each button.
  std::vector<int> buttons;
  std::vector<int32_t> after;
};

void playPresses(PuzzleScreen& screen, const Presses& run, float between) {
  SCOPED_TRACE(run.what);
  // Writing the count directly lets a run begin mid-sequence, such as at 5, without the presses
  // that lead there.
  screen.puzzles->buttonNo = run.start;
  for (std::size_t i = 0; i < run.buttons.size(); ++i) {
    screen.press(name(run.prefix, run.buttons[i]));
    EXPECT_EQ(screen.puzzles->buttonNo, run.after[i]) << "after press " << i + 1;
    screen.wait(between);
  }
}

class ButtonPads : public ::testing::Test, public PuzzleScreen {
 protected:
  void SetUp() override { show(); }
};

TEST_F(ButtonPads, EachPadCountsItsShortestSequenceUpToItsCode) {
  const Presses runs[] = {
      {"Tika1", "APush_Tika1_", 0, {1, 2, 1, 2, 2}, {1, 2, 3, 4, 5}},
      {"Tika2", "APush_Tika2_", 0, {1, 3, 4, 2, 1, 2}, {1, 2, 3, 4, 5, 6}},
      {"Tika3", "APush_Tika3_", 0, {1, 6, 5, 3, 4, 2}, {1, 2, 3, 4, 5, 6}},
      {"Tika4", "APush_Tika4_", 0, {2, 1, 2, 2, 1, 2}, {1, 2, 3, 4, 5, 6}},
      {"Tika5", "APush_Tika5_", 0, {1, 2, 2, 2, 1, 2}, {1, 2, 3, 4, 5, 6}},
      {"Tika5 from button 2", "APush_Tika5_", 0, {2, 2, 2, 2, 1, 2}, {1, 2, 3, 4, 5, 6}},
      {"Tika6", "APush_Tika6_", 0, {1, 2, 2, 1, 2}, {1, 2, 3, 4, 5}},
      {"Tika6 from button 2", "APush_Tika6_", 0, {2, 2, 2, 1, 2}, {1, 2, 3, 4, 5}},
  };
  // 0.3 s outlasts the 0.2 s picture, so no restore is pending at the next press.
  for (const Presses& run : runs) playPresses(*this, run, 0.3f);
}

TEST_F(ButtonPads, AWrongPressFallsBackAndThePlayerSimplyStartsAgain) {
  // A wrong press that is also a valid first button counts as a new start and leaves 1; another
  // leaves 0. So at 5 on Tika1, button 1 gives 1 and button 2 gives 0, and on Tika4 a second 2
  // keeps the count at 1.
  const Presses runs[] = {
      {"Tika2 3 from 2 is no step", "APush_Tika2_", 0, {1, 3, 3, 1}, {1, 2, 0, 1}},
      {"Tika1 past its code, button 2", "APush_Tika1_", 5, {2}, {0}},
      {"Tika1 past its code, button 1", "APush_Tika1_", 5, {1}, {1}},
      {"Tika3 button 1 always begins",
       "APush_Tika3_",
       0,
       {1, 6, 1, 6, 5, 3, 4, 2},
       {1, 2, 1, 2, 3, 4, 5, 6}},
      {"Tika4 button 2 begins again",
       "APush_Tika4_",
       0,
       {2, 2, 1, 2, 2, 1, 2},
       {1, 1, 2, 3, 4, 5, 6}},
  };
  for (const Presses& run : runs) playPresses(*this, run, 0.3f);
}

TEST_F(ButtonPads, APressFlashesItsPictureForAFifthOfASecondWithItsClick) {
  press("APush_Tika3_4");
  // Buttons count from 1 and pictures from 0, so button 4 lights entry 3.
  EXPECT_TRUE(shown("Tika3_Go[3]"));
  EXPECT_FALSE(shown("Tika3_Go[2]"));
  EXPECT_EQ(played("push2"), 1);
  wait(0.19f);
  EXPECT_TRUE(shown("Tika3_Go[3]"));
  wait(0.02f);
  EXPECT_FALSE(shown("Tika3_Go[3]"));
  press("APush_Tika6_1");
  EXPECT_EQ(played("push1"), 1) << "Tika6 clicks differently";
}

TEST_F(ButtonPads, TheFirstPressRestoreAlsoEndsALaterPressPicture) {
  press("APush_Tika2_1");
  wait(0.1f);
  press("APush_Tika2_3");
  // The presses came at 0 and 0.1 s. Now, at 0.21 s, the first restore has hidden both pictures,
  // though the second press's own is not due until 0.3 s.
  wait(0.11f);
  EXPECT_FALSE(shown("Tika2_Go[0]"));
  EXPECT_FALSE(shown("Tika2_Go[2]")) << "ended early by the first press's restore";
  wait(0.1f);
  EXPECT_FALSE(shown("Tika2_Go[2]"));
}

TEST_F(ButtonPads, AfterTheLockOpensPressesStillCountButShowAndPlayNothing) {
  move->lockOpen[14] = 1;
  press("APush_Tika6_1");
  EXPECT_EQ(puzzles->buttonNo, 1);
  EXPECT_FALSE(shown("Tika6_Go[0]"));
  EXPECT_EQ(played("push1"), 0);
}

class CodeLocks : public ButtonPads {};

TEST_F(CodeLocks, EachLockCountsItsSequenceUpToSix) {
  struct Named {
    const char* what;
    std::vector<std::string> handlers;
    std::vector<int32_t> after;
  };
  const Named named[] = {
      {"Button1",
       {"AButton1_1", "AButton1_1", "AButtonPass1_2", "AButton1_1", "AButton1_1", "AButtonPass1_2"},
       {1, 2, 3, 4, 5, 6}},
      {"Button2 ends on 4, 4, 2",
       {"ButtonPass2_1", "ButtonPass2_2", "ButtonPass2_3", "ButtonPass2_4", "ButtonPass2_4",
        "ButtonPass2_2"},
       {1, 2, 3, 4, 5, 6}},
      {"Button3 ends on 4, 1, 2",
       {"ButtonPass3_1", "ButtonPass3_2", "ButtonPass3_3", "ButtonPass3_4", "ButtonPass3_1",
        "ButtonPass3_2"},
       {1, 2, 3, 4, 5, 6}},
      {"Button3 ends on 4, 3, 2",
       {"ButtonPass3_1", "ButtonPass3_2", "ButtonPass3_3", "ButtonPass3_4", "ButtonPass3_3",
        "ButtonPass3_2"},
       {1, 2, 3, 4, 5, 6}},
      {"Button2 one short",
       {"ButtonPass2_1", "ButtonPass2_2", "ButtonPass2_3", "ButtonPass2_4", "ButtonPass2_2"},
       {1, 2, 3, 4, 0}},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.what);
    puzzles->buttonNo = 0;
    for (std::size_t i = 0; i < n.handlers.size(); ++i) {
      press(n.handlers[i]);
      EXPECT_EQ(puzzles->buttonNo, n.after[i]) << "after press " << i + 1;
      // Without this wait the next press would be swallowed and the count would fall behind the
      // expected values.
      wait(0.25f);
    }
  }
}

TEST_F(CodeLocks, ButtonOneFallsBackAsItsTableSays) {
  // Button 1 is wrong at 2 and 5 but also begins the code, hence 1. With the six correct steps in
  // the test above, these loops cover both buttons at each count from 0 to 5.
  for (int32_t from : {2, 5}) {
    puzzles->buttonNo = from;
    press("AButton1_1");
    EXPECT_EQ(puzzles->buttonNo, 1) << from;
    wait(0.25f);
  }
  for (int32_t from : {0, 1, 3, 4}) {
    puzzles->buttonNo = from;
    press("AButtonPass1_2");
    EXPECT_EQ(puzzles->buttonNo, 0) << from;
    wait(0.25f);
  }
}

TEST_F(CodeLocks, APressShowsItsButtonAndSwallowsEveryOtherPressUntilTheLockIsAtRest) {
  press("ButtonPass2_3");
  EXPECT_EQ(pictureOn("Button2_Go"), "Button2_Sp[3]");
  EXPECT_EQ(puzzles->buttonNo, 0);
  // At 1, button 2 would be the right next press and raise the count to 2, so a count still at 1
  // shows that the press was ignored.
  puzzles->buttonNo = 1;
  wait(0.1f);
  press("ButtonPass2_2");
  EXPECT_EQ(pictureOn("Button2_Go"), "Button2_Sp[3]");
  EXPECT_EQ(puzzles->buttonNo, 1) << "the second press counts as nothing";
  EXPECT_EQ(played("push1"), 1);
  wait(0.11f);
  EXPECT_EQ(pictureOn("Button2_Go"), "Button2_Sp[0]");
  press("ButtonPass2_2");
  EXPECT_EQ(puzzles->buttonNo, 2);
}

TEST_F(CodeLocks, TheyKeepCountingWithEveryLockOpen) {
  for (auto flag :
       {lockFlag(1), lockFlag(7), lockFlag(10), lockFlag(12), lockFlag(13), lockFlag(17)}) {
    // lockFlag gives a pointer to member, so ->* sets that flag on this manager.
    move->*flag = 1;
  }
  press("ButtonPass3_1");
  EXPECT_EQ(puzzles->buttonNo, 1);
  EXPECT_EQ(pictureOn("Button3_Go"), "Button3_Sp[1]");
}

}  // namespace
}  // namespace tr::testing

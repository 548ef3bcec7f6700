#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/elements.h"
#include "puzzle_screen.h"

namespace tr::testing {
namespace {

// The symbol dials and colour puzzles as the game defines them, written out again here so
// that a slip in the controller's own table shows.
struct Row {
  const char* name;
  const char* handlerPrefix;
  int elements;
  int cycle;
  IntField<MoveManager> guard;
  std::vector<int> solution;
  bool ownPictures;  // colour elements: one picture array per element
};

const Row kRows[] = {
    {"Change1", "APush_Change1_", 3, 8, lockFlag(1), {7, 2, 0}, false},
    {"Change2", "APush_Change2_", 3, 5, lockFlag(2), {2, 0, 4}, false},
    {"Change3", "APush_Change3_", 6, 3, lockFlag(3), {0, 1, 0, 0, 2, 1}, false},
    {"Change4", "APush_Change4_", 3, 3, lockFlag(6), {2, 2, 1}, false},
    {"Change5", "APush_Change5_", 4, 4, lockFlag(8), {2, 1, 0, 3}, false},
    {"Change6", "AAPush_Change6_", 3, 11, lockFlag(15), {9, 5, 7}, false},
    {"Iroiro1", "APush_Iroiro1_", 3, 8, lockFlag(11), {1, 7, 6}, true},
    {"Iroiro2", "Push_Iroiro2_", 4, 6, lockFlag(1), {3, 5, 5, 5}, true},
    {"Iroiro3", "Push_Iroiro3_", 4, 6, lockFlag(1), {3, 5, 5, 5}, true},
};

std::string element(const Row& row, int e) {
  return std::string(row.name) + "_Go[" + std::to_string(e) + "]";
}
std::string picture(const Row& row, int e, int index) {
  const std::string array = row.ownPictures
                                ? std::string(row.name) + "_" + std::to_string(e + 1) + "_Sp"
                                : std::string(row.name) + "_Sp";
  return array + "[" + std::to_string(index) + "]";
}
std::string handler(const Row& row, int e) {
  return row.handlerPrefix + std::to_string(e + 1);
}

class PicturePuzzles : public ::testing::Test, public PuzzleScreen {
 protected:
  void SetUp() override { show(); }
};

TEST_F(PicturePuzzles, TheShortestTurnsSolveEachRowAtTheLastTurnAndNotBefore) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    puzzles->buttonNo = 0;
    int presses = 0;
    int total = 0;
    for (int turns : row.solution) total += turns;
    for (int e = 0; e < row.elements; ++e) {
      for (int t = 0; t < row.solution[static_cast<std::size_t>(e)]; ++t) {
        press(handler(row, e));
        ++presses;
        EXPECT_EQ(puzzles->buttonNo, presses == total ? 1 : 0) << "after turn " << presses;
      }
      EXPECT_EQ(pictureOn(element(row, e)), picture(row, e, row.solution[std::size_t(e)]));
    }
    EXPECT_EQ(played("push2"), total);
  }
}

TEST_F(PicturePuzzles, AFullRoundOfTurnsComesBackToTheFirstPicture) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const int last = row.elements - 1;
    for (int t = 1; t < row.cycle; ++t) press(handler(row, last));
    EXPECT_EQ(pictureOn(element(row, last)), picture(row, last, row.cycle - 1));
    press(handler(row, last));
    EXPECT_EQ(pictureOn(element(row, last)), picture(row, last, 0)) << "wraps to the first";
  }
}

TEST_F(PicturePuzzles, ASolvedRowKeepsItsResultWhenTurnedAway) {
  // Seven turns of the first dial and two of the second solve Change1 at the ninth; a tenth
  // turn of the first leaves the dial on picture 0 and the result at 1.
  pressAll("APush_Change1_", {1, 1, 1, 1, 1, 1, 1, 2, 2});
  EXPECT_EQ(puzzles->buttonNo, 1);
  press("APush_Change1_1");
  EXPECT_EQ(pictureOn("Change1_Go[0]"), "Change1_Sp[0]");
  EXPECT_EQ(puzzles->buttonNo, 1);
}

TEST_F(PicturePuzzles, APictureOutsideTheCycleNeverTurnsButTheCheckAndTheClickStillRun) {
  // Change2's array has six pictures and its cycle five.
  setPicture("Change2_Go[1]", "Change2_Sp[5]");
  puzzles->buttonNo = 3;
  press("APush_Change2_2");
  EXPECT_EQ(pictureOn("Change2_Go[1]"), "Change2_Sp[5]");
  EXPECT_EQ(puzzles->buttonNo, 3) << "a mismatch leaves the result";
  EXPECT_EQ(played("push2"), 1);
}

TEST_F(PicturePuzzles, PicturesAreToldApartByIdentityNotByWhatTheyShow) {
  // A copy of the first symbol, same file and same name, is not the symbol itself.
  auto copy = std::make_shared<Sprite>(*puzzles->Change1_Sp[0]);
  object("Change1_Go[0]").getComponent<ImageElement>()->sprite = copy;
  press("APush_Change1_1");
  EXPECT_EQ(object("Change1_Go[0]").getComponent<ImageElement>()->sprite, copy);
}

TEST_F(PicturePuzzles, TheCheckLooksAtEveryElementEvenOnesNeverTurned) {
  // Change3's solution has its first, third and fourth dials on picture 0, where they start;
  // moving the third away makes the otherwise right turns fail.
  setPicture("Change3_Go[2]", "Change3_Sp[1]");
  pressAll("APush_Change3_", {2, 5, 5, 6});
  EXPECT_EQ(puzzles->buttonNo, 0);
}

TEST_F(PicturePuzzles, AnOpenLockStopsItsRowWithoutASound) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    move->*row.guard = 1;
    puzzles->buttonNo = 2;
    press(handler(row, 0));
    EXPECT_EQ(pictureOn(element(row, 0)), picture(row, 0, 0));
    EXPECT_EQ(puzzles->buttonNo, 2);
    EXPECT_EQ(played("push2"), 0);
    move->*row.guard = 0;
  }
}

TEST_F(PicturePuzzles, AnyOpenLockButItsOwnLeavesARowWorking) {
  move->lockOpen[1] = 1;  // Iroiro2 and Iroiro3 stop with it, Iroiro1 does not
  press("APush_Iroiro1_1");
  EXPECT_EQ(pictureOn("Iroiro1_Go[0]"), "Iroiro1_1_Sp[1]");
  press("Push_Iroiro3_1");
  EXPECT_EQ(pictureOn("Iroiro3_Go[0]"), "Iroiro3_1_Sp[0]");
}

class OkButton : public PicturePuzzles {
 protected:
  void showCombination() {
    setPicture("Change1_Go[0]", "Change1_Sp[3]");
    setPicture("Change1_Go[1]", "Change1_Sp[2]");
    setPicture("Change1_Go[2]", "Change1_Sp[5]");
    setPicture("Change1_Go[3]", "Change1_Sp[7]");
  }
};

TEST_F(OkButton, TheFourPicturesOfItsCombinationSolveItEvenWithLockOneOpen) {
  showCombination();
  move->lockOpen[1] = 1;
  press("AAPush_OK");
  EXPECT_EQ(puzzles->buttonNo, 1);
  EXPECT_EQ(played("push1"), 1);
}

TEST_F(OkButton, AnyOtherPictureLeavesTheResultAsItWas) {
  for (int wrong = 0; wrong < 4; ++wrong) {
    showCombination();
    setPicture("Change1_Go[" + std::to_string(wrong) + "]", "Change1_Sp[0]");
    puzzles->buttonNo = 5;
    press("AAPush_OK");
    EXPECT_EQ(puzzles->buttonNo, 5) << "element " << wrong << " off";
  }
}

TEST_F(OkButton, ThePressedPictureShowsForAFifthOfASecond) {
  EXPECT_FALSE(shown("Ok_Go"));
  press("AAPush_OK");
  EXPECT_TRUE(shown("Ok_Go"));
  wait(0.19f);
  EXPECT_TRUE(shown("Ok_Go"));
  wait(0.02f);
  EXPECT_FALSE(shown("Ok_Go"));
}

}  // namespace
}  // namespace tr::testing

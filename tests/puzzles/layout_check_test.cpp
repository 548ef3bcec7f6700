/*
 * Checks how the layout loader judges the lengths of ButtonPassManager's arrays. Each test passes
 * a JSON fragment to problemsWith, which wraps it in a small layout, writes that to a scratch
 * folder, loads it with the registered types and hands back the problems. The fragment is the only
 * thing that differs between the cases, so a reported problem comes from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/register_game.h"
#include "platform/layout/layout_loader.h"
#include "platform/registry.h"
#include "tests/support/scratch_dir.h"

namespace tr {
namespace {

class PuzzleLayoutCheck : public ::testing::Test {
 protected:
  PuzzleLayoutCheck() {
    registerEngineTypes(registry);
    registerGameTypes(registry);
  }

  // Loads a screen holding only a ButtonPassManager with these fields (a JSON fragment);
  // the problems found, or none.
  std::vector<std::string> problemsWith(const std::string& fields) {
    test::ScratchDir dir("puzzle-layout");
    std::filesystem::create_directories(dir.path() / "layouts");
    const auto file = dir.path() / "layouts" / "Test.json";
    // A, B and C exist so that fragments can name them in object arrays. An empty fragment must
    // add no comma, or the JSON would not parse.
    std::ofstream(file) << R"({"objects": [
      {"name": "A"}, {"name": "B"}, {"name": "C"},
      {"name": "ButtonPassManager", "components": [{"type": "ButtonPassManager")"
                        << (fields.empty() ? "" : ", " + fields) << "}]}]}";
    std::vector<std::string> problems;
    LayoutLoader(registry, dir.path()).load(file, problems);
    return problems;
  }

  Registry registry;
};

TEST_F(PuzzleLayoutCheck, TheArraysAsTheControllerMakesThemPass) {
  EXPECT_EQ(problemsWith(""), std::vector<std::string>{});
}

TEST_F(PuzzleLayoutCheck, AnArrayShorterThanThePuzzlesUseIsRefusedWithTheLengthNeeded) {
  struct Case {
    std::string fields;
    std::string problem;
  };
  // Object, integer and picture arrays are all covered. The null pictures are no problem in
  // themselves; only the length is, so each case gives one problem.
  const Case cases[] = {
      {R"("Change2_Go": ["A", "B"])", "Change2_Go has 2 entries; the puzzles use 3"},
      {R"("Change1_Go": ["A", "B", "C"])", "Change1_Go has 3 entries; the puzzles use 4"},
      {R"("Tika3_Go": [])", "Tika3_Go has 0 entries; the puzzles use 6"},
      {R"("Candle_In": [0, 0])", "Candle_In has 2 entries; the puzzles use 4"},
      {R"("Change6_Sp": [null, null, null, null, null, null, null, null, null, null])",
       "Change6_Sp has 10 entries; the puzzles use 11"},
      {R"("Button1_Sp": [null, null])", "Button1_Sp has 2 entries; the puzzles use 3"},
      {R"("Iroiro1_3_Sp": [null, null, null, null, null, null, null])",
       "Iroiro1_3_Sp has 7 entries; the puzzles use 8"},
  };
  for (const Case& c : cases) {
    const auto problems = problemsWith(c.fields);
    // ASSERT rather than EXPECT, since the next check reads problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.fields;
    EXPECT_NE(problems[0].find("ButtonPassManager: ButtonPassManager: " + c.problem),
              std::string::npos)
        << problems[0];
  }
}

// Tika5 has two buttons, so a third entry is spare, and Iroiro1 has three elements, so the picture
// array of a fourth may even be empty.
TEST_F(PuzzleLayoutCheck, ArraysLongerThanUsedOrOfFieldsNoPuzzleReadsPass) {
  EXPECT_EQ(
      problemsWith(
          R"("Tika5_Go": ["A", "B", "C"], "Iroiro1_4_Sp": [], "Iroiro1_Go": ["A", "B", "C"])"),
      std::vector<std::string>{});
}

}  // namespace
}  // namespace tr

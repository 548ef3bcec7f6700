#include "game/comforts/hint_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/comforts/hint_manager.h"
#include "game/navigation/view_catalogue.h"
#include "game/title/saved_keys.h"

namespace tr {
namespace {

using ::testing::HasSubstr;

TEST(HintTexts, EveryLockTheDoorAndThePuzzlesThatOpenNothingHaveThreeTiersOnViewsThatExist) {
  // The file itself, as a maintainer edits it, must read as the built-in copy does.
  std::ifstream in(TR_HINTS_FILE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  const auto fromFile = parseLockHints(text.str(), "hints.json", problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  const std::vector<LockHint>& hints = lockHints();
  ASSERT_EQ(hints.size(), fromFile.size());

  std::set<std::string> locks;
  std::set<std::string> openingNothing;
  for (const LockHint& hint : hints) {
    (hint.opensNothing ? openingNothing : locks).insert(hint.lock);
    // A lock's hint must be able to tell when it is behind the player; one that opens
    // nothing never is.
    EXPECT_EQ(HintManager::knowsWhenDone(hint.lock), !hint.opensNothing) << hint.lock;
    EXPECT_FALSE(hint.views.empty()) << hint.lock;
    for (const std::string& view : hint.views) {
      EXPECT_NE(findView(view), nullptr) << hint.lock << ": " << view;
    }
    // Nothing the panel shows may be too long for it.
    for (const std::string& tier : hint.tiers) {
      const std::string wrapped = wrapText(tier, HintManager::kLineWidth);
      EXPECT_LT(std::count(wrapped.begin(), wrapped.end(), '\n'), HintManager::kTierLines)
          << hint.lock << ": " << tier;
    }
  }
  // The cauldrons and the brew have their own hints: nothing else tells which cauldron takes
  // what, or where the brew goes.
  std::set<std::string> expected{"door", "plate", "garden", "cauldrons", "brew"};
  for (int k = 1; k <= 17; ++k) expected.insert(std::to_string(k));
  EXPECT_EQ(locks, expected);
  // The bulbs, the buttons over the door, the cards, the grate's latch and the tiles.
  EXPECT_EQ(openingNothing,
            (std::set<std::string>{"bulbs", "shelf-buttons", "cards", "latch", "tiles"}));
  EXPECT_EQ(hints.front().lock, "3");  // the first lock of the route
}

TEST(HintTexts, ABrokenFileIsNamedWithWhatIsWrong) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"", "the file is empty"},
      {"{\"locks\": []}", "expected an object with a list \"locks\""},
      {"[1]", "expected an object with a list \"locks\""},
      {R"({"locks": [{"lock": "1", "views": ["TOKEI"], "tiers": ["a", "b", "c"]}]})",
       "locks[0]: expected \"lock\" and \"title\" texts"},
      {R"({"locks": [{"lock": "1", "title": "t", "views": "TOKEI", "tiers": ["a", "b", "c"]}]})",
       "locks[0]: expected \"views\""},
      {R"({"locks": [{"lock": "1", "title": "t", "views": [], "tiers": ["a", "b"]}]})",
       "locks[0]: expected \"tiers\", three texts"},
      {R"({"locks": [{"lock": "1", "title": "t", "views": [], "tiers": ["a", "", "c"]}]})",
       "locks[0]: expected \"tiers\", three texts"},
      {R"({"locks": [{"lock": "1", "title": "t", "views": [], "tiers": ["a", "b", "c"]},
                     {"lock": "1", "title": "u", "views": [], "tiers": ["a", "b", "c"]}]})",
       "locks[1]: lock \"1\" is written twice"},
      {R"({"locks": [{"lock": "x", "title": "t", "views": [], "tiers": ["a", "b", "c"],
                      "opensNothing": "yes"}]})",
       "locks[0]: expected \"opensNothing\" to be true or false"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    EXPECT_TRUE(parseLockHints(c.text, "hints.json", problems).empty()) << c.text;
    ASSERT_FALSE(problems.empty()) << c.text;
    EXPECT_THAT(problems.front(), HasSubstr(c.problem)) << c.text;
  }
}

TEST(HintTexts, WrappingBreaksAtSpacesOnly) {
  EXPECT_EQ(wrapText("one two three", 7), "one two\nthree");
  EXPECT_EQ(wrapText("a unbreakableword b", 5), "a\nunbreakableword\nb");
  EXPECT_EQ(wrapText("  spaced   out  ", 40), "spaced out");
  EXPECT_EQ(wrapText("", 10), "");
}

TEST(HintTexts, TheirStoreKeysAreNoneOfTheSavedGame) {
  std::set<std::string> saved{std::string(kDate2Key)};
  for (const auto& k : moveManagerKeys()) saved.insert(std::string(k.key));
  for (const auto& k : itemManagerKeys()) saved.insert(std::string(k.key));
  ASSERT_EQ(saved.size(), 97u);
  std::set<std::string> own;
  for (const LockHint& hint : lockHints()) {
    const std::string key = HintManager::storeKey(hint.lock);
    EXPECT_EQ(saved.count(key), 0u) << key;
    own.insert(key);
  }
  EXPECT_EQ(own.size(), lockHints().size());
}

}  // namespace
}  // namespace tr

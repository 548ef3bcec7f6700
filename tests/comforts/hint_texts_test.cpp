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
    for (const std::string& view : hint.clues) {
      EXPECT_NE(findView(view), nullptr) << hint.lock << ": clue " << view;
    }
    // Nothing the panel shows may be too long for it.
    std::vector<std::string> shown(hint.tiers.begin(), hint.tiers.end());
    for (const LaterNudge& later : hint.laterNudges) shown.push_back(later.nudge);
    for (const std::string& tier : shown) {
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
      {R"({"locks": [{"lock": "1", "title": "t", "views": [], "clues": "E", "tiers": ["a", "b", "c"]}]})",
       "locks[0]: expected \"clues\""},
      {R"({"locks": [{"lock": "1", "title": "t", "views": [], "tiers": ["a", "b", "c"],
                      "laterNudges": [{"once": [], "nudge": "n"}]}]})",
       "locks[0]: expected \"laterNudges\""},
      {R"({"locks": [{"lock": "1", "title": "t", "views": [], "tiers": ["a", "b", "c"],
                      "laterNudges": [{"once": ["KEY_NEZI"]}]}]})",
       "locks[0]: expected \"laterNudges\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    EXPECT_TRUE(parseLockHints(c.text, "hints.json", problems).empty()) << c.text;
    ASSERT_FALSE(problems.empty()) << c.text;
    EXPECT_THAT(problems.front(), HasSubstr(c.problem)) << c.text;
  }
}

TEST(HintTexts, WrappingBreaksAtSpacesOnly) {
  // The width is inclusive: "one two" is exactly 7 characters and stays on one line.
  EXPECT_EQ(wrapText("one two three", 7), "one two\nthree");
  // A word longer than the width gets a line of its own and is not cut.
  EXPECT_EQ(wrapText("a unbreakableword b", 5), "a\nunbreakableword\nb");
  EXPECT_EQ(wrapText("  spaced   out  ", 40), "spaced out");
  EXPECT_EQ(wrapText("", 10), "");
}

// A nudge follows the saved game: it never asks for a screw already out, and it names the
// parts of a tool only once both have been found.
TEST(HintTexts, TheNudgeFollowsWhatThePlayerHasDone) {
  std::set<std::string> saved{std::string(kDate2Key)};
  for (const auto& k : moveManagerKeys()) saved.insert(std::string(k.key));
  for (const auto& k : itemManagerKeys()) saved.insert(std::string(k.key));
  for (const LockHint& hint : lockHints()) {
    for (const LaterNudge& later : hint.laterNudges) {
      for (const std::string& key : later.once) {
        EXPECT_EQ(saved.count(key), 1u) << hint.lock << ": " << key << " is no saved key";
      }
    }
  }
  const LockHint* ghost = nullptr;
  for (const LockHint& hint : lockHints()) {
    if (hint.lock == "8") ghost = &hint;
  }
  ASSERT_NE(ghost, nullptr);
  const struct {
    std::set<std::string> set;
    const char* says;
    const char* never;
  } cases[] = {
      {{}, "wants a screwdriver", "blade"},
      {{"KEY_HAVEITEM5"}, "wants a screwdriver", "blade"},
      {{"KEY_HAVEITEM5", "KEY_HAVEITEM6"}, "blade and the tea tin's handle", "lid is free"},
      {{"KEY_HAVEITEM5", "KEY_HAVEITEM6", "KEY_DRIBA"}, "select the screwdriver", "blade"},
      {{"KEY_HAVEITEM5", "KEY_HAVEITEM6", "KEY_DRIBA", "KEY_NEZI2"}, "lid is free", "screwdriver"},
  };
  for (const auto& c : cases) {
    const std::string& nudge = nudgeOf(
        *ghost, [&](const std::string& key) { return static_cast<int32_t>(c.set.count(key)); });
    EXPECT_THAT(nudge, HasSubstr(c.says)) << ::testing::PrintToString(c.set);
    EXPECT_THAT(nudge, ::testing::Not(HasSubstr(c.never))) << ::testing::PrintToString(c.set);
  }
}

// A first tier that names a wait gives way once the wait is over: the lock's later nudge,
// with what it waited for in hand, no longer asks for it (the gravestone once still asked
// for the skull with the skull in the bar).
TEST(HintTexts, ANudgeThatNamesAWaitMovesOnOnceTheWaitIsOver) {
  for (const LockHint& hint : lockHints()) {
    const std::string& first = hint.tiers.front();
    bool waits = false;
    for (const char* word :
         {"wakes once", "light once", "only once", "until", "wait for", "will not", "want"}) {
      waits = waits || first.find(word) != std::string::npos;
    }
    if (hint.opensNothing || !waits) continue;
    EXPECT_FALSE(hint.laterNudges.empty()) << hint.lock << " waits and never moves on: " << first;
  }
  const struct {
    const char* lock;
    std::set<std::string> set;
    const char* says;
    const char* never;
  } cases[] = {
      {"14", {}, "once the skull", "awake"},
      {"14", {"KEY_HAVEITEM13"}, "awake", "once the skull"},
      {"16", {"KEY_HAVEITEM12"}, "still wait for the cake", "once the cake"},
      {"16", {"KEY_CAKE"}, "book's matches", "once the cake"},
      {"16", {"KEY_CAKE", "KEY_HAVEITEM12"}, "you hold the matches", "once the cake"},
      {"cauldrons", {"KEY_PANEL1", "KEY_PANEL2"}, "fire burns", "only once"},
      {"cauldrons", {"KEY_PANEL1", "KEY_PANEL2", "KEY_KAMA"}, "want nothing more", "ladle"},
      {"brew", {"KEY_HAVEITEM18"}, "in your bar", "from the cauldrons"},
      {"brew", {"KEY_HAVEITEM18", "KEY_KAMA2"}, "the other still waits", "from the cauldrons"},
      {"17", {"KEY_KAMA1"}, "sleeps until", "panel is awake"},
      {"17", {"KEY_KAMA1", "KEY_KAMA2"}, "awake", "sleeps"},
      {"door", {"KEY_HAVEITEM23"}, "in your bar", "opened panel"},
  };
  for (const auto& c : cases) {
    const auto hint = std::find_if(lockHints().begin(), lockHints().end(),
                                   [&](const LockHint& h) { return h.lock == c.lock; });
    ASSERT_NE(hint, lockHints().end()) << c.lock;
    const std::string& nudge = nudgeOf(
        *hint, [&](const std::string& key) { return static_cast<int32_t>(c.set.count(key)); });
    EXPECT_THAT(nudge, HasSubstr(c.says)) << c.lock << " " << ::testing::PrintToString(c.set);
    EXPECT_THAT(nudge, ::testing::Not(HasSubstr(c.never)))
        << c.lock << " " << ::testing::PrintToString(c.set);
  }
}

// A first tier nudges (what the lock wants, where to look): it names no number of an answer,
// and for the locks whose nudge once gave everything away, not the place of the thing they
// want nor of their clue; those come in the pointer, the answer last.
TEST(HintTexts, TheNudgeGivesAwayNeitherThePlaceNorTheAnswer) {
  const struct {
    const char* lock;
    std::vector<std::string> never;
  } cases[] = {
      {"9", {"window", "tea tin", "sugar", "oil can"}},
      {"4", {"wall cupboard", "cake stand", "pocket watch", "nine"}},
  };
  for (const LockHint& hint : lockHints()) {
    std::vector<std::string> nudges{hint.tiers.front()};
    for (const LaterNudge& later : hint.laterNudges) nudges.push_back(later.nudge);
    for (const std::string& nudge : nudges) {
      EXPECT_EQ(nudge.find_first_of("0123456789"), std::string::npos) << hint.lock << ": " << nudge;
      for (const auto& c : cases) {
        if (hint.lock != c.lock) continue;
        for (const std::string& word : c.never) {
          EXPECT_THAT(nudge, ::testing::Not(HasSubstr(word))) << hint.lock;
        }
      }
    }
    // What the nudge held back is said by a later tier.
    for (const auto& c : cases) {
      if (hint.lock != c.lock) continue;
      const std::string later = hint.tiers[1] + " " + hint.tiers[2];
      EXPECT_THAT(later, HasSubstr(c.never[1])) << hint.lock;
    }
  }
}

TEST(HintTexts, TheirStoreKeysAreNoneOfTheSavedGame) {
  std::set<std::string> saved{std::string(kDate2Key)};
  for (const auto& k : moveManagerKeys()) saved.insert(std::string(k.key));
  for (const auto& k : itemManagerKeys()) saved.insert(std::string(k.key));
  // Being a set, it would come out smaller than 97 if two managers shared a key. A new saved key
  // has to be counted here.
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

#include "backends/sqlite/set_aside.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "scratch.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

// 2026-12-22 21:04:55 wherever the test runs.
std::time_t fixedTime() {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 22;
  local.tm_hour = 21;
  local.tm_min = 4;
  local.tm_sec = 55;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

struct NameCase {
  const char* name;
  std::vector<const char*> taken;  // names already next to the file, after "settings.sqlite3"
  const char* expected;            // the name the file gets, after "settings.sqlite3"
};

// Test names and failure reports show the case by its name.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.name;
}

const NameCase kNameCases[] = {
    {"Free", {}, ".damaged-20261222-210455"},
    {"Taken", {".damaged-20261222-210455"}, ".damaged-20261222-210455-2"},
    {"TakenTwice",
     {".damaged-20261222-210455", ".damaged-20261222-210455-2"},
     ".damaged-20261222-210455-3"},
    // A companion under the new name would be mistaken for the moved file's own.
    {"CompanionNameTaken", {".damaged-20261222-210455-wal"}, ".damaged-20261222-210455-2"},
};

class SqliteSetAsideTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SqliteSetAsideTest, NeverOverwritesAndTakesTheCompanionsAlong) {
  test::ScratchDir dir;
  const fs::path file = dir.path() / "settings.sqlite3";
  const std::vector<std::string> companions = {"", "-wal", "-shm"};
  for (const std::string& suffix : companions)
    test::writeBytes(test::withSuffix(file, suffix), "x" + suffix);
  for (const char* taken : GetParam().taken) test::writeBytes(test::withSuffix(file, taken), "old");

  SetAsideResult result = setAside(file, fixedTime());
  ASSERT_TRUE(result.moved) << result.error;
  EXPECT_EQ(result.movedTo, test::withSuffix(file, GetParam().expected));
  for (const std::string& suffix : companions) {
    EXPECT_FALSE(fs::exists(test::withSuffix(file, suffix))) << suffix;
    EXPECT_EQ(test::readBytes(test::withSuffix(result.movedTo, suffix)), "x" + suffix);
  }
  EXPECT_FALSE(fs::exists(test::withSuffix(result.movedTo, "-journal")));
  for (const char* taken : GetParam().taken) {
    EXPECT_EQ(test::readBytes(test::withSuffix(file, taken)), "old") << taken;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, SqliteSetAsideTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure, or a kill, between the renames: the log never stays beside a file that is not
// its own (a new one would be made there, and SQLite would play the old log into it).
TEST(SqliteSetAside, AFailureBetweenTheMovesLeavesNoLogBesideAFreshFile) {
  const std::vector<std::string> present = {"", "-wal", "-shm"};
  for (size_t failAt = 0; failAt < present.size(); ++failAt) {
    for (bool killed : {false, true}) {
      SCOPED_TRACE("rename " + std::to_string(failAt + 1) + (killed ? ", killed" : ", failed"));
      test::ScratchDir dir;
      const fs::path file = dir.path() / "settings.sqlite3";
      for (const std::string& suffix : present) {
        test::writeBytes(test::withSuffix(file, suffix), "x" + suffix);
      }
      // A kill stops every rename from there on, the undoing too.
      size_t renames = 0;
      bool dead = false;
      const RenameFile rename = [&](const fs::path& from, const fs::path& to, std::string& error) {
        if (dead || renames++ == failAt) {
          dead = killed;
          error = "injected failure";
          return false;
        }
        fs::rename(from, to);
        return true;
      };
      const SetAsideResult result = setAside(file, fixedTime(), rename);
      EXPECT_FALSE(result.moved);
      EXPECT_NE(result.error.find("injected failure"), std::string::npos) << result.error;
      const fs::path target = test::withSuffix(file, ".damaged-20261222-210455");
      if (!killed) {
        // Undone: everything where it was, nothing under the new name.
        for (const std::string& suffix : present) {
          EXPECT_EQ(test::readBytes(test::withSuffix(file, suffix)), "x" + suffix) << suffix;
          EXPECT_FALSE(fs::exists(test::withSuffix(target, suffix))) << suffix;
        }
      }
      // Killed or not: a file gone from its place took its log along, and the file that is
      // still in place is the old one, never a fresh start beside an old log.
      if (!fs::exists(file)) {
        EXPECT_FALSE(fs::exists(test::withSuffix(file, "-wal")));
        EXPECT_EQ(test::readBytes(target), "x");
        EXPECT_EQ(test::readBytes(test::withSuffix(target, "-wal")), "x-wal");
      }
      EXPECT_TRUE(fs::exists(file) || fs::exists(target));
    }
  }
}

}  // namespace
}  // namespace tr

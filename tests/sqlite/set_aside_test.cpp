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

}  // namespace
}  // namespace tr

/*
 * Checks how the path of the settings file is chosen, as pure path arithmetic. The environment
 * values go in as arguments, so no test has to change the process environment. One table covers
 * the default location, and a separate test covers a directory given explicitly.
 */
#include "backends/sqlite/settings_location.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tr {
namespace {

struct LocationCase {
  const char* name;
  const char* xdgDataHome;  // null: unset
  const char* home;
  // An empty string stands for an empty path: no location could be derived.
  const char* expected;
};

// Test names and failure reports show the case by its name.
void PrintTo(const LocationCase& c, std::ostream* out) {
  *out << c.name;
}

// An XDG value counts only when it is absolute: "data" is passed over just like "" or null, and
// the path is built from home. Home must be absolute too, so "home/u" with no XDG value leaves
// nothing to use.
const LocationCase kLocationCases[] = {
    {"XdgDataHome", "/data/u", "/home/u", "/data/u/threerooms/settings.sqlite3"},
    {"XdgUnset", nullptr, "/home/u", "/home/u/.local/share/threerooms/settings.sqlite3"},
    {"XdgEmpty", "", "/home/u", "/home/u/.local/share/threerooms/settings.sqlite3"},
    {"XdgRelative", "data", "/home/u", "/home/u/.local/share/threerooms/settings.sqlite3"},
    {"XdgWithoutHome", "/data/u", nullptr, "/data/u/threerooms/settings.sqlite3"},
    {"NoHome", nullptr, nullptr, ""},
    {"RelativeHome", nullptr, "home/u", ""},
};

class SqliteLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SqliteLocationTest, FollowsTheXdgRules) {
  const LocationCase& c = GetParam();
  EXPECT_EQ(defaultSettingsFile(c.xdgDataHome, c.home).string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, SqliteLocationTest, ::testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteLocation, DataDirectoryOptionWins) {
  EXPECT_EQ(settingsFile("/tmp/run").string(), "/tmp/run/settings.sqlite3");
  // A relative directory stays relative here, unlike in the default location rules.
  EXPECT_EQ(settingsFile("saves").string(), "saves/settings.sqlite3");
  EXPECT_EQ(settingsFileIn("/tmp/run").string(), "/tmp/run/settings.sqlite3");
}

}  // namespace
}  // namespace tr

#include "tests/layout/layout_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tr::test {

std::filesystem::path fixtureAssets() {
  return std::filesystem::path(TR_TESTS_DIR) / "fixtures" / "assets";
}

std::filesystem::path writeLayout(std::string_view name, std::string_view text) {
  // CTest may run the cases of this program side by side, each in its own process.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::path(::testing::TempDir()) / "tr_layout" /
                   (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  const auto file = dir / (std::string(name) + ".json");
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace tr::test

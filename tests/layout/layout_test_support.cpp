#include "tests/layout/layout_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace tr::test {

std::filesystem::path fixtureAssets() {
  return std::filesystem::path(TR_TESTS_DIR) / "fixtures" / "assets";
}

std::filesystem::path writeLayout(std::string_view name, std::string_view text) {
  // CTest may run the cases of this program side by side, each in its own process, and
  // other build trees may run the same cases at the same time.
  // The process's folder goes when the process ends.
  static const struct ProcessFolder {
    std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("tr_layout-" + std::to_string(::getpid()));
    ~ProcessFolder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = folder.path / (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  const auto file = dir / (std::string(name) + ".json");
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace tr::test

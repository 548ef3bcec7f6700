/*
 * Checks readFileText() on real files in a scratch folder: what it reads whole, what it refuses
 * for size, and how it words each failure. Most cases go through readWithCap(), which fixes a
 * small cap and gathers the result, the text and the problem in one Read. The wording is compared
 * exactly, so a changed message has to be changed here too.
 */
#include "platform/file_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace tr::testing {
namespace {

constexpr std::uintmax_t kCap = 1000;

struct Read {
  bool ok;
  std::string text;
  std::string problem;
};

Read readWithCap(const std::filesystem::path& file) {
  Read r;
  r.ok = readFileText(file, kCap, "a test file", r.text, r.problem);
  return r;
}

TEST(FileText, ReadsAFileUpToTheCapWhole) {
  test::ScratchDir dir;
  // The cap itself is still allowed: 1000 bytes are read, 1001 are refused in the next test.
  for (const std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{1}, kCap}) {
    SCOPED_TRACE(size);
    const auto file = dir.path() / "f.txt";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the read.
    std::ofstream(file, std::ios::binary) << std::string(size, 'x');
    const Read r = readWithCap(file);
    EXPECT_TRUE(r.ok) << r.problem;
    EXPECT_EQ(r.text, std::string(size, 'x'));
  }
}

// Past the cap the file is refused with the cap named, whether its size is known beforehand
// (a regular file) or only found by reading (a device that never ends, a pipe).
TEST(FileText, RefusesAnythingPastTheCap) {
  test::ScratchDir dir;
  const auto big = dir.path() / "big.txt";
  std::ofstream(big, std::ios::binary) << std::string(kCap + 1, 'x');
  for (const std::filesystem::path& file : {big, std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(file);
    const Read r = readWithCap(file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, "too large for a test file (over 1000 bytes)");
    // Nothing of a refused file may be left in the text, even where part of it had to be read
    // first.
    EXPECT_EQ(r.text, "");
  }
  std::string text;
  std::string problem;
  // 16u << 20 is 16777216 bytes, which the message gives as 16 MB, while the cap of 1000 is given
  // in bytes.
  EXPECT_FALSE(readFileText("/dev/zero", 16u << 20, "a scenario", text, problem));
  EXPECT_EQ(problem, "too large for a scenario (over 16 MB)");
}

TEST(FileText, SaysWhyAFileCannotBeRead) {
  test::ScratchDir dir;
  const auto locked = dir.path() / "locked.txt";
  std::ofstream(locked) << "x";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  struct Case {
    std::filesystem::path file;
    std::string problem;
  };
  const Case cases[] = {
      {dir.path() / "absent.txt", "no such file"},
      {dir.path(), "it is a folder"},
      {locked, "cannot be read (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.file == locked && std::ifstream(locked).good()) continue;  // root reads it anyway
    const Read r = readWithCap(c.file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, c.problem);
  }
}

}  // namespace
}  // namespace tr::testing

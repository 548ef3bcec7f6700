// Damaged and hostile files: whatever the bytes, the loader answers with a screen or with
// problems, never both, never neither, and never crashes or hangs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/layout/layout_loader.h"
#include "tests/layout/layout_test_support.h"
#include "tests/layout/test_types.h"

namespace tr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Binary mode keeps the bytes as they are on disk, which matters because the tests cut and edit at
// byte positions. A file that cannot be opened gives an empty string, and the truncation test then
// stops at its first assertion.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// loader_ is built from registry_, so registry_ has to stay declared above it. The test types are
// registered in the constructor body, when loader_ already exists.
class LayoutFuzzTest : public ::testing::Test {
 protected:
  LayoutFuzzTest() { registerTestTypes(registry_); }

  // Loads the text and checks the answer is well-formed; returns the problems.
  std::vector<std::string> check(std::string_view text) {
    const auto file = writeLayout("Fuzzed", text);
    std::vector<std::string> problems;
    const auto screen = loader_.load(file, problems);
    // A null screen must come with problems and a real screen with none. Null without problems
    // compares true with true and fails, and so does a screen that arrives together with problems.
    EXPECT_NE(screen == nullptr, problems.empty());
    for (const auto& p : problems) {
      // rfind from position 0 can match only at the start, so this asks whether the message begins
      // with the file's path.
      EXPECT_EQ(p.rfind(file.string(), 0), 0u) << p;
      EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    }
    return problems;
  }

  Registry registry_;
  LayoutLoader loader_{registry_, fixtureAssets()};
  const std::string good_ = readText(fixtureAssets() / "layouts" / "GoodScreen.json");
};

TEST_F(LayoutFuzzTest, EveryTruncationIsOneJsonProblem) {
  ASSERT_THAT(check(good_), IsEmpty());
  // The longest cut drops two bytes, not one: for a 10-byte text the lengths run from 0 to 8. If
  // the file ends in a line break, losing that byte alone would leave a complete layout with
  // nothing to report.
  for (std::size_t length = 0; length + 1 < good_.size(); ++length) {
    const std::string cut = good_.substr(0, length);
    const auto problems = check(cut);
    ASSERT_EQ(problems.size(), 1u) << "cut at " << length;
    // Cut inside a character, the bytes are not UTF-8; cut elsewhere, not JSON.
    EXPECT_THAT(problems[0],
                testing::AnyOf(HasSubstr(": not valid JSON: "), HasSubstr(": not valid UTF-8 "),
                               HasSubstr(": the file is empty")))
        << "cut at " << length;
  }
}

TEST_F(LayoutFuzzTest, SurvivesDamagedBytes) {
  // The fixed seed gives the same run of numbers each time, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 1500; ++round) {
    std::string damaged = good_;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // The remainder needs a non-empty string; the refill at the end of the loop keeps that true
      // for the next edit.
      const std::size_t at = random() % damaged.size();
      switch (random() % 4) {
        case 0:
          damaged[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          damaged.erase(at, 1 + random() % 8);
          break;
        case 2:
          damaged.insert(at, 1, "{}[]\",:0-e.\\"[random() % 12]);
          break;
        default:
          // substr copies the piece before insert moves any bytes. A piece of 0 to 39 bytes can
          // repeat a key or an opening bracket, which gives duplicates and unbalanced nesting.
          damaged.insert(at, damaged.substr(random() % damaged.size(), random() % 40));
      }
      if (damaged.empty()) damaged = "{";
    }
    // Damage can leave a valid layout, such as one with a changed letter in a name, so the result
    // is not compared with anything; the rules inside check() are the test.
    check(damaged);
  }
}

TEST_F(LayoutFuzzTest, SurvivesRandomBytesAndValues) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 200, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    EXPECT_THAT(check(bytes), Not(IsEmpty()));
  }
  // Well-formed JSON of every shape in every place a layout holds a value.
  const std::vector<std::string> values{"null",
                                        "true",
                                        "-0",
                                        "1e308",
                                        "-1e-320",
                                        "\"\"",
                                        "\"\\u0000\"",
                                        "[]",
                                        "{}",
                                        "[[[]]]",
                                        "[null, {}]",
                                        "18446744073709551615",
                                        "-9223372036854775808"};
  const std::vector<std::string> places{
      R"({"canvas": @, "objects": []})",
      R"({"sprites": @, "objects": []})",
      R"({"sprites": {"a": @}, "objects": []})",
      R"({"clips": {"a": @}, "objects": []})",
      R"({"objects": @})",
      R"({"objects": [@]})",
      R"({"objects": [{"name": @}]})",
      R"({"objects": [{"name": "A", "position": @, "size": @, "scale": @}]})",
      R"({"objects": [{"name": "A", "active": @, "survive": @, "children": @}]})",
      R"({"objects": [{"name": "A", "components": @}]})",
      R"({"objects": [{"name": "A", "components": [@]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": @}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Controller", "count": @,
          "speed": @, "enabled": @, "label": @, "tint": @, "steps": @, "target": @,
          "targets": @, "icon": @, "frames": @, "sound": @, "sounds": @, "onDone": @}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Button", "onTap": [@]}]}]})",
  };
  for (const auto& place : places) {
    for (const auto& value : values) {
      std::string text = place;
      // One value fills every @ of a place at once. The search resumes after the inserted text.
      for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        text.replace(at, 1, value);
        at += value.size();
      }
      check(text);
    }
  }
}

TEST_F(LayoutFuzzTest, CapsTheNesting) {
  EXPECT_THAT(check(std::string(100000, '[')),
              ElementsAre(HasSubstr(":1:101: nested more than 100 levels deep")));
  // The opening {"objects": [ takes 13 columns and two levels. Another 98 brackets reach level 100
  // at column 111, so column 112 holds the first one too many.
  EXPECT_THAT(check("{\"objects\": [" + std::string(100000, '[') + "\n"),
              ElementsAre(HasSubstr(":1:112: nested more than 100 levels deep")));

  // Objects inside objects: each level is an object in a "children" array.
  const auto chain = [](int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
      text += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
    text += "]";
    for (int i = 0; i < levels; ++i) text += "}]";
    return text + "}";
  };
  // The top object and its array are two levels and each link adds two more: 49 links make 100
  // levels, which is allowed, and 50 make 102.
  EXPECT_THAT(check(chain(49)), IsEmpty());
  EXPECT_THAT(check(chain(50)), ElementsAre(HasSubstr("nested more than 100 levels deep")));
}

TEST_F(LayoutFuzzTest, ManyProblemsAreAllListed) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 2000; ++i) {
    text += std::string(i ? "," : "") + R"({"name": "Same", "postion": 0})";
  }
  const auto problems = check(text + "]}");
  // The misspelt key gives 2000 problems, one per object. The repeated name gives 1999, because
  // the first object to use it is not a duplicate.
  EXPECT_EQ(problems.size(), 2000u + 1999u);
}

}  // namespace
}  // namespace tr::test

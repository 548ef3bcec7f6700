/*
 * Feeds scenario text to parseScript and checks the steps and problems that come back, without
 * loading a screen or playing anything. Tests of readable text go through parseClean, which turns
 * each reported problem into a test failure; tests of refused text call parseScript directly and
 * look at the problem list. Messages are compared whole, usage hint included, so rewording one in
 * the parser means changing the matching rows here too.
 */
#include <gtest/gtest.h>

#include "backends/headless/script_parser.h"

namespace tr::testing {
namespace {

// Parses text that is meant to be valid. ADD_FAILURE records a failure without leaving the
// function, so every problem is printed and the steps are still returned. Callers check the size
// with ASSERT_EQ before they index, because a refused line leaves fewer steps than expected.
std::vector<ScriptStep> parseClean(std::string_view text) {
  std::vector<ScriptProblem> problems;
  std::vector<ScriptStep> steps = parseScript(text, problems);
  for (const auto& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.message;
  return steps;
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  const auto steps = parseClean(
      "# a scenario\n"
      "\n"
      "   \t\r\n"
      "frames 3   # three of them\n"
      "wait 0.5\r\n"
      "tap -10 20.5");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].line, 4);
  EXPECT_EQ(steps[0].verb, ScriptVerb::Frames);
  EXPECT_EQ(steps[0].args[0].number, 3);
  EXPECT_EQ(steps[1].line, 5);
  // 0.5, -10 and 20.5 have exact binary forms, so they can be compared without a tolerance.
  EXPECT_EQ(steps[1].args[0].number, 0.5);
  EXPECT_EQ(steps[2].args[0].number, -10);
  EXPECT_EQ(steps[2].args[1].number, 20.5);
}

// Without quotes, what follows the last dot is the member: Room.A.move is the member move of
// Room.A, and Door leaves the member empty. In quotes "Room.A" is one object, where the bare form
// would be read as member A of Room. Brackets come off the member, so views[12] gives views and
// 12.
TEST(ScriptParser, NamesSplitAtTheLastDotAndQuotedNamesStayWhole) {
  struct Case {
    std::string line;
    std::string object;
    std::string member;
    // Empty when the name has no brackets, which is not the same as index 0.
    std::optional<size_t> index;
  };
  const Case cases[] = {
      {"expect-visible Door", "Door", "", std::nullopt},
      {"expect-visible MoveManager.move", "MoveManager", "move", std::nullopt},
      {"expect-visible MoveManager.views[12]", "MoveManager", "views", 12},
      {"expect-visible Room.A.move", "Room.A", "move", std::nullopt},
      {"expect-visible \"Room.A\"", "Room.A", "", std::nullopt},
      {"expect-visible \"Big Door\"", "Big Door", "", std::nullopt},
      {"call TitleManager.PushNewGame", "TitleManager", "PushNewGame", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto steps = parseClean(c.line);
    ASSERT_EQ(steps.size(), 1u);
    const ScriptPath& p = steps[0].args[0].path;
    EXPECT_EQ(p.object, c.object);
    EXPECT_EQ(p.member, c.member);
    EXPECT_EQ(p.index, c.index);
  }
}

// The spelling alone decides the type. A dot or an exponent makes a Float, so 1e3 is one although
// its value is whole; quotes make a String, so "true" in quotes is no Bool and a # inside them
// starts no comment.
TEST(ScriptParser, ReadsValuesByTheirForm) {
  using T = ScriptValue::Type;
  struct Case {
    std::string literal;
    T type;
    // What show() must print. Strings come back quoted and escaped, so 1e3 is the one row whose
    // spelling changes, to 1000.
    std::string shown;
  };
  const Case cases[] = {
      {"42", T::Int, "42"},
      {"-7", T::Int, "-7"},
      {"0.25", T::Float, "0.25"},
      {"1e3", T::Float, "1000"},
      {"true", T::Bool, "true"},
      {"false", T::Bool, "false"},
      {"\"true\"", T::String, "\"true\""},
      {"\"\"", T::String, "\"\""},
      {"\"say \\\"hi\\\" \\\\ bye\"", T::String, "\"say \\\"hi\\\" \\\\ bye\""},
      {"\"# not a comment\"", T::String, "\"# not a comment\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    const auto steps = parseClean("expect P.f == " + c.literal);
    ASSERT_EQ(steps.size(), 1u);
    // The path and the operator come first, so the value is argument 2.
    const ScriptValue& v = steps[0].args[2].value;
    EXPECT_EQ(v.type, c.type);
    EXPECT_EQ(v.show(), c.shown);
  }
  const auto steps = parseClean("expect P.f == \"a \\\"b\\\"\"");
  ASSERT_EQ(steps.size(), 1u);
  // text holds plain characters and show() puts the escapes back. Checking show() alone would miss
  // a parser that left the backslashes in text.
  EXPECT_EQ(steps[0].args[2].value.text, "a \"b\"");
  // A line shown on two lines: \n in the script, and shown back the same way.
  const auto lines = parseClean("expect P.f == \"one\\ntwo\"");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args[2].value.text, "one\ntwo");
  EXPECT_EQ(lines[0].args[2].value.show(), "\"one\\ntwo\"");
}

TEST(ScriptParser, ReportsEveryLineItCannotReadAndNothingElse) {
  std::vector<ScriptProblem> problems;
  const auto steps = parseScript(
      "frames 1\n"
      "tapp 1 2\n"
      "tap 1\n"
      "tap 1 two\n"
      "wait -1\n"
      "frame-time 0\n"
      "frames 1.5\n"
      "expect P.f = 3\n"
      "expect P.f == hello\n"
      "expect P.f == \"open\n"
      "expect P.f == \"a\"b\n"
      "expect P.f == 3000000000\n"
      "expect-store K == 0.5\n"
      "store K absent\n"
      "call Door\n"
      "expect-visible Door[2]\n"
      "expect-visible P.f[x]\n"
      "screenshot out.jpg\n"
      "expect P.f == \"\\t\"\n"
      "frames 2\n",
      problems);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].line, 20);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "unknown verb \"tapp\""},
      {3, "expected tap X Y"},
      {4, "not a number: two (expected tap X Y)"},
      {5, "a wait must be from 0 to 600 seconds: -1 (expected wait SECONDS)"},
      {6, "the frame time must be from 0.001 to 1 seconds: 0 (expected frame-time SECONDS)"},
      {7, "not a number of frames from 0 to 600000: 1.5 (expected frames N)"},
      {8, "expected == or !=, found = (expected expect Object.field == VALUE (or !=))"},
      {9,
       "not a value: hello (strings are written in double quotes) (expected expect "
       "Object.field == VALUE (or !=))"},
      {10, "a string is not closed with \""},
      {11, "a string must be followed by a space"},
      {12,
       "3000000000 is outside the 32-bit integer range (expected expect Object.field == VALUE "
       "(or !=))"},
      {13,
       "the store holds integers: expected an integer or absent, found 0.5 (expected "
       "expect-store KEY == VALUE (or !=; VALUE may be absent))"},
      {14, "not an integer: absent (expected store KEY VALUE)"},
      {15, "\"Door\": expected Object.Handler (expected call Object.Handler)"},
      {16,
       "\"Door[2]\": an index belongs to a field, as in Object.field[2] (expected "
       "expect-visible NAME)"},
      {17,
       "\"P.f[x]\": an index is a whole number in brackets, as in Object.field[2] (expected "
       "expect-visible NAME)"},
      {18, "a screenshot is a .png file: out.jpg (expected screenshot FILE.png)"},
      {19, "only \\\", \\\\ and \\n may follow a backslash in a string"},
  };
  // Ends the test on a missing or extra problem, since the loop indexes both lists.
  ASSERT_EQ(problems.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(problems[i].line, expected[i].first);
    EXPECT_EQ(problems[i].message, expected[i].second);
  }
}

// Every time the runner would have to count down, and every frame length, is refused unless
// the clock can reach it in a bounded number of frames: a float too small becomes 0, a
// number too large becomes infinite, and either way a wait would never end.
TEST(ScriptParser, RefusesTimesTheClockCannotReach) {
  struct Case {
    const char* line;
    const char* message;  // empty: accepted
  };
  // As a float 1e-300 becomes 0 and 1e39 overflows, while 1e-45 stays above 0 but far below 0.001.
  // Limits belong to their range, so 0.001, 1, 600 and 600000 pass. A wait may be 0, so wait
  // 1e-300 passes where the same frame time is refused. Messages repeat the number as it was
  // written, not as it was converted.
  const Case cases[] = {
      {"frame-time 1e-300",
       "the frame time must be from 0.001 to 1 seconds: 1e-300 (expected frame-time SECONDS)"},
      {"frame-time 1e-45",
       "the frame time must be from 0.001 to 1 seconds: 1e-45 (expected frame-time SECONDS)"},
      {"frame-time 1e39",
       "the frame time must be from 0.001 to 1 seconds: 1e39 (expected frame-time SECONDS)"},
      {"frame-time 2",
       "the frame time must be from 0.001 to 1 seconds: 2 (expected frame-time SECONDS)"},
      {"frame-time -0.5",
       "the frame time must be from 0.001 to 1 seconds: -0.5 (expected frame-time SECONDS)"},
      {"frame-time 0.001", ""},
      {"frame-time 1", ""},
      {"wait 1e300", "a wait must be from 0 to 600 seconds: 1e300 (expected wait SECONDS)"},
      {"wait 601", "a wait must be from 0 to 600 seconds: 601 (expected wait SECONDS)"},
      {"wait -1", "a wait must be from 0 to 600 seconds: -1 (expected wait SECONDS)"},
      {"wait 1e-300", ""},
      {"wait 600", ""},
      {"frames 2147483647",
       "not a number of frames from 0 to 600000: 2147483647 (expected frames N)"},
      {"frames 600000", ""},
  };
  for (const Case& c : cases) {
    std::vector<ScriptProblem> problems;
    parseScript(c.line, problems);
    if (*c.message == '\0') {
      // The streamed text is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(problems.empty()) << c.line << ": " << problems.front().message;
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.line;
      EXPECT_EQ(problems[0].message, c.message);
    }
  }
}

// The name needs a dot and something before it: .png alone and apng are both refused, whatever the
// case of the letters.
TEST(ScriptParser, AScreenshotIsAPngInAnyCase) {
  for (const char* line : {"screenshot a.png", "screenshot A.PNG", "screenshot \"my shot.Png\""}) {
    std::vector<ScriptProblem> problems;
    parseScript(line, problems);
    EXPECT_TRUE(problems.empty()) << line;
  }
  for (const char* line : {"screenshot a.jpg", "screenshot .png", "screenshot apng"}) {
    std::vector<ScriptProblem> problems;
    parseScript(line, problems);
    EXPECT_EQ(problems.size(), 1u) << line;
  }
}

}  // namespace
}  // namespace tr::testing

// Reading the scripts that play the real window in tests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/sdl/input_script.h"

namespace tr::sdl {
namespace {

using ::testing::ElementsAre;
using V = InputStep::Verb;

TEST(InputScriptTest, ReadsEveryStepWithItsLine) {
  std::vector<std::string> problems;
  const auto script = InputScript::parse(
      "# start\n"
      "wait-screen TitleScene\n"
      "\n"
      "wait 2.5   # let the fade end\n"
      "click-object NewGame\n"
      "click -150 70\n"
      "wait-shown TurnRight 12\n"
      "wait-hidden Cover\n"
      "screenshot out/before.png\n"
      "minimise\n"
      "foreground\n"
      "quit\n",
      "play.input", problems);
  // An assertion, not an expectation, because the script is dereferenced next. The collected
  // problems are printed when it fails.
  ASSERT_TRUE(script) << ::testing::PrintToString(problems);
  const auto& s = script->steps();
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0].verb, V::WaitScreen);
  EXPECT_EQ(s[0].name, "TitleScene");
  // This line of the script gives no seconds, so the default limit is filled in. The "wait-shown
  // TurnRight 12" step below shows a written limit taking its place.
  EXPECT_EQ(s[0].seconds, InputScript::kDefaultTimeLimit);
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[1].verb, V::Wait);
  // The comment after the number has to be cut off before the arguments are read. 2.5 has an exact
  // binary form, so comparing with equality is sound.
  EXPECT_EQ(s[1].seconds, 2.5);
  EXPECT_EQ(s[1].line, 4);
  EXPECT_EQ(s[2].verb, V::ClickObject);
  EXPECT_EQ(s[2].name, "NewGame");
  EXPECT_EQ(s[3].verb, V::Click);
  EXPECT_EQ(s[3].point, (Vec2{-150, 70}));
  EXPECT_EQ(s[4].verb, V::WaitShown);
  EXPECT_EQ(s[4].seconds, 12);
  EXPECT_EQ(s[5].verb, V::WaitHidden);
  EXPECT_EQ(s[5].name, "Cover");
  EXPECT_EQ(s[6].verb, V::Screenshot);
  EXPECT_EQ(s[6].file, "out/before.png");
  EXPECT_EQ(s[7].verb, V::Minimise);
  EXPECT_EQ(s[8].verb, V::Foreground);
  EXPECT_EQ(s[9].verb, V::Quit);
}

// Parsing goes on past a bad line, so one run lists each mistake. The last line, "wait 1", is good
// and adds no message, yet the result is still empty: a script with any bad line yields no steps
// at all.
TEST(InputScriptTest, EveryLineThatCannotBeReadIsReportedAndNothingPlays) {
  std::vector<std::string> problems;
  const auto script = InputScript::parse(
      "wait\n"
      "wait -1\n"
      "wait soon\n"
      "click 10\n"
      "click 1 2 3\n"
      "click-object\n"
      "wait-screen\n"
      "wait-shown A 0\n"
      "screenshot\n"
      "quit now\n"
      "restore 2\n"
      "jump 3\n"
      "wait 1\n",
      "bad.input", problems);
  EXPECT_FALSE(script);
  // ElementsAre fixes the number and order of messages as well as their text. A missing, surplus
  // or out-of-range argument gets the usage of its step, so "wait -1" and "wait soon" read alike,
  // and a limit of 0 is refused. An unknown step has no usage and is quoted instead.
  EXPECT_THAT(
      problems,
      ElementsAre("bad.input:1: expected wait SECONDS", "bad.input:2: expected wait SECONDS",
                  "bad.input:3: expected wait SECONDS", "bad.input:4: expected click X Y",
                  "bad.input:5: expected click X Y", "bad.input:6: expected click-object NAME",
                  "bad.input:7: expected wait-screen NAME [SECONDS]",
                  "bad.input:8: expected wait-shown NAME [SECONDS]",
                  "bad.input:9: expected screenshot FILE.png", "bad.input:10: expected quit",
                  "bad.input:11: expected restore", "bad.input:12: unknown step \"jump\""));
}

TEST(InputScriptTest, KeysAreNamedAsSdlNamesThem) {
  std::vector<std::string> problems;
  const auto script = InputScript::parse("key Left\nkey Escape\nkey H\n", "keys.input", problems);
  ASSERT_TRUE(script) << ::testing::PrintToString(problems);
  ASSERT_EQ(script->steps().size(), 3u);
  EXPECT_EQ(script->steps()[0].verb, InputStep::Verb::Key);
  EXPECT_EQ(script->steps()[1].name, "Escape");
  // A key name is checked while parsing, not when the step is played: NoSuchKey fails here with
  // the same usage as a missing name or a second one.
  const auto bad =
      InputScript::parse("key\nkey NoSuchKey\nkey Left Right\n", "bad.input", problems);
  EXPECT_FALSE(bad);
  const std::string usage = "expected key NAME (as SDL names keys: Left, Escape, H)";
  EXPECT_THAT(problems, ElementsAre("bad.input:1: " + usage, "bad.input:2: " + usage,
                                    "bad.input:3: " + usage));
}

TEST(InputScriptTest, TheWindowsOwnStepsForItsAdverts) {
  std::vector<std::string> problems;
  const auto script = InputScript::parse(
      "wait-covered\n"
      "wait-uncovered 3\n"
      "click-window 0.93 0.05\n"
      "screenshot-window all.png\n"
      "expect-screen TitleScene\n",
      "adverts.input", problems);
  ASSERT_TRUE(script) << ::testing::PrintToString(problems);
  const auto& s = script->steps();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].verb, V::WaitCovered);
  EXPECT_EQ(s[0].seconds, InputScript::kDefaultTimeLimit);
  EXPECT_EQ(s[1].verb, V::WaitUncovered);
  // This wait takes no name, so its first argument is already the optional limit.
  EXPECT_EQ(s[1].seconds, 3);
  EXPECT_EQ(s[2].verb, V::ClickWindow);
  EXPECT_EQ(s[2].point, (Vec2{0.93f, 0.05f}));
  EXPECT_EQ(s[3].verb, V::ScreenshotWindow);
  EXPECT_EQ(s[3].file, "all.png");
  EXPECT_EQ(s[4].verb, V::ExpectScreen);
  EXPECT_EQ(s[4].name, "TitleScene");

  // Emptied so that the exact match below sees just the second script's messages.
  problems.clear();
  EXPECT_FALSE(
      InputScript::parse("click-window 1.5 0\nclick-window 0.5\nwait-covered 0\nexpect-screen\n",
                         "bad.input", problems));
  // A fraction beyond 1 and a missing second fraction share one message. The covered wait may
  // leave out its limit but may not give 0, and expect-screen must have a name.
  EXPECT_THAT(problems, ElementsAre("bad.input:1: expected click-window FX FY (each from 0 to 1)",
                                    "bad.input:2: expected click-window FX FY (each from 0 to 1)",
                                    "bad.input:3: expected wait-covered [SECONDS]",
                                    "bad.input:4: expected expect-screen NAME"));
}

// The optional last word "touch" sets a flag on the step, for a press at a point and for one on an
// object. Without it the flag stays false, as the first step shows.
TEST(InputScriptTest, APressIsHeldUntilItsRelease) {
  std::vector<std::string> problems;
  const auto script = InputScript::parse(
      "press-object Hotspot\npress 10 -20 touch\nrelease\npress-object Door touch\n", "hold.input",
      problems);
  ASSERT_TRUE(script) << ::testing::PrintToString(problems);
  const auto& s = script->steps();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].verb, V::PressObject);
  EXPECT_EQ(s[0].name, "Hotspot");
  EXPECT_FALSE(s[0].touch);
  EXPECT_EQ(s[1].verb, V::Press);
  EXPECT_EQ(s[1].point, (Vec2{10, -20}));
  EXPECT_TRUE(s[1].touch);
  EXPECT_EQ(s[2].verb, V::Release);
  EXPECT_TRUE(s[3].touch);

  problems.clear();
  EXPECT_FALSE(InputScript::parse(
      "press 10\npress 1 2 finger\npress-object\npress-object A mouse\nrelease now\n", "bad.input",
      problems));
  // "touch" is the one word taken in that place: "finger" and "mouse" are errors and don't fall
  // back to an ordinary press. A release takes no argument.
  EXPECT_THAT(problems, ElementsAre("bad.input:1: expected press X Y [touch]",
                                    "bad.input:2: expected press X Y [touch]",
                                    "bad.input:3: expected press-object NAME [touch]",
                                    "bad.input:4: expected press-object NAME [touch]",
                                    "bad.input:5: expected release"));
}

TEST(InputScriptTest, AMissingFileIsNamed) {
  std::vector<std::string> problems;
  EXPECT_FALSE(InputScript::load("/no/such/dir/play.input", problems));
  // With no text to read there is no line to name, so the single message carries the path and the
  // reason.
  EXPECT_THAT(problems,
              ElementsAre("cannot read the input script /no/such/dir/play.input: no such file"));
}

}  // namespace
}  // namespace tr::sdl

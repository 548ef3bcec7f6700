// `threerooms screenshot`, run as the program it is: a picture without any display.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "backends/sdl/pixels.h"
#include "backends/sdl/session.h"
#include "tests/sdl/run_program.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

using ::testing::HasSubstr;

// Each test gets its own scratch folder, which is also where the program runs. A relative name on
// the command line, such as "title.png", is therefore the same file that file("title.png") gives
// the test.
class ScreenshotCommandTest : public ::testing::Test {
 protected:
  // Takes the arguments by value because the program's path and the subcommand are put in front of
  // them; callers pass only what follows "screenshot".
  sdltest::ProgramResult screenshot(std::vector<std::string> args) {
    args.insert(args.begin(), {TR_THREEROOMS, "screenshot"});
    // No display at all: the command must not need one.
    return sdltest::runProgram(args, dir_.path(), {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  }
  // Without text this only forms the path and creates nothing, so the tests can ask whether the
  // program wrote a file without making it themselves.
  std::filesystem::path file(const std::string& name, const std::string& text = "") {
    const auto path = dir_.path() / name;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the program starts.
    if (!text.empty()) std::ofstream(path) << text;
    return path;
  }
  // Estimates how varied a picture is by counting the distinct colours among every seventh pixel.
  static size_t colours(const Pixels& p) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 7) {
      // Keeps the top 5 bits of each channel, so near-equal shades count once. Red 255, green 0,
      // blue 8 becomes 31 << 10 | 0 << 5 | 1 = 31745.
      seen.insert(static_cast<uint32_t>(p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 |
                  (p.rgba[i + 2] >> 3));
    }
    return seen.size();
  }

  test::ScratchDir dir_;
};

TEST_F(ScreenshotCommandTest, DrawsTheTitleScreenAtTheAskedSize) {
  // The empty size stands for leaving --size out, which must give the default of 720 by 1280.
  for (const auto& [size, w, h] : {std::tuple{"", 720, 1280}, std::tuple{"1080x1920", 1080, 1920},
                                   std::tuple{"800x600", 800, 600}}) {
    SCOPED_TRACE(size);
    std::vector<std::string> args{"--screen", "TitleScene"};
    if (*size) args.insert(args.end(), {"--size", size});
    args.push_back("title.png");
    const auto run = screenshot(args);
    ASSERT_EQ(run.status, 0) << run.output;
    Session session(Session::Video::None);
    Pixels p;
    std::string error;
    ASSERT_TRUE(readPng(file("title.png"), p, error)) << error;
    EXPECT_EQ(p.width, w);
    EXPECT_EQ(p.height, h);
    EXPECT_GT(colours(p), 20u) << "a picture, not a blank";
  }
}

// The share of the most common colour.
double dominantShare(const Pixels& p) {
  // Counts whole 8-bit channels over every pixel, unlike colours(), so two shades one step apart
  // are different colours here.
  std::map<uint32_t, size_t> counts;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    ++counts[static_cast<uint32_t>(p.rgba[i]) << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]];
  }
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return static_cast<double>(most) / static_cast<double>(p.rgba.size() / 4);
}

TEST_F(ScreenshotCommandTest, TheGamesScreensAndViewsDrawAsPicturesOfTheirOwn) {
  // The scenarios are named by a path from the tests' directory because the program runs in the
  // scratch folder.
  const std::string screens = std::string(TR_TESTS_DIR) + "/screens/";
  ASSERT_EQ(screenshot({"--screen", "TitleScene", "loading.png"}).status, 0);
  ASSERT_EQ(screenshot({"--script", screens + "title.scn", "title.png"}).status, 0);
  // The wall pictures read below come from this run besides last.png, which is not compared.
  const auto views = screenshot({"--script", screens + "game_views.scn", "last.png"});
  ASSERT_EQ(views.status, 0) << views.output;
  Session session(Session::Video::None);
  std::vector<Pixels> pictures;
  for (const char* name :
       {"loading.png", "title.png", "wall_front.png", "wall_right.png", "wall_back.png"}) {
    SCOPED_TRACE(name);
    Pixels p;
    std::string error;
    ASSERT_TRUE(readPng(file(name), p, error)) << error;
    // With 1000 pixels, 900 of one colour give exactly 0.9 and already fail.
    EXPECT_LT(dominantShare(p), 0.9) << "nearly one colour";
    // Each picture is held against all those read before it, so the five make ten pairs, and a
    // view that failed to change shows up whichever one it repeats.
    for (const Pixels& other : pictures) EXPECT_NE(p.rgba, other.rgba) << "the same as one before";
    pictures.push_back(std::move(p));
  }
}

TEST_F(ScreenshotCommandTest, ScreenshotLinesOfTheScenarioAreDrawnToo) {
  // The screenshot line comes before the scenario's end, so first.png is written on the way and
  // last.png for the command itself.
  file("two.scn", "frames 2\nscreenshot \"first.png\"\nwait 1\n");
  const auto run = screenshot({"--script", "two.scn", "last.png"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(file("first.png")));
  EXPECT_TRUE(std::filesystem::is_regular_file(file("last.png")));
}

TEST_F(ScreenshotCommandTest, AFailingScenarioNamesItsOwnLineAndDrawsNothing) {
  file("fails.scn", "# a comment\nframes 1\nexpect-visible NoSuchObject\n");
  // Asking for a screen on the command line as well must not shift the line number reported for
  // the scenario.
  for (bool withScreen : {false, true}) {
    std::vector<std::string> args;
    if (withScreen) args = {"--screen", "TitleScene"};
    args.insert(args.end(), {"--script", "fails.scn", "never.png"});
    const auto run = screenshot(args);
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("fails.scn:3:")) << "with --screen: " << withScreen;
    EXPECT_FALSE(std::filesystem::exists(file("never.png")));
  }
}

TEST_F(ScreenshotCommandTest, ABadCommandLineIsExplainedWithStatus2) {
  // In turn: no picture, two pictures, a size that is no number, a zero width, an option without
  // its value, an unknown option, and a scenario that does not exist.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"a.png", "b.png"},
      {"--size", "big", "a.png"},
      {"--size", "0x100", "a.png"},
      {"--screen"},
      {"--frobnicate", "a.png"},
      {"--script", "missing.scn", "a.png"},
  };
  for (const auto& args : bad) {
    const auto run = screenshot(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args) << "\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr("threerooms screenshot: ")) << ::testing::PrintToString(args);
  }
}

// The picture's own file is the command's business: a place it cannot be written is said on
// standard error as the command's error, with a status of its own, not as a line of a
// scenario the user never wrote; any case of ".png" is a PNG.
TEST_F(ScreenshotCommandTest, APictureThatCannotBeWrittenIsTheCommandsOwnError) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* errors;  // what standard error holds, whole
  };
  // Status 3 is for a picture that cannot be opened for writing, with or without a scenario, and 2
  // for a name with another extension.
  const Case cases[] = {
      {{"no-such-folder/out.png"},
       3,
       "threerooms screenshot: cannot write no-such-folder/out.png: Couldn't open "
       "no-such-folder/out.png\n"},
      {{"--script", "one.scn", "no-such-folder/out.png"},
       3,
       "threerooms screenshot: cannot write no-such-folder/out.png: Couldn't open "
       "no-such-folder/out.png\n"},
      {{"out.jpg"},
       2,
       "threerooms screenshot: the picture goes into a .png file, not \"out.jpg\"\n"},
      {{"OUT.PNG"}, 0, ""},
      {{"--script", "one.scn", "Shot.Png"}, 0, ""},
  };
  // Written before the loop so that the cases with --script get past reading the scenario and
  // reach the writing of the picture.
  file("one.scn", "frames 1\n");
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {TR_THREEROOMS, "screenshot"});
    // Calls runProgram directly, not through screenshot(), because the two output streams have to
    // be told apart here.
    const auto run = sdltest::runProgram(
        args, dir_.path(), {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, sdltest::Errors::Apart);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.status, c.status) << run.output << run.errors;
    if (c.status == 2) {
      // rfind from position 0 can match only at the very start, so this is a prefix test.
      EXPECT_EQ(run.errors.rfind(c.errors, 0), 0u) << run.errors;  // the usage follows
    } else {
      EXPECT_EQ(run.errors, c.errors);
    }
    if (c.status == 0) {
      // The picture's name is the last argument in every case.
      EXPECT_TRUE(std::filesystem::is_regular_file(file(c.args.back())));
    } else {
      EXPECT_EQ(run.output, "");
    }
  }
}

}  // namespace
}  // namespace tr::sdl

// The game's window command, run as the program it is, on SDL's dummy display (it draws
// into memory and shows nothing).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/sdl/run_program.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

using ::testing::HasSubstr;

// Runs the game in the test's scratch folder, so relative names in the arguments, such as "saved",
// land under dir. The sound driver is a parameter so that a test can name one that does not exist.
sdltest::ProgramResult game(const test::ScratchDir& dir, std::vector<std::string> args,
                            const std::string& audio = "dummy") {
  args.insert(args.begin(), TR_THREEROOMS);
  return sdltest::runProgram(args, dir.path(),
                             {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", audio}});
}

TEST(WindowCommandTest, PlaysTheFramesAskedForAndSavesOnTheWayOut) {
  test::ScratchDir dir;
  // The frame limit makes the game leave by itself; without it or a script that quits, the run
  // would have nothing to end it.
  const auto run = game(dir, {"--frames", "5", "--data-dir", "saved", "--size", "360x640"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "saved" / "settings.sqlite3"));
}

TEST(WindowCommandTest, WithoutASoundDeviceItPlaysSilentlyAndSaysSoOnce) {
  test::ScratchDir dir;
  // Thirty frames leave room for a message repeated from frame to frame to show up.
  const auto run = game(dir, {"--frames", "30", "--data-dir", "saved"}, "no-such-driver");
  EXPECT_EQ(run.status, 0) << run.output;
  const size_t first = run.output.find("no sound");
  ASSERT_NE(first, std::string::npos) << run.output;
  // The second search starts one character past the first match, so it finds only a further
  // message.
  EXPECT_EQ(run.output.find("no sound", first + 1), std::string::npos) << run.output;
}

TEST(WindowCommandTest, ABadCommandLineIsExplainedWithStatus2) {
  test::ScratchDir dir;
  // Covers options without a value, a frame count of zero or no number, sizes without two numbers,
  // an unknown option, and a script that does not exist.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},         {"--frames", "0"},
      {"--frames", "many"}, {"--size", "wide"},
      {"--size", "100x"},   {"--data-dir"},
      {"--colour", "red"},  {"--input-script", "missing.input"},
  };
  for (const auto& args : bad) {
    const auto run = game(dir, args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args) << "\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr("threerooms: ")) << ::testing::PrintToString(args);
  }
  // This script exists but its first line cannot be parsed, so the message has to name the file,
  // the line and the form expected. It counts as a bad command line, with status 2.
  std::ofstream(dir.path() / "broken.input") << "click here\n";
  const auto run = game(dir, {"--input-script", "broken.input"});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.output, HasSubstr("broken.input:1: expected click X Y"));
}

TEST(WindowCommandTest, AFailingInputScriptEndsThePlayWithStatus1) {
  test::ScratchDir dir;
  // The line is well formed and fails only once the game is running, when the object has not
  // appeared within the time given. That is why the status is 1 here and not 2.
  std::ofstream(dir.path() / "lost.input") << "wait-shown NoSuchButton 0.2\n";
  const auto run = game(dir, {"--input-script", "lost.input", "--data-dir", "saved"});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("lost.input:1: NoSuchButton was not shown"));
}

TEST(WindowCommandTest, WhileMinimisedOrInTheBackgroundTheGameStandsStill) {
  test::ScratchDir dir;
  // The title screen takes its loading picture away after 5 s of game time. Each pause
  // lasts longer than that; only the time in between counts.
  std::ofstream(dir.path() / "pause.input") << "minimise\n"
                                               "wait 5.5\n"
                                               "restore\n"
                                               "wait-shown Load_Gamen 0.1\n"
                                               "background\n"
                                               "wait 5.5\n"
                                               "foreground\n"
                                               "wait-shown Load_Gamen 0.1\n"
                                               "wait-hidden Load_Gamen 10\n"
                                               "quit\n";
  // The pauses add up to 11 s. Had either one counted, the 5 s would be over and the wait-shown
  // after it would fail, ending the run with status 1. The last wait-hidden shows that the clock
  // runs again afterwards.
  const auto run = game(dir, {"--input-script", "pause.input", "--data-dir", "saved"});
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(WindowCommandTest, BadAdvertSettingsAreNamedAndTheGamePlaysWithoutAdverts) {
  test::ScratchDir dir;
  // The game's own assets, but for a settings file with a unit identifier holding a space,
  // one holding quotes, and one left out. They are copies: pictures linked from elsewhere
  // would be refused as lying outside the assets folder. The copies keep their times, so the
  // pictures cooked from the originals are still taken.
  namespace fs = std::filesystem;
  const fs::path assets = dir.path() / "assets";
  for (const auto& entry : fs::recursive_directory_iterator(TR_ASSETS_DIR)) {
    const fs::path copy = assets / entry.path().lexically_relative(TR_ASSETS_DIR);
    if (entry.is_directory()) {
      fs::create_directories(copy);
    } else if (copy != assets / "settings.json") {
      fs::copy_file(entry.path(), copy);
      fs::last_write_time(copy, entry.last_write_time());
    }
  }
  std::ofstream(assets / "settings.json") << R"({
    "storePageUrl": "https://three-rooms-game.example/store",
    "androidBannerUnitId": "house banner",
    "iosBannerUnitId": "house/banner.ios",
    "androidInterstitialUnitId": "house/\"full\""
  })";
  // No full-screen advert stops the clock, so the game screen comes 5 s after New Game.
  std::ofstream(dir.path() / "play.input") << "wait-hidden Load_Gamen 20\n"
                                              "wait-hidden Fadeinwall 20\n"
                                              "click-object NewGame\n"
                                              "wait-screen GameScene 10\n"
                                              "wait 1\n"
                                              "quit\n";
  const auto run = sdltest::runProgram(
      {TR_THREEROOMS, "--input-script", "play.input", "--data-dir", "saved"}, dir.path(),
      {{"SDL_VIDEODRIVER", "dummy"},
       {"SDL_AUDIODRIVER", "dummy"},
       {"THREEROOMS_ASSETS", assets.string()}});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("\"androidBannerUnitId\": \"house banner\" is not an advert "
                                    "unit identifier"));
  EXPECT_THAT(run.output, HasSubstr("\"androidInterstitialUnitId\": \"house/\\\"full\\\"\" is "
                                    "not an advert unit identifier"));
  EXPECT_THAT(run.output, HasSubstr("\"iosInterstitialUnitId\": missing"));
}

TEST(WindowCommandTest, WithNoDisplayItSaysHowToGetOneAndExitsWith2) {
  test::ScratchDir dir;
  // Both display variables and the driver name are emptied so that no display can be found on the
  // machine running the test. Sound keeps its dummy driver, which leaves the display as the only
  // thing lacking.
  const auto run =
      sdltest::runProgram({TR_THREEROOMS, "--frames", "1", "--data-dir", "saved"}, dir.path(),
                          {{"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""},
                           {"SDL_VIDEODRIVER", ""},
                           {"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_THAT(run.output, HasSubstr("threerooms: no display found"));
  EXPECT_THAT(run.output, HasSubstr("xvfb-run"));
  // A hidden driver asked for by name is still the player's choice.
  const auto named = game(dir, {"--frames", "1", "--data-dir", "saved"});
  // game() names the dummy driver in SDL_VIDEODRIVER, so the same arguments now play their one
  // frame and end with status 0.
  EXPECT_EQ(named.status, 0) << named.output;
}

}  // namespace
}  // namespace tr::sdl

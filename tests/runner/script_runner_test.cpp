/*
 * Plays whole scenarios through runScript and runScriptFile and compares the status and the
 * printed text. ScriptRunnerTest::play runs a script given as a string against the screens of the
 * test assets folder, while RunnerScenario turns each .scn file beside the tests into a test of
 * its own. Runs share a store only when they are given the same dataDir, so the tests of saving
 * play several scripts in a row and depend on their order. The scripts also rely on what the
 * screens load: RunnerProbe starts score at 0, but RunnerScene sets it to 7.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/headless/recording_painter.h"
#include "backends/headless/script_runner.h"
#include "backends/sqlite/settings_location.h"
#include "platform/devices.h"
#include "platform/layout/layout_loader.h"
#include "runner_types.h"
#include "tests/sqlite/scratch.h"
#include "tests/support/scratch_dir.h"

namespace tr::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

fs::path runnerDir() {
  return TR_TESTS_DIR;
}
// Root folder of the screens: a screen NAME is looked for in layouts/NAME.json below it, as the
// expected error messages show.
fs::path runnerAssets() {
  return runnerDir() / "assets";
}

using test::ScratchDir;

// What one run leaves behind: kScriptPassed, kScriptFailed or kScriptError, and all the text
// written to its stream.
struct Played {
  int status;
  std::string output;
};

// gtest builds a new fixture for each TEST_F, so the types are registered once per test and the
// runs inside one test share the registry.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() { registerRunnerTestTypes(registry); }

  // Plays the text under the name t.scn, which begins the reported lines. The loader is built anew
  // for each call and lives until the run is over. The text is taken after runScript returns, so
  // it includes what is reported at the end of a run, such as a failed save.
  Played play(std::string_view text, const ScriptOptions& options = {}) {
    const LayoutLoader loader(registry, runnerAssets());
    std::ostringstream out;
    const int status = runScript("t.scn", text, registry, loader.source(), options, out);
    return {status, out.str()};
  }

  Registry registry;
};

// Every scenario file of this folder plays through to the end.
std::vector<std::string> scenarioFiles() {
  std::vector<std::string> stems;
  // Subfolders are not entered, so a scenario must lie directly in this folder to be played.
  for (const auto& entry : fs::directory_iterator(runnerDir())) {
    if (entry.path().extension() == ".scn") stems.push_back(entry.path().stem().string());
  }
  // The iterator promises no order; sorting gives the tests the same order on every machine.
  std::sort(stems.begin(), stems.end());
  return stems;
}

class RunnerScenario : public ::testing::TestWithParam<std::string> {};

// Asks for more than a passing status: the output must start with the summary and hold no "log:",
// so a scenario whose lines all hold still fails here if the engine logged something on the way.
TEST_P(RunnerScenario, EveryLineHolds) {
  Registry registry;
  registerRunnerTestTypes(registry);
  const fs::path file = runnerDir() / (GetParam() + ".scn");
  std::ostringstream out;
  EXPECT_EQ(runScriptFile(file, registry, runnerAssets(), ScriptOptions{}, out), kScriptPassed)
      << out.str();
  EXPECT_THAT(out.str(), ::testing::StartsWith(file.string() + ": every line held ("));
  EXPECT_THAT(out.str(), ::testing::Not(::testing::HasSubstr("log:")));
}

// The folder is read when the test program starts, so a new scenario file becomes a test without
// an edit here. The stem replaces gtest's default number as the test name, and gtest accepts only
// letters, digits and underscores there, so a file name with a dash or a space would be rejected.
INSTANTIATE_TEST_SUITE_P(Files, RunnerScenario, ::testing::ValuesIn(scenarioFiles()),
                         [](const auto& info) { return info.param; });

// What a run prints and the status it ends with, for every way a run can end.
TEST_F(ScriptRunnerTest, ReportsTheFirstLineThatDoesNotHoldOrCannotRun) {
  struct Case {
    const char* what;
    std::string script;
    // kScriptFailed means that a line was played and did not hold, kScriptError that a line could
    // not be read or carried out. Unreadable lines are all found before anything is played: the
    // row with tapp also holds an expect for 8, which would fail against 7 but does not appear in
    // its output.
    int status;
    std::string output;  // {assets} stands for the test assets folder
  };
  const std::string kLoaded = "screen RunnerScene\n";
  const Case cases[] = {
      {"every line held", "screen RunnerScene\nframe-time 0.025\nframes 2\n", kScriptPassed,
       "t.scn: every line held (3 steps, 2 frames, 0.05 s of game time)\n"},
      {"the first failed expect stops the run",
       kLoaded + "expect Controller.score == 7\nexpect Controller.score == 8\n"
                 "expect Nobody.score == 1\n",
       kScriptFailed, "t.scn:3: expected Controller.score == 8, found 7\n"},
      {"a string that should differ", kLoaded + "expect Controller.label != \"start\"\n",
       kScriptFailed, "t.scn:2: expected Controller.label != \"start\", found \"start\"\n"},
      {"a number beyond the tolerance", kLoaded + "expect Controller.speed == 1.502\n",
       kScriptFailed, "t.scn:2: expected Controller.speed == 1.502, found 1.5\n"},
      {"an absent key", kLoaded + "expect-store PROBE_SCORE == 7\n", kScriptFailed,
       "t.scn:2: expected store PROBE_SCORE == 7, found absent\n"},
      {"a key that should be absent",
       kLoaded + "call Controller.Save\nexpect-store PROBE_SCORE == absent\n", kScriptFailed,
       "t.scn:3: expected store PROBE_SCORE == absent, found 7\n"},
      {"a key the store holds only in memory, not yet in its file",
       kLoaded + "call Controller.Save\nexpect-store PROBE_SCORE == 7\n"
                 "expect-saved PROBE_SCORE == 7\n",
       kScriptFailed, "t.scn:4: expected saved PROBE_SCORE == 7, found absent\n"},
      {"a saved key that should differ",
       kLoaded + "call Controller.Save\nframes 1\nexpect-saved PROBE_SCORE != 7\n", kScriptFailed,
       "t.scn:4: expected saved PROBE_SCORE != 7, found 7\n"},
      {"a hidden object", kLoaded + "expect-visible Hidden\n", kScriptFailed,
       "t.scn:2: expected Hidden to be shown, found it hidden\n"},
      {"an object hidden by its parent", kLoaded + "expect-visible HiddenChild\n", kScriptFailed,
       "t.scn:2: expected HiddenChild to be shown, found it hidden by its ancestor \"Hidden\"\n"},
      {"a shown object", kLoaded + "expect-hidden Controller.targets[0]\n", kScriptFailed,
       "t.scn:2: expected Controller.targets[0] to be hidden, found it shown\n"},
      {"a position", kLoaded + "expect-position Right -50 400.002 0\n", kScriptFailed,
       "t.scn:2: expected Right at (-50, 400.002, 0), found (-50, 400, 0)\n"},
      {"a sprite", kLoaded + "expect-sprite Left moon\n", kScriptFailed,
       "t.scn:2: expected Left to show sprite \"moon\", found sprite \"star\"\n"},
      {"plays counted since the last check",
       kLoaded + "call Controller.PlayChime\nexpect-played ding 1\ncall Controller.PlayChime\n"
                 "call Controller.PlayChime\nexpect-played ding 1\n",
       kScriptFailed, "t.scn:6: expected clip \"ding\" played 1 time since line 3, found 2\n"},
      {"an address never opened",
       kLoaded + "call Controller.OpenSite\nexpect-opened https://elsewhere.example/\n",
       kScriptFailed,
       "t.scn:3: expected the browser to be asked for \"https://elsewhere.example/\", found "
       "\"https://three-rooms-game.example/about\"\n"},
      {"advert operations counted since the last check",
       kLoaded + "expect-adverts \"\"\nexpect-adverts \"banner.create, banner.load\"\n",
       kScriptFailed,
       "t.scn:3: expected advert operations \"banner.create, banner.load\" since line 2, "
       "found \"\"\n"},
      {"an empty advert operation", kLoaded + "expect-adverts \"banner.create,,banner.load\"\n",
       kScriptError, "t.scn:2: an empty operation in \"banner.create,,banner.load\"\n"},
      {"delayed calls waiting",
       kLoaded + "call Controller.AskLater\nexpect-pending Controller.Late 1\n"
                 "expect-pending Controller.Early 2\n",
       kScriptFailed, "t.scn:4: expected 2 delayed calls of Controller.Early waiting, found 1\n"},
      {"a screen the game asks for that cannot be built",
       kLoaded + "call Controller.BrokenScreen\nframes 1\nframes 1\n", kScriptFailed,
       "t.scn:3: log: cannot open screen \"NoSuchScreen\": "
       "{assets}/layouts/NoSuchScreen.json: no such file\n"
       "t.scn:3: expected screen \"NoSuchScreen\" to open, found that it cannot: "
       "{assets}/layouts/NoSuchScreen.json: no such file\n"},
      {"what the engine logs is printed with the line that caused it",
       kLoaded + "call Controller.AskMissing\nframes 10\nexpect Controller.score == 8\n",
       kScriptFailed,
       "t.scn:2: log: Probe: no handler named \"NoSuchStep\" for a delayed call\n"
       "t.scn:4: expected Controller.score == 8, found 7\n"},

      {"lines that cannot be read: all reported, nothing played",
       kLoaded + "tapp 1 2\nexpect Controller.score == 8\nframes x\n", kScriptError,
       "t.scn:2: unknown verb \"tapp\"\n"
       "t.scn:4: not a number of frames from 0 to 600000: x (expected frames N)\n"},
      {"an unknown object", kLoaded + "tap-object Nobody\n", kScriptError,
       "t.scn:2: no object named \"Nobody\" on screen \"RunnerScene\" or among the survivors\n"},
      {"an unknown field", kLoaded + "expect Controller.scroe == 1\n", kScriptError,
       "t.scn:2: \"Controller\" has no field \"scroe\" on its components (Probe, SoundPlayer)\n"},
      {"an unknown handler", kLoaded + "call Controller.Jump\n", kScriptError,
       "t.scn:2: \"Controller\" has no handler \"Jump\"\n"},
      {"a private handler", kLoaded + "call Controller.Late\n", kScriptError,
       "t.scn:2: Controller.Late is private: only a delayed call of its own component runs it\n"},
      {"an unknown clip", kLoaded + "expect-played buzz 0\n", kScriptError,
       "t.scn:2: no clip \"buzz\" on the screens of this run\n"},
      {"an unknown sprite", kLoaded + "expect-sprite Left sun\n", kScriptError,
       "t.scn:2: no sprite \"sun\" on the screens of this run\n"},
      {"a clip field that holds none",
       "screen RunnerSecond\nexpect-played SecondController.sounds[0] 0\n", kScriptError,
       "t.scn:2: SecondController.sounds[0] is past the end of SecondController.sounds, which "
       "holds 0\n"},
      {"a value of the wrong type", kLoaded + "set Controller.score \"seven\"\n", kScriptError,
       "t.scn:2: Controller.score holds an integer, and \"seven\" is a string\n"},
      {"a field that holds no object", kLoaded + "expect-visible Controller.score\n", kScriptError,
       "t.scn:2: Controller.score names no object: Controller.score holds an integer\n"},
      {"an array named without an index", kLoaded + "expect-visible Controller.targets\n",
       kScriptError,
       "t.scn:2: Controller.targets holds an array of object names; name one of them, as in "
       "Controller.targets[0]\n"},
      {"an index past the end", kLoaded + "expect-visible Controller.targets[3]\n", kScriptError,
       "t.scn:2: Controller.targets[3] is past the end of Controller.targets, which holds 3\n"},
      {"a field set cannot write", kLoaded + "set Controller.target 1\n", kScriptError,
       "t.scn:2: Controller.target holds an object name; set and expect work on integers, "
       "numbers, true/false and strings\n"},
      {"a screenshot without a drawing backend", kLoaded + "screenshot out.png\n", kScriptError,
       "t.scn:2: screenshot: this program has no drawing backend (the SDL build has one)\n"},
      {"the title screen is loaded by default", "frames 1\n", kScriptError,
       "t.scn:1: cannot open screen \"TitleScene\": {assets}/layouts/TitleScene.json: no such "
       "file\n"},
      {"a screen that is not there", "store K 1\nscreen Nowhere\n", kScriptError,
       "t.scn:2: cannot open screen \"Nowhere\": {assets}/layouts/Nowhere.json: no such file\n"},
      {"a screen name that is not a name", "screen ../RunnerScene\n", kScriptError,
       "t.scn:1: cannot open screen \"../RunnerScene\": \"../RunnerScene\" is not a screen "
       "name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected = c.output;
    // The NoSuchScreen row holds the mark twice, hence the loop; 8 is the length of {assets}. Each
    // search starts again from the front, so the loop ends only if the folder's own path does not
    // contain the mark.
    for (size_t at; (at = expected.find("{assets}")) != std::string::npos;) {
      expected.replace(at, 8, runnerAssets().string());
    }
    // The default options hold no data folder and no screenshot target. So no row sees what
    // another one saved, and the screenshot row gets its error.
    const Played run = play(c.script);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, expected);
  }
}

// The failure comes before any line is played, so the message starts with the full path and has no
// line number.
TEST_F(ScriptRunnerTest, AFileThatCannotBeReadIsReportedWithItsName) {
  const fs::path missing = runnerDir() / "no-such-scenario.scn";
  std::ostringstream out;
  EXPECT_EQ(runScriptFile(missing, registry, runnerAssets(), ScriptOptions{}, out), kScriptError);
  EXPECT_EQ(out.str(), missing.string() + ": cannot read the scenario: no such file\n");

  // A folder does exist, so a check for existence alone would let it through; it needs its own
  // message.
  std::ostringstream folder;
  EXPECT_EQ(runScriptFile(runnerDir(), registry, runnerAssets(), ScriptOptions{}, folder),
            kScriptError);
  EXPECT_EQ(folder.str(), runnerDir().string() + ": cannot read the scenario: it is a folder\n");
}

// Roll must store the run's first draw, because the value it is compared with is the first draw of
// a new generator with the same seed. Anything that drew a number earlier, for instance while the
// screen loads, would break the match.
TEST_F(ScriptRunnerTest, TheSeedDecidesTheRandomDraws) {
  // Builds a new generator on every call, so the same seed gives the same number each time.
  const auto drawWith = [](uint64_t seed) { return SeededRandom(seed).range(0, 1000000); };
  for (uint64_t seed : {1u, 2u, 12345u}) {
    SCOPED_TRACE(seed);
    ScriptOptions options;
    options.seed = seed;
    const Played run =
        play("screen RunnerScene\ncall Controller.Roll\nexpect Controller.score == " +
                 std::to_string(drawWith(seed)) + "\n",
             options);
    EXPECT_EQ(run.status, kScriptPassed) << run.output;
  }
  // If both seeds drew the same number, a run that ignored its seed could go unnoticed.
  ASSERT_NE(drawWith(1), drawWith(2)) << "the seeds above must tell runs apart";
  // Without options the run must behave as with seed 1.
  const Played byDefault =
      play("screen RunnerScene\ncall Controller.Roll\nexpect Controller.score == " +
           std::to_string(drawWith(1)) + "\n");
  EXPECT_EQ(byDefault.status, kScriptPassed) << byDefault.output;
}

// The first run saves 7, the second finds 7 and stores 9, and the third finds 9. The second plays
// no frame after its store line, so that value has to reach the file without one.
TEST_F(ScriptRunnerTest, ADataFolderKeepsTheStoreBetweenRuns) {
  ScratchDir scratch;
  ScriptOptions options;
  // The saves folder is not created here; the run has to make it.
  options.dataDir = scratch.path() / "saves";
  const Played first = play("screen RunnerScene\ncall Controller.Save\nframes 1\n", options);
  // The later runs build on this file, so the test ends here if the first one fails.
  ASSERT_EQ(first.status, kScriptPassed) << first.output;
  EXPECT_TRUE(fs::exists(scratch.path() / "saves" / "settings.sqlite3"));

  const Played second = play(
      "screen RunnerScene\nexpect-store PROBE_SCORE == 7\nstore PROBE_SCORE 9\n"
      "expect-store PROBE_SCORE == 9\n",
      options);
  EXPECT_EQ(second.status, kScriptPassed) << second.output;
  const Played third = play("screen RunnerScene\nexpect-store PROBE_SCORE == 9\n", options);
  EXPECT_EQ(third.status, kScriptPassed) << third.output;

  // Without a data folder every run starts empty.
  const Played fresh = play("screen RunnerScene\nexpect-store PROBE_SCORE == absent\n");
  EXPECT_EQ(fresh.status, kScriptPassed) << fresh.output;
}

// Follows the file and not the store in memory: absent at first, 7 after Save and a frame, then 9
// directly after the store line. Unlike a handler's write, a store line needs no frame before
// expect-saved can see it.
TEST_F(ScriptRunnerTest, ExpectSavedReadsWhatTheFileHolds) {
  ScratchDir scratch;
  ScriptOptions options;
  options.dataDir = scratch.path() / "saves";
  const Played first = play(
      "screen RunnerScene\nexpect-saved PROBE_SCORE == absent\ncall Controller.Save\n"
      "frames 1\nexpect-saved PROBE_SCORE == 7\nstore PROBE_SCORE 9\n"
      "expect-saved PROBE_SCORE == 9\n",
      options);
  EXPECT_EQ(first.status, kScriptPassed) << first.output;
  // Written behind the game's back, the file is what counts.
  test::runSql(settingsFileIn(*options.dataDir), "UPDATE settings SET value = 4");
  const Played second = play("screen RunnerScene\nexpect-saved PROBE_SCORE == 4\n", options);
  EXPECT_EQ(second.status, kScriptPassed) << second.output;
}

// A scenario whose every line held has not passed when what it played never reached the disk.
TEST_F(ScriptRunnerTest, TheRunFailsWhenTheGameCouldNotBeSaved) {
  ScratchDir scratch;
  ScriptOptions options;
  options.dataDir = scratch.path() / "saves";
  const fs::path file = settingsFileIn(*options.dataDir);
  // SQLite cannot open a folder as a database, so saving fails even for a user who may write
  // anywhere. The call creates the missing parent folder as well.
  fs::create_directories(file);  // a folder where the file belongs
  // The value is still held in memory, so expect-store finds 7 and every line holds. The status
  // can only come from the failed save, which is reported without a line number because no line
  // caused it.
  const Played played =
      play("screen RunnerScene\ncall Controller.Save\nframes 1\nexpect-store PROBE_SCORE == 7\n",
           options);
  EXPECT_EQ(played.status, kScriptFailed) << played.output;
  // The match stops at the colon and leaves the wording of the cause open.
  EXPECT_THAT(played.output,
              HasSubstr("t.scn: the game could not be saved to " + file.string() + ": "));
  EXPECT_THAT(played.output, HasSubstr(file.string()));
  EXPECT_THAT(played.output, Not(HasSubstr("every line held")));

  // An unreadable file must not pass for an absent key. It counts as an expectation that did not
  // hold, so the status is kScriptFailed with a line number, not kScriptError.
  const Played checked = play("screen RunnerScene\nexpect-saved PROBE_SCORE == 7\n", options);
  EXPECT_EQ(checked.status, kScriptFailed) << checked.output;
  EXPECT_THAT(checked.output, HasSubstr("t.scn:2: expected saved PROBE_SCORE == 7, found that " +
                                        file.string() + " cannot be read: "));
}

// Without a data folder a run keeps its store in a temporary one. Pointing TMPDIR at an empty
// scratch folder makes anything left behind visible.
TEST_F(ScriptRunnerTest, TheTemporaryStoreFolderIsRemovedAfterTheRun) {
  ScratchDir scratch;
  const char* old = std::getenv("TMPDIR");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("TMPDIR", scratch.path().c_str(), 1);
  // The second script is meant to fail, since score is 7 after loading: the folder must also go
  // when a run stops early. That is why the result of play is not checked.
  for (const char* script : {"screen RunnerScene\ncall Controller.Save\nframes 1\n",
                             "screen RunnerScene\nexpect Controller.score == 0\n"}) {
    SCOPED_TRACE(script);
    play(script);
    EXPECT_TRUE(fs::is_empty(scratch.path()));
  }
  // The environment belongs to the whole process, so later tests would see the change. A variable
  // that was not set is removed rather than set to an empty text. EXPECT_TRUE does not leave the
  // test, so this line is reached after a failed check too.
  old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
}

TEST_F(ScriptRunnerTest, AScreenshotLineSavesThePaintersFrame) {
  RecordingPainter painter;
  // Makes the painter refuse this file name and give the text as the reason, which the runner must
  // pass on in its message.
  painter.unwritable["broken.png"] = "no room on the disk";
  ScriptOptions options;
  // Only the address is handed over, so the painter must outlive the run.
  options.screenshots = &painter;
  const Played run = play(
      "screen RunnerSecond\nframes 2\nscreenshot shots/second.png\nscreenshot broken.png\n"
      "frames 1\n",
      options);
  EXPECT_EQ(run.status, kScriptError);
  EXPECT_EQ(run.output, "t.scn:4: screenshot \"broken.png\" failed: no room on the disk\n");
  // A single entry: the first picture stays recorded although the run ended in an error, and the
  // refused one is not listed.
  EXPECT_EQ(painter.saved, std::vector<std::string>{"RunnerSecond shots/second.png 2"});
}

}  // namespace
}  // namespace tr::testing

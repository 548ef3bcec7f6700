#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/app_config.h"
#include "platform/engine.h"
#include "platform/painter.h"
#include "platform/registry.h"

namespace tr {

// Plays a scenario file headless, on a virtual clock, against screens built from the real
// layouts, so that end-to-end tests, bug reports and walkthroughs are plain text.
//
// A scenario is one step per line. Blank lines are skipped, and so is everything from a word
// that begins with # to the end of its line. Words are separated by spaces; a string (a
// field's value, or a name holding spaces or dots) is written in double quotes, with \" and
// \\ inside.
//
//   store KEY VALUE              writes an integer into the settings store and commits it
//   screen NAME                  loads that screen now and runs its starts
//   call Object.Handler          runs a public handler of a component on that object at once,
//                                as a button binding would
//   tap X Y                      a tap at canvas coordinates (origin in the middle, y up),
//                                delivered at once through hit testing
//   tap-object NAME              the same at the centre of that object's canvas rectangle
//   key NAME                     a key press ("Left", "Escape", "H"), as the window gives it
//   wait SECONDS                 runs frames until at least that much virtual time has passed
//   frames N                     runs N frames
//   frame-time SECONDS           the fixed length of the frames that follow (default 1/60 s)
//   set Object.field VALUE       writes an integer, number, true/false or "string" field
//   set-sprite NAME SPRITE       gives that object's Image the sprite
//   expect Object.field == VALUE (or !=) an integer, number, true/false or "string" field;
//                                numbers are equal within 0.001
//   expect-store KEY == VALUE    (or !=) VALUE is an integer, or absent for a key the store
//                                does not hold
//   expect-saved KEY == VALUE    the same for what the store's file holds, read through a
//                                connection of its own (the store commits at frame ends)
//   expect-visible NAME          the object and all its ancestors are active
//   expect-hidden NAME           it or one of its ancestors is not
//   expect-position NAME X Y Z   its local position, each within 0.001
//   expect-sprite NAME SPRITE    its Image shows that very sprite
//   expect-played CLIP N         the clip was played exactly N times since the last
//                                expect-played line for the same clip (or since the start)
//   expect-opened URL            the browser was asked for that address at some point
//   expect-adverts "OP, ..."     the advert service was asked for exactly these operations,
//                                in order, since the last expect-adverts line (or the
//                                start); "" for none
//   expect-pending Object.Handler N  exactly N delayed calls of that handler (private ones
//                                too) on that object's component are waiting
//   screenshot FILE.png          draws what is shown into the file (relative to the working
//                                folder) through the program's hook; without one the line
//                                cannot run
//   window WIDTH HEIGHT          the window is resized to that many points: the screens take
//                                the arrangement that suits its shape (landscape when wider
//                                than tall), and screenshots are drawn at its size
//
// Names. NAME is the name of any object of the current screen or of the survivors, shown or
// not; or Object.field, Object.field[i]: the object held in that field (or array element) of
// a component on Object. Fields are found by their exact registered names on any of the
// object's components, private ones included. CLIP and SPRITE are likewise a layout id (of
// any screen loaded during the run; sprites are looked up on the current screen first) or
// Object.field / Object.field[i] holding a clip or sprite. Object.field of set and expect may
// name an element of an integer array the same way. Names are split at their last dot.
//
// The screen. `store` lines before anything else write the store before any screen loads.
// The first other line loads "TitleScene" first, unless it is a `screen` line.
//
// Time. Taps and calls happen between frames, at the virtual time of the last frame run (0
// before any): delayed calls they ask for count from there, and a call asked with no delay
// runs in the next frame. A screen that the game asks for is built at the end of the frame
// that asked; if it cannot be built the scenario fails there.
//
// Results. The whole file is read first; every line that cannot be read is reported. Then it
// plays until the first line that does not hold, which prints
//   FILE:LINE: expected ..., found ...
// and ends the run with status 1; so does a run whose every line held while the store could
// not save (FILE: the game could not be saved to ...). A line that cannot run (an unknown verb,
// object, field, handler, clip or sprite, a private handler, a value of the wrong type, a screen
// that does not load) prints FILE:LINE: and what is wrong, with status 2. Status 0 when every line
// held. What the engine logs along the way is printed as FILE:LINE: log: ..., naming the line being
// played. Everything goes to the one output stream, in the order it happened.
//
// The store is a SQLite file in a fresh temporary folder removed at the end, or
// DATA_DIR/settings.sqlite3, kept, when a data folder is given; a data folder that another copy
// of the game plays from ends the run at once with status 2, untouched. Random draws come from a
// SeededRandom with the given seed.

struct ScriptOptions {
  // Where the store lives and stays; a temporary folder when empty.
  std::optional<std::filesystem::path> dataDir;
  uint64_t seed = 1;
  // The app's settings (assets/settings.json) as the program read them.
  AppConfig config;
  // Draws the screenshot lines' pictures: given by a program that can draw, and outlives
  // the run; without it a screenshot line cannot run.
  ScreenshotPainter* screenshots = nullptr;
  // For the kill harness: every commit of the store is told to this file (commit_log.h).
  std::optional<std::filesystem::path> commitLog;
  // Called once every line has held, with the engine as the scenario left it: the program's
  // own last step (the screenshot command's picture). What goes wrong in it is the program's
  // to say; false ends the run with kScriptUnfinished and no summary line.
  std::function<bool(const Engine& engine)> finish;
  // The window the scenario plays in, in points, until a window line resizes it: its shape
  // picks the screens' arrangement, and screenshots are drawn at its size.
  int windowWidth = 720;
  int windowHeight = 1280;
  // Called after every frame the scenario runs, with the engine as that frame left it.
  std::function<void(const Engine& engine)> afterFrame;
};

// Process statuses of a run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptError = 2;
inline constexpr int kScriptUnfinished = 3;

// Reads the scenario in `file` into `text`, refusing one far larger than any scenario; on
// failure `problem` says why in a few words ("no such file", "too large for a scenario (...)").
bool readScenarioFile(const std::filesystem::path& file, std::string& text, std::string& problem);

// Reads and plays the scenario in `file` with screens from the layouts under `assetsDir`.
// Messages name the file as it is written here.
int runScriptFile(const std::filesystem::path& file, const Registry& registry,
                  const std::filesystem::path& assetsDir, const ScriptOptions& options,
                  std::ostream& out);

// Plays scenario `text` with screens from `screens`; `fileName` is what messages call it.
int runScript(std::string_view fileName, std::string_view text, const Registry& registry,
              const ScreenSource& screens, const ScriptOptions& options, std::ostream& out);

}  // namespace tr

/*
 * Starts the program and hands control to one command. main answers --help first, then registers
 * the engine's and the game's types, finds the asset folders and chooses a function by the first
 * argument: a command from kCommands, or the window when there is no argument or it begins with
 * "--". The chosen function gets all of this in one CommandContext, and its result becomes the
 * exit status. Registration has to come before that call, because the context gives commands the
 * registry as a const reference.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/program_files.h"
#include "game/register_game.h"
#include "platform/registry.h"

namespace {

// Adjacent literals join into one string, so each line needs its own "\n". The text repeats facts
// that live in the commands, such as the default of 3000000 states in runCheckSolvable, the
// 720x1280 picture of runScreenshot and the exit statuses; a change there has to be made here as
// well. The commands also keep a shorter usage text of their own for a bad command line, so a new
// option of check-solvable, run-script or screenshot belongs in both places.
constexpr const char* kHelp =
    "Three Rooms: a point-and-click escape-room game.\n"
    "\n"
    "usage:\n"
    "  threerooms [--data-dir DIR] [--frames N] [--fullscreen] [--size WxH]\n"
    "             [--input-script FILE]\n"
    "      play in a window. --data-dir keeps the saved game in DIR instead of\n"
    "      $XDG_DATA_HOME/threerooms; --frames quits after N drawn frames;\n"
    "      --fullscreen starts in full screen (F11 or Alt+Enter switches);\n"
    "      --size opens a window of W by H points; --input-script plays mouse clicks\n"
    "      and screenshots from FILE against the window (for tests; the steps are\n"
    "      described in backends/sdl/input_script.h). One copy at a time plays\n"
    "      from a data folder: another started on it says so and exits with status 2.\n"
    "  threerooms check-layout [FILE...]\n"
    "      check the game's screen layouts (or the files named) and list every problem;\n"
    "      exits 1 when there is any.\n"
    "  threerooms check-solvable [--data-dir DIR] [--scenarios DIR] [--max-states N]\n"
    "                            [--list] [--differences] [--quiet]\n"
    "      play every tap the game allows from New Game (or Load Game on the game saved\n"
    "      in DIR), headless on the virtual clock, and prove that the congratulation\n"
    "      screen can still be reached from every state, and after a Load Game on\n"
    "      whatever the store held at any frame, inside a timed hand-over too. A move\n"
    "      is a tap on the centre of a shown button of the game screen (a view's thing,\n"
    "      an arrow, the item bar, the item close-up), then frames until no delayed call\n"
    "      waits. A state is the store, every shown flag, position and value field of\n"
    "      every object and controller, the view and the selection, and the values the\n"
    "      controllers keep outside their fields that decide a later tap (the choice at\n"
    "      the front of a slot, the garden door swung, the ending begun, the presses\n"
    "      shown since a pad's last try). A tap that changes the store goes on from\n"
    "      where it led, like any other; each store met also starts again from the\n"
    "      title's Load Game, a state that must win by taps too. Prints the states\n"
    "      and moves (--list: each of them), the fewest taps that win, every dead end\n"
    "      with a tap-only scenario that reaches it by a shortest path (into DIR of\n"
    "      --scenarios, default ./dead-ends), the views, tap targets and items no state\n"
    "      reaches, and the states whose item bar hides a found item still to be used.\n"
    "      --differences also counts, for each field, the states it tells from the\n"
    "      first state of the same store and view: what multiplies the states; and\n"
    "      the store keys that tell the stores met apart: what multiplies the stores.\n"
    "      Exits 0 when every state can still win, 1 for a dead end, a hidden needed\n"
    "      item or an exploration that could not finish (--max-states, default\n"
    "      3000000), 2 for a bad command line. Why its reductions are sound:\n"
    "        - a puzzle's dials, lamps and toggles (and the integers it keeps of them)\n"
    "          are left out of the state: each part cycles back under its own taps, so\n"
    "          every setting of one puzzle is reached from every other; at each state\n"
    "          every setting of each puzzle is played from where the state left it, and\n"
    "          whatever a setting makes possible (the lock opening) is a move of the\n"
    "          state. Puzzles change one another only through the puzzle result, which\n"
    "          stays in the state, so each is turned on its own;\n"

    "        - the hint and settings controls, the ending's music switch and its\n"
    "          review link are not moves: they write nothing the rooms read;\n"
    "        - what only shows something and that no controller reads back is left\n"
    "          out of the state: every text, the last line the rooms said (kept for\n"
    "          scripts), the door's opening picture and the last\n"
    "          door's light (each step draws its own), the puzzles' solved lights\n"
    "          (read only to chime once), the close-up's choice tabs (drawn again\n"
    "          every frame), and the picture a shut close-up was left showing unless\n"
    "          it is the blade, the handle or the cake, the three its own tap reads;\n"
    "        - a tap has settled when only the last door's light, which takes turns\n"
    "          for as long as the door waits and changes nothing else, is pending; a\n"
    "          state is put back with nothing pending, the light's turns dropped;\n"
    "        - random draws start from the same seed at every move: the one draw of\n"
    "          the rooms only marks numbers that nothing reads;\n"
    "        - the selection is folded: states that differ only in which slot is\n"
    "          selected (and the frame drawn round it) are one state, while \"none\"\n"
    "          stays apart (the bar never goes back to it). The selection notes every\n"
    "          read the game makes of it during a move (the whole value, or only\n"
    "          whether it is some slot), and there is no other way to it. A tap that\n"
    "          read nothing does the same from every selection, so it is played once;\n"
    "          a tap that read it is played again from each selection that would have\n"
    "          answered one of its questions otherwise. That the folded selections are\n"
    "          reached from one another is checked, not assumed: the bar taps, played\n"
    "          from each state, must read nothing and change only the selection, and\n"
    "          every selection a state was met with must be one the bar chose from\n"
    "          it. Otherwise the check stops, proving nothing. So a dead end of one\n"
    "          selection is a dead end of all, and none is hidden.\n"
    "  threerooms check-sounds [FILE]\n"
    "      check the sound recipes (assets/sounds/recipes.json, or FILE) the way the\n"
    "      game reads them at start, and print each clip's loudness (LUFS), peak and\n"
    "      DC offset; exits 1 on a problem, such as a clip outside its kind's loudness.\n"
    "  threerooms run-script FILE [--data-dir DIR] [--seed N] [--commit-log LOG]\n"
    "                        [--window WxH]\n"
    "      play a scenario without a window on a virtual clock; exits 0 when every line\n"
    "      held, 1 at the first that did not or when the game could not be saved, 2 for\n"
    "      a line it cannot run or a data folder another copy plays from. --commit-log\n"
    "      writes what each commit of the store holds into LOG (for the kill test of\n"
    "      tests/stress). --window plays in a window of that many points (default\n"
    "      720x1280): one wider than tall shows the screens laid out for landscape.\n"
    "  threerooms screenshot [--screen NAME] [--script FILE] [--size WxH] [--data-dir DIR]\n"
    "                        [--seed N] OUT.png\n"
    "      draw one frame without a display, after an optional scenario, into OUT.png;\n"
    "      NAME is the screen to start on (default TitleScene), WxH the picture's size\n"
    "      in pixels (default 720x1280). Screenshot lines of the scenario are drawn too.\n"
    "      Exits 0 when drawn, 1 when the scenario did not hold, 2 for a bad command\n"
    "      line or scenario line, 3 when OUT.png cannot be written.\n"
    "  threerooms --help\n"
    "      show this text.\n"
    "\n"
    "environment:\n"
    "  THREEROOMS_ASSETS  the folder of layouts, pictures and sounds (default: the one\n"
    "                     installed beside the program, or the checkout it was built from)\n";

// Ties the word typed on the command line to the function that runs it. A plain function pointer
// is enough because the commands share one signature and keep no state between calls; whatever
// they need arrives in the context.
struct Command {
  const char* name;
  int (*run)(const tr::app::CommandContext&);
};

// runWindow is left out because it has no name to type: it is what main falls back on. A new
// command needs a row here, a declaration in app/commands.h and a paragraph in kHelp. The order of
// the rows does not matter as long as the names differ.
constexpr Command kCommands[] = {
    {"check-layout", tr::app::runCheckLayout}, {"check-solvable", tr::app::runCheckSolvable},
    {"check-sounds", tr::app::runCheckSounds}, {"run-script", tr::app::runScript},
    {"screenshot", tr::app::runScreenshot},
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The whole command line is searched, not just its first word, so "threerooms run-script --help"
  // shows this text as well and starts nothing. It also means that no command ever sees "--help"
  // or "-h" among its arguments.
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      // Help that was asked for is a result, so it goes to stdout with status 0, while an unknown
      // command is reported on stderr. fputs prints the text as it stands, so a percent sign in it
      // would need no doubling.
      std::fputs(kHelp, stdout);
      return 0;
    }
  }

  // Lives in main until the chosen command has returned, which the reference in CommandContext
  // relies on.
  tr::Registry registry;
  tr::registerEngineTypes(registry);
  tr::registerGameTypes(registry);

  // argv[0] is only a fallback for finding the program's own file, and null is accepted for it. An
  // unset or empty THREEROOMS_ASSETS keeps the folder found beside the program or built in. A set
  // one replaces the assets folder alone; the cooked pictures still come from where they were
  // found.
  const tr::app::ProgramFiles files =
      tr::app::findProgramFiles(argc > 0 ? argv[0] : nullptr, std::getenv("THREEROOMS_ASSETS"));

  // The window is the default, so that starting the program without arguments plays the game.
  auto(*run)(const tr::app::CommandContext&)->int = tr::app::runWindow;
  // The emptiness test must come first, since args[0] does not exist in an empty list. rfind with
  // position 0 looks at the start of the word only: "--size" gives 0 and stays with the window,
  // while "check-sounds" gives npos and is looked up as a command. A word with a single dash, such
  // as "-x", is looked up too and ends as an unknown command.
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    // The default is dropped before the search, so a mistyped command cannot open the window; null
    // afterwards means that no row matched.
    run = nullptr;
    for (const Command& c : kCommands) {
      // Compares the text, not the pointers, because args[0] is a std::string. The names in the
      // table differ, so at most one row sets `run` and the loop needs no early exit.
      if (args[0] == c.name) run = c.run;
    }
    if (run == nullptr) {
      std::fprintf(stderr, "threerooms: unknown command \"%s\" (see threerooms --help)\n",
                   args[0].c_str());
      // The same status that check-solvable and check-sounds give for a command line they cannot
      // use.
      return 2;
    }
    // Commands expect only what follows their name. "check-solvable --list" reaches
    // runCheckSolvable as {"--list"}; with the name left in, it would be read as an operand and
    // refused. In the window case nothing is removed, since the first word is already an option.
    args.erase(args.begin());
  }
  // The context copies the arguments and the two paths but refers to the registry. It is a
  // temporary that lives until `run` returns, so a command must not keep a reference to it for
  // later.
  return run(tr::app::CommandContext{args, registry, files.assets, files.cooked});
}

/*
 * Loads one sound recipe file, the game's own unless another is named, and turns the outcome into
 * a status: 0 when it loads, 1 when it does not, 2 for a bad command line.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/commands.h"
#include "backends/synth/recipe_book.h"

namespace tr::app {

int runCheckSounds(const CommandContext& ctx) {
  std::filesystem::path file = ctx.assetsDir / "sounds" / "recipes.json";
  bool optionsEnded = false;
  bool named = false;
  for (const std::string& arg : ctx.args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Once a file is named, a further argument is refused whatever its form, apart from a first
    // "--", which is skipped above.
    if ((!optionsEnded && arg.size() > 1 && arg[0] == '-') || named) {
      std::fprintf(stderr, "threerooms check-sounds: %s \"%s\" (see threerooms --help)\n",
                   named ? "one recipe file at a time, not also" : "unknown option", arg.c_str());
      return 2;
    }
    file = arg;
    named = true;
  }
  // Loading gives back one error text rather than a list, hence the fixed "1 problem" in the
  // summary.
  std::string error;
  const std::optional<RecipeBook> book = RecipeBook::load(file, error);
  if (!book) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("sound recipes checked, 1 problem\n");
    return 1;
  }
  const std::size_t count = book->names().size();
  std::printf("%zu sound %s checked, no problems\n", count, count == 1 ? "recipe" : "recipes");
  return 0;
}

}  // namespace tr::app

/*
 * Loads each layout named on the command line, or the game's own layouts when none is named, and
 * reports what the loader found. The arguments are vetted in full before the first load, so one
 * bad name ends the command with status 2 and nothing checked. Problems go to stderr and the
 * one-line summary to stdout; the status is then 0 without problems and 1 with some.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "platform/layout/layout_loader.h"

namespace tr::app {

namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The files named on the command line; false (with the reasons printed) for a bad one.
bool takeFiles(const std::vector<std::string>& args, std::vector<std::filesystem::path>& files) {
  bool ok = true;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" passes as a file name, and after "--" so does a name such as "-a.json".
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr,
                   "threerooms check-layout: unknown option \"%s\" (see threerooms --help)\n",
                   arg.c_str());
      // Going on after a bad argument lets one run report all of them.
      ok = false;
      continue;
    }
    // With an error code the filesystem calls return false instead of throwing, so a path that
    // cannot be examined is refused here like a missing one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arg, ec)) {
      std::fprintf(stderr, "threerooms check-layout: %s \"%s\"\n",
                   std::filesystem::exists(arg, ec) ? "not a file:" : "no such file:", arg.c_str());
      ok = false;
      continue;
    }
    files.emplace_back(arg);
  }
  return ok;
}

}  // namespace

int runCheckLayout(const CommandContext& ctx) {
  std::vector<std::filesystem::path> files;
  if (!takeFiles(ctx.args, files)) return 2;
  const LayoutLoader loader(ctx.registry, ctx.assetsDir);
  if (files.empty()) {
    files = loader.gameLayouts();
    if (files.empty()) {
      std::fprintf(stderr, "threerooms check-layout: no layouts in %s\n",
                   (ctx.assetsDir / "layouts").string().c_str());
      return 2;
    }
  }
  std::size_t problemCount = 0;
  std::size_t badFiles = 0;
  for (const auto& file : files) {
    // A fresh list for each file keeps its size this file's own count. Five files, one with 3
    // problems and one with 1, end as "5 layouts checked, 4 problems in 2 layouts".
    std::vector<std::string> problems;
    loader.load(file, problems);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    problemCount += problems.size();
    if (!problems.empty()) ++badFiles;
  }
  const std::string checked = counted(files.size(), "layout", "layouts") + " checked";
  if (problemCount == 0) {
    std::printf("%s, no problems\n", checked.c_str());
    return 0;
  }
  std::printf("%s, %s in %s\n", checked.c_str(),
              counted(problemCount, "problem", "problems").c_str(),
              counted(badFiles, "layout", "layouts").c_str());
  return 1;
}

}  // namespace tr::app

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "backends/headless/script_runner.h"
#include "backends/sdl/offscreen_shots.h"
#include "platform/config/app_config_loader.h"

namespace tr::app {

namespace {

constexpr const char* kUsage =
    "usage: threerooms run-script FILE [--data-dir DIR] [--seed N] [--commit-log LOG] "
    "[--window WxH]\n";

int badCommandLine(const std::string& problem) {
  std::fprintf(stderr, "threerooms run-script: %s\n%s", problem.c_str(), kUsage);
  return kScriptError;
}

}  // namespace

int runScript(const CommandContext& ctx) {
  ScriptOptions options;
  const std::vector<Option> table = {
      {"--data-dir", "a folder",
       [&](const std::string& v) {
         options.dataDir = v;
         return true;
       }},
      {"--seed", "a whole number from 0 to 18446744073709551615",
       [&](const std::string& v) { return parseWhole(v, options.seed); }},
      {"--commit-log", "a file",
       [&](const std::string& v) {
         options.commitLog = v;
         return true;
       }},
      {"--window", "WIDTHxHEIGHT in points, such as 1280x720",
       [&](const std::string& v) {
         return parseSize(v, options.windowWidth, options.windowHeight);
       }},
  };
  std::vector<std::string> files;
  const std::string problem = readCommandLine(ctx.args, table, files);
  if (!problem.empty()) return badCommandLine(problem);
  if (files.empty()) return badCommandLine("which scenario file?");
  if (files.size() > 1) {
    return badCommandLine("one scenario file at a time (\"" + files[0] + "\", then \"" + files[1] +
                          "\")");
  }

  // Without its settings the game still plays; the addresses it would open are left empty.
  std::vector<std::string> problems;
  loadAppConfig(ctx.assetsDir / "settings.json", options.config, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "threerooms: %s\n", p.c_str());

  // Screenshot lines are drawn at the window's size (by default the layouts' own, one unit to
  // a pixel); what drawing meets (a missing picture) is said among the scenario's lines.
  StreamLog log(std::cout);
  sdl::OffscreenShots screenshots(options.windowWidth, options.windowHeight,
                                  sdl::PictureFiles(ctx.assetsDir, ctx.cookedDir), log);
  options.screenshots = &screenshots;

  const int status = runScriptFile(files[0], ctx.registry, ctx.assetsDir, options, std::cout);
  std::cout.flush();
  return status;
}

}  // namespace tr::app

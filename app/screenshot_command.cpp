#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "backends/headless/script_parser.h"
#include "backends/headless/script_runner.h"
#include "backends/sdl/offscreen_shots.h"
#include "platform/config/app_config_loader.h"
#include "platform/layout/layout_loader.h"

namespace tr::app {

namespace {

constexpr const char* kUsage =
    "usage: threerooms screenshot [--screen NAME] [--script FILE] [--size WxH] [--data-dir DIR] "
    "[--seed N] OUT.png\n";

// The exit status when the picture cannot be written.
constexpr int kCannotWrite = 3;

int badCommandLine(const std::string& problem) {
  std::fprintf(stderr, "threerooms screenshot: %s\n%s", problem.c_str(), kUsage);
  return kScriptError;
}

struct Args {
  std::optional<std::string> screen;
  std::optional<std::string> script;
  std::optional<std::string> out;
  int width = 720;
  int height = 1280;
  ScriptOptions options;
};

// Returns 0 when the arguments were understood, else the status to exit with.
int parseArgs(const std::vector<std::string>& args, Args& out) {
  const auto text = [](std::optional<std::string>& into) {
    return [&into](const std::string& v) {
      into = v;
      return true;
    };
  };
  std::optional<std::string> dataDir;
  const std::vector<Option> options = {
      {"--screen", "a screen's name", text(out.screen)},
      {"--script", "a scenario file", text(out.script)},
      {"--data-dir", "a folder", text(dataDir)},
      {"--size", "WIDTHxHEIGHT in pixels, such as 1080x1920",
       [&](const std::string& v) { return parseSize(v, out.width, out.height); }},
      {"--seed", "a whole number from 0 to 18446744073709551615",
       [&](const std::string& v) { return parseWhole(v, out.options.seed); }},
  };
  std::vector<std::string> pictures;
  const std::string problem = readCommandLine(args, options, pictures);
  if (!problem.empty()) return badCommandLine(problem);
  if (dataDir) out.options.dataDir = *dataDir;
  if (pictures.size() > 1) {
    return badCommandLine("one picture at a time (\"" + pictures[0] + "\", then \"" + pictures[1] +
                          "\")");
  }
  if (!pictures.empty()) out.out = pictures[0];
  if (!out.out) return badCommandLine("where should the picture go? (OUT.png)");
  if (!isPngFileName(*out.out)) {
    return badCommandLine("the picture goes into a .png file, not \"" + *out.out + "\"");
  }
  return 0;
}

// The scenario gets a first line of its own for --screen; messages about the scenario's lines
// are put back to the numbers of its file, and those about the added line name the option.
std::string renumber(const std::string& output, const std::string& fileName, int added,
                     const std::string& firstLine) {
  std::istringstream in(output);
  std::string result;
  const std::string prefix = fileName + ":";
  for (std::string line; std::getline(in, line);) {
    uint64_t number = 0;
    const size_t colon = line.find(':', prefix.size());
    if (line.compare(0, prefix.size(), prefix) == 0 && colon != std::string::npos &&
        parseWhole(std::string_view(line).substr(prefix.size(), colon - prefix.size()), number)) {
      const long long original = static_cast<long long>(number) - added;
      std::string where = prefix + std::to_string(original);
      if (original < 1) where = firstLine;
      line = where + line.substr(colon);
    }
    result += line + "\n";
  }
  return result;
}

}  // namespace

int runScreenshot(const CommandContext& ctx) {
  Args args;
  if (int status = parseArgs(ctx.args, args)) return status;

  std::string fileName = "threerooms screenshot";
  std::string text;
  if (args.script) {
    std::string problem;
    if (!readScenarioFile(*args.script, text, problem)) {
      std::fprintf(stderr, "threerooms screenshot: %s: cannot read the scenario: %s\n",
                   args.script->c_str(), problem.c_str());
      return kScriptError;
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    fileName = *args.script;
  }
  const int added = args.screen ? 1 : 0;
  if (args.screen) text = "screen " + quoteScriptString(*args.screen) + "\n" + text;
  // Without a scenario the screen gets one frame, so whatever runs at its start has run.
  if (!args.script) text += args.screen ? "frames 1\n" : "screen TitleScene\nframes 1\n";

  std::vector<std::string> problems;
  loadAppConfig(ctx.assetsDir / "settings.json", args.options.config, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "threerooms: %s\n", p.c_str());

  // What the drawing meets (a missing picture) goes into the same report as the scenario's.
  std::ostringstream report;
  StreamLog log(report);
  sdl::OffscreenShots shots(args.width, args.height,
                            sdl::PictureFiles(ctx.assetsDir, ctx.cookedDir), log);
  if (std::string error; !shots.ready(error)) {
    std::fprintf(stderr, "threerooms screenshot: %s\n", error.c_str());
    return 1;
  }
  args.options.screenshots = &shots;
  // The picture is a window of that size: a wide one shows the screens laid out for it.
  args.options.windowWidth = args.width;
  args.options.windowHeight = args.height;
  // The picture asked for is the command's own, drawn once the scenario is over: a place it
  // cannot be written is the command's error, not one of a scenario line.
  std::string saveError;
  args.options.finish = [&](const Engine& engine) {
    return shots.saveFrame(engine, *args.out, saveError);
  };

  LayoutLoader loader(ctx.registry, ctx.assetsDir);
  int status = tr::runScript(fileName, text, ctx.registry, loader.source(), args.options, report);
  if (args.script) {
    std::cout << renumber(report.str(), fileName, added, "--screen " + args.screen.value_or(""));
  } else {
    std::cout << report.str();
  }
  std::cout.flush();
  if (status == kScriptUnfinished) {
    std::fprintf(stderr, "threerooms screenshot: %s\n", saveError.c_str());
    return kCannotWrite;
  }
  // A picture that could not be drawn makes the screenshot a wrong one.
  if (status == kScriptPassed && !shots.problems().empty()) status = kScriptFailed;
  return status;
}

}  // namespace tr::app

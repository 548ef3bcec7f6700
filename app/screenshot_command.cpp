#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "backends/headless/script_parser.h"
#include "backends/headless/script_runner.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/session.h"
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

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) &&
         width > 0 && height > 0 && width <= 16384 && height <= 16384;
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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--screen" || a == "--script" || a == "--size" || a == "--data-dir" || a == "--seed") {
      if (i + 1 == args.size() || args[i + 1].empty()) return badCommandLine(a + " needs a value");
      const std::string& value = args[++i];
      if (a == "--screen") {
        out.screen = value;
      } else if (a == "--script") {
        out.script = value;
      } else if (a == "--data-dir") {
        out.options.dataDir = value;
      } else if (a == "--size" && !parseSize(value, out.width, out.height)) {
        return badCommandLine("--size takes WIDTHxHEIGHT in pixels, such as 1080x1920, not \"" +
                              value + "\"");
      } else if (a == "--seed" && !parseNumber(value, out.options.seed)) {
        return badCommandLine("--seed takes a whole number from 0 to 18446744073709551615, not \"" +
                              value + "\"");
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return badCommandLine("unknown option \"" + a + "\"");
    } else if (out.out) {
      return badCommandLine("one picture at a time (\"" + *out.out + "\", then \"" + a + "\")");
    } else {
      out.out = a;
    }
  }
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
    int number = 0;
    const size_t colon = line.find(':', prefix.size());
    if (line.compare(0, prefix.size(), prefix) == 0 && colon != std::string::npos &&
        parseNumber(line.substr(prefix.size(), colon - prefix.size()), number)) {
      const int original = number - added;
      std::string where = prefix + std::to_string(original);
      if (original < 1) where = firstLine;
      line = where + line.substr(colon);
    }
    result += line + "\n";
  }
  return result;
}

// Says what the drawing met (a missing picture) in the same stream as the scenario's report.
class StreamLog final : public Log {
 public:
  explicit StreamLog(std::ostream& out) : out_(out) {}
  void message(std::string_view text) override { out_ << "threerooms: " << text << '\n'; }

 private:
  std::ostream& out_;
};

}  // namespace

int runScreenshot(const CommandContext& ctx) {
  Args args;
  if (int status = parseArgs(ctx.args, args)) return status;

  std::string fileName = "threerooms screenshot";
  std::string text;
  if (args.script) {
    std::ifstream in(*args.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "threerooms screenshot: cannot read the scenario %s\n",
                   args.script->c_str());
      return kScriptError;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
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

  sdl::Session session(sdl::Session::Video::None);
  if (!session.ok()) {
    std::fprintf(stderr, "threerooms screenshot: %s\n", session.error().c_str());
    return 1;
  }
  std::ostringstream report;
  StreamLog log(report);
  sdl::OffscreenCanvas canvas(args.width, args.height, sdl::PictureFiles::forBuild(ctx.assetsDir),
                              sdl::FontFiles::installed(), log);
  if (!canvas.ok()) {
    std::fprintf(stderr, "threerooms screenshot: %s\n", canvas.error().c_str());
    return 1;
  }
  args.options.screenshot = [&canvas](const Engine& engine, const std::filesystem::path& file,
                                      std::string& error) {
    return canvas.save(engine, file, error);
  };
  // The picture asked for is the command's own, drawn once the scenario is over: a place it
  // cannot be written is the command's error, not one of a scenario line.
  std::string saveError;
  args.options.finish = [&](const Engine& engine) {
    return canvas.save(engine, *args.out, saveError);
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
  if (status == kScriptPassed && !canvas.problems().empty()) status = kScriptFailed;
  return status;
}

}  // namespace tr::app

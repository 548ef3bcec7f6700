#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "backends/headless/script_runner.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/session.h"
#include "platform/config/app_config_loader.h"

namespace tr::app {

namespace {

constexpr const char* kUsage =
    "usage: threerooms run-script FILE [--data-dir DIR] [--seed N] [--commit-log LOG]\n";

int badCommandLine(const std::string& problem) {
  std::fprintf(stderr, "threerooms run-script: %s\n%s", problem.c_str(), kUsage);
  return kScriptError;
}

bool parseSeed(const std::string& text, uint64_t& seed) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, seed);
  return !text.empty() && ec == std::errc() && p == end;
}

// What drawing reports (a picture file that is missing), among the scenario's own lines.
class StdoutLog final : public Log {
 public:
  void message(std::string_view text) override { std::cout << "threerooms: " << text << '\n'; }
};

// Draws screenshot lines offscreen. SDL starts only at a scenario's first screenshot, so the
// scenarios that take none also run where SDL cannot.
class Screenshots {
 public:
  explicit Screenshots(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

  bool save(const Engine& engine, const std::filesystem::path& file, std::string& error) {
    if (!session_) {
      session_ = std::make_unique<sdl::Session>(sdl::Session::Video::None);
      if (session_->ok()) {
        canvas_ = std::make_unique<sdl::OffscreenCanvas>(kWidth, kHeight,
                                                         sdl::PictureFiles::forBuild(assetsDir_),
                                                         sdl::FontFiles::installed(), log_);
      }
    }
    if (!session_->ok()) {
      error = session_->error();
      return false;
    }
    if (!canvas_->ok()) {
      error = canvas_->error();
      return false;
    }
    return canvas_->save(engine, file, error);
  }

 private:
  // The canvas's own size: one layout unit to a pixel.
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;
  std::filesystem::path assetsDir_;
  StdoutLog log_;
  std::unique_ptr<sdl::Session> session_;
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
};

}  // namespace

int runScript(const CommandContext& ctx) {
  std::optional<std::string> file;
  ScriptOptions options;
  const std::vector<std::string>& args = ctx.args;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir" || a == "--seed" || a == "--commit-log") {
      if (i + 1 == args.size()) return badCommandLine(a + " needs a value");
      const std::string& value = args[++i];
      if (a == "--seed" && !parseSeed(value, options.seed)) {
        return badCommandLine("--seed takes a whole number from 0 to 18446744073709551615, not \"" +
                              value + "\"");
      }
      if (a == "--data-dir") {
        if (value.empty()) return badCommandLine("--data-dir needs a folder");
        options.dataDir = value;
      }
      if (a == "--commit-log") {
        if (value.empty()) return badCommandLine("--commit-log needs a file");
        options.commitLog = value;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return badCommandLine("unknown option \"" + a + "\"");
    } else if (file) {
      return badCommandLine("one scenario file at a time (\"" + *file + "\", then \"" + a + "\")");
    } else {
      file = a;
    }
  }
  if (!file) return badCommandLine("which scenario file?");

  // Without its settings the game still plays; the addresses it would open are left empty.
  std::vector<std::string> problems;
  loadAppConfig(ctx.assetsDir / "settings.json", options.config, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "threerooms: %s\n", p.c_str());

  Screenshots screenshots(ctx.assetsDir);
  options.screenshot = [&screenshots](const Engine& engine, const std::filesystem::path& out,
                                      std::string& error) {
    return screenshots.save(engine, out, error);
  };

  const int status = runScriptFile(*file, ctx.registry, ctx.assetsDir, options, std::cout);
  std::cout.flush();
  return status;
}

}  // namespace tr::app

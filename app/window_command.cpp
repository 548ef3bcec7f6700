#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/commands.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/browser.h"
#include "backends/sdl/house_adverts.h"
#include "backends/sdl/session.h"
#include "backends/sdl/window.h"
#include "backends/sqlite/settings_location.h"
#include "backends/sqlite/sqlite_store.h"
#include "platform/config/app_config_loader.h"
#include "platform/config/app_settings_keys.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/memory_store.h"

namespace tr::app {

namespace {

struct WindowArgs {
  std::optional<std::string> dataDir;
  std::optional<std::string> inputScript;
  sdl::WindowOptions window;
};

int badUsage(const std::string& problem) {
  std::fprintf(stderr, "threerooms: %s (see threerooms --help)\n", problem.c_str());
  return 2;
}

bool parseCount(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 12 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  out = std::stoull(text);
  return out > 0;
}

// "WIDTHxHEIGHT", each 1..16384.
bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0;
  uint64_t h = 0;
  if (!parseCount(text.substr(0, x), w) || !parseCount(text.substr(x + 1), h)) return false;
  if (w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Returns 0 when the arguments were understood, else the status to exit with.
int parseArgs(const std::vector<std::string>& args, WindowArgs& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--fullscreen") {
      out.window.fullscreen = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return badUsage("--data-dir needs a folder");
      out.dataDir = v;
    } else if (a == "--frames") {
      if (!value(v) || !parseCount(v, out.window.frames)) {
        return badUsage("--frames needs a whole number of frames above 0");
      }
    } else if (a == "--size") {
      if (!value(v) || !parseSize(v, out.window.width, out.window.height)) {
        return badUsage("--size needs WIDTHxHEIGHT in points, such as 540x960");
      }
    } else if (a == "--input-script") {
      if (!value(v)) return badUsage("--input-script needs a file");
      out.inputScript = v;
    } else {
      return badUsage("unknown option \"" + a + "\" for the game window");
    }
  }
  return 0;
}

uint64_t clockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int runWindow(const CommandContext& ctx) {
  WindowArgs args;
  if (int status = parseArgs(ctx.args, args)) return status;
  if (args.inputScript) {
    std::vector<std::string> problems;
    args.window.script = sdl::InputScript::load(*args.inputScript, problems);
    if (!args.window.script) {
      for (const auto& p : problems) std::fprintf(stderr, "threerooms: %s\n", p.c_str());
      return 2;
    }
  }

  StderrLog log;
  AppConfig config;
  std::vector<std::string> configProblems;
  loadAppConfig(ctx.assetsDir / "settings.json", config, configProblems);
  for (const auto& p : configProblems) log.message(p);

  sdl::Session session(sdl::Session::Video::Display);
  if (!session.ok()) {
    log.message(session.error());
    return 1;
  }
  sdl::SdlBrowser browser(log);
  // The house adverts: without their content file the game plays on with none.
  std::vector<std::string> advertProblems;
  auto advertContent = sdl::HouseAdvertContent::load(
      ctx.assetsDir / "adverts" / "house_adverts.json", advertProblems);
  for (const auto& p : advertProblems) log.message(p);
  sdl::HouseAdverts adverts(std::move(advertContent), sdl::PictureFiles::forBuild(ctx.assetsDir),
                            sdl::FontFiles::installed(), browser,
                            std::string(config.text(kStorePageUrlKey)), log);
  args.window.adverts = &adverts;
  sdl::GameWindow window(std::move(args.window), sdl::PictureFiles::forBuild(ctx.assetsDir),
                         sdl::FontFiles::installed(), log);
  std::unique_ptr<PersistentStore> store;
  const std::filesystem::path settings = settingsFile(args.dataDir.value_or(""));
  if (settings.empty()) {
    log.message(
        "no folder to keep the saved game in (HOME is not set): use --data-dir DIR; "
        "this game will not be saved");
    store = std::make_unique<MemoryStore>();
  } else {
    store = std::make_unique<SqliteStore>(settings, log);
  }
  sdl::SdlAudio audio(ctx.assetsDir / "sounds" / "recipes.json", log);
  SeededRandom random(clockSeed());
  LayoutLoader loader(ctx.registry, ctx.assetsDir);
  Engine engine(ctx.registry, EngineServices{*store, audio, browser, adverts, random, log, config},
                loader.source());
  if (!engine.showScreen("TitleScene")) return 1;
  // The first frame's pictures are read while the window is made, which takes longest.
  window.prepare(engine);
  std::string error;
  if (!window.open(error)) {
    log.message(error);
    return 1;
  }
  return window.run(engine, *store, audio);
}

}  // namespace tr::app

/*
 * Runs the game in a desktop window, from command arguments to exit status. The options are read
 * into WindowArgs, the saved game's folder is locked, and the store is opened on a second thread
 * while SDL starts; then the devices, window and engine are built and the window's run loop takes
 * over. Status 2 stands for bad arguments, an input script that fails to load, a folder held by
 * another copy or no display, and 1 for the other failures to start. Locals are destroyed in
 * reverse order, so a folder lock is held until the store is gone.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/views_next.h"
#include "backends/sdl/adverts/house_adverts.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/browser.h"
#include "backends/sdl/session.h"
#include "backends/sdl/window/window.h"
#include "backends/sqlite/data_folder_lock.h"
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

// Returns the status as well as printing, so that a caller can end with `return badUsage(...)`.
int badUsage(const std::string& problem) {
  std::fprintf(stderr, "threerooms: %s (see threerooms --help)\n", problem.c_str());
  return 2;
}

// Returns 0 when the arguments were understood, else the status to exit with.
int parseArgs(const std::vector<std::string>& args, WindowArgs& out) {
  // The actions write straight into `out`, so a failed parse may leave it partly filled; runWindow
  // then returns without using it.
  const std::vector<Option> options = {
      {"--fullscreen", "", [&](const std::string&) { return out.window.fullscreen = true; }},
      {"--data-dir", "a folder",
       [&](const std::string& v) {
         out.dataDir = v;
         return true;
       }},
      {"--frames", "a whole number of frames above 0",
       [&](const std::string& v) {
         // The number is stored before its range is tested, so 0 reaches `frames` and is still
         // turned down.
         return parseWhole(v, out.window.frames) && out.window.frames > 0;
       }},
      {"--size", "WIDTHxHEIGHT in points, such as 540x960",
       [&](const std::string& v) { return parseSize(v, out.window.width, out.window.height); }},
      {"--input-script", "a file",
       [&](const std::string& v) {
         out.inputScript = v;
         return true;
       }},
  };
  std::vector<std::string> operands;
  const std::string problem = readCommandLine(args, options, operands);
  if (!problem.empty()) return badUsage(problem);
  if (!operands.empty()) return badUsage("the game window takes no \"" + operands[0] + "\"");
  return 0;
}

// Called on the opening thread. Without a settings path the game still runs, on a store that lasts
// only as long as the process.
std::unique_ptr<PersistentStore> openStore(const std::optional<std::string>& dataDir, Log& log) {
  const std::filesystem::path settings = settingsFile(dataDir.value_or(""));
  if (settings.empty()) {
    log.message(
        "no folder to keep the saved game in (HOME is not set): use --data-dir DIR; "
        "this game will not be saved");
    return std::make_unique<MemoryStore>();
  }
  return std::make_unique<SqliteStore>(settings, log);
}

uint64_t clockSeed() {
  // Both counts are made unsigned before they are mixed, so the seed varies with the wall clock
  // and the steady clock from run to run.
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int runWindow(const CommandContext& ctx) {
  WindowArgs args;
  if (int status = parseArgs(ctx.args, args)) return status;
  // Loaded before the lock, the store and the display are touched, so a bad script ends the run
  // with nothing opened.
  if (args.inputScript) {
    std::vector<std::string> problems;
    args.window.script = sdl::InputScript::load(*args.inputScript, problems);
    if (!args.window.script) {
      for (const auto& p : problems) std::fprintf(stderr, "threerooms: %s\n", p.c_str());
      return 2;
    }
  }

  StreamLog log(std::cerr);
  AppConfig config;
  std::vector<std::string> configProblems;
  loadAppConfig(ctx.assetsDir / "settings.json", config, configProblems);
  // Problems in the settings file are only reported; the game goes on with what `config` holds.
  for (const auto& p : configProblems) log.message(p);

  // Before anything else touches the saved game: a second copy on it would overwrite what the
  // first one saves.
  DataFolderLock folderLock;
  const std::filesystem::path settings = settingsFile(args.dataDir.value_or(""));
  // With no settings path there is no folder to guard, and openStore will choose the memory store.
  if (!settings.empty() &&
      folderLock.take(settings.parent_path()) == DataFolderLock::Outcome::TakenByOther) {
    log.message(DataFolderLock::takenMessage(settings.parent_path()));
    return 2;
  }

  // The saved game is read while SDL finds the display, which takes longer.
  std::unique_ptr<PersistentStore> store;
  std::thread opening([&] { store = openStore(args.dataDir, log); });
  sdl::Session session(sdl::Session::Video::Display);
  // `store` is written by the other thread, so nothing may read it before this join. It also comes
  // ahead of the early return below, since destroying a thread not yet joined ends the program.
  opening.join();
  if (!session.ok()) {
    log.message(session.error());
    return session.noDisplay() ? 2 : 1;
  }
  sdl::SdlBrowser browser(log);
  // The house adverts: without their content file the game plays on with none.
  std::vector<std::string> advertProblems;
  auto advertContent = sdl::HouseAdvertContent::load(
      ctx.assetsDir / "adverts" / "house_adverts.json", advertProblems);
  for (const auto& p : advertProblems) log.message(p);
  sdl::HouseAdverts adverts(
      std::move(advertContent), sdl::PictureFiles(ctx.assetsDir, ctx.cookedDir),
      sdl::FontFiles::installed(), browser, std::string(config.text(kStorePageUrlKey)), log);
  // The options are moved into the window below, so they must be complete by then and
  // `args.window` not relied on afterwards.
  args.window.adverts = &adverts;
  args.window.shownNext = viewsNext;
  sdl::GameWindow window(std::move(args.window), sdl::PictureFiles(ctx.assetsDir, ctx.cookedDir),
                         sdl::FontFiles::installed(), log);
  // Sound opens once the first frame is shown (GameWindow::run).
  sdl::SdlAudio audio(ctx.assetsDir / "sounds" / "recipes.json", log,
                      sdl::SdlAudio::Opening::Later);
  SeededRandom random(clockSeed());
  LayoutLoader loader(ctx.registry, ctx.assetsDir);
  // Declared after the store, devices and loader it is given, so it is destroyed before them.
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

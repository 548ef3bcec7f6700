// Whether drawing only the frames whose picture key changed shows what a full redraw would.
// Plays scenarios headless and draws every frame through the painter; a frame whose key equals
// that of the last frame a frontend would have drawn must match that frame pixel for pixel.
//
//   redraw_check [--seed S] SCENARIO...
//
// Prints, for each scenario, how many frames ran and how many a frontend would have skipped;
// exits 1 at the first skipped frame that differs, naming its frame and screen.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/script_runner.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/session.h"
#include "game/register_game.h"
#include "platform/config/app_config_loader.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/screen.h"

namespace {

namespace fs = std::filesystem;

// A small canvas keeps the run quick; every layer still lands on its own pixels.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

class QuietLog final : public tr::Log {
 public:
  void message(std::string_view) override {}
};

// What a frontend that skips unchanged frames would have on screen, beside the full redraw.
class RedrawCheck {
 public:
  explicit RedrawCheck(tr::sdl::OffscreenCanvas& canvas) : canvas_(canvas) {}

  void afterFrame(const tr::Engine& engine) {
    ++frames_;
    if (!mismatch_.empty()) return;
    tr::sdl::Pixels now = canvas_.drawPixels(engine);
    if (shown_ && engine.pictureKey() == shownKey_) {
      ++skipped_;
      if (now.rgba != shownPixels_.rgba) {
        const tr::Screen* screen = engine.currentScreen();
        std::ostringstream text;
        text << "frame " << frames_ << " (" << engine.now() << " s, screen "
             << (screen ? screen->name() : std::string("none"))
             << ") would not be drawn, but differs from the last frame drawn (" << shownFrame_
             << ")";
        mismatch_ = text.str();
      }
      return;
    }
    shown_ = true;
    shownKey_ = engine.pictureKey();
    shownFrame_ = frames_;
    shownPixels_ = std::move(now);
  }

  uint64_t frames() const { return frames_; }
  uint64_t skipped() const { return skipped_; }
  const std::string& mismatch() const { return mismatch_; }

 private:
  tr::sdl::OffscreenCanvas& canvas_;
  bool shown_ = false;
  uint64_t shownKey_ = 0;
  uint64_t shownFrame_ = 0;
  tr::sdl::Pixels shownPixels_;
  uint64_t frames_ = 0;
  uint64_t skipped_ = 0;
  std::string mismatch_;
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::vector<fs::path> scenarios;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      scenarios.emplace_back(a);
    }
  }
  if (scenarios.empty()) {
    std::fprintf(stderr, "usage: redraw_check [--seed S] SCENARIO...\n");
    return 2;
  }
  tr::sdl::Session session(tr::sdl::Session::Video::None);
  if (!session.ok()) {
    std::fprintf(stderr, "redraw_check: %s\n", session.error().c_str());
    return 2;
  }
  tr::Registry registry;
  tr::registerEngineTypes(registry);
  tr::registerGameTypes(registry);
  QuietLog log;
  int status = 0;
  for (const fs::path& file : scenarios) {
    tr::sdl::OffscreenCanvas canvas(kWidth, kHeight,
                                    tr::sdl::PictureFiles(TR_ASSETS_DIR, TR_COOKED_DIR),
                                    tr::sdl::FontFiles::installed(), log);
    if (!canvas.ok()) {
      std::fprintf(stderr, "redraw_check: %s\n", canvas.error().c_str());
      return 2;
    }
    RedrawCheck check(canvas);
    tr::ScriptOptions options;
    options.seed = seed;
    std::vector<std::string> problems;
    tr::loadAppConfig(fs::path(TR_ASSETS_DIR) / "settings.json", options.config, problems);
    options.afterFrame = [&check](const tr::Engine& engine) { check.afterFrame(engine); };
    std::ostringstream out;
    const int ran = tr::runScriptFile(file, registry, TR_ASSETS_DIR, options, out);
    if (ran != tr::kScriptPassed) {
      std::printf("redraw_check: %s did not pass (%d):\n%s", file.string().c_str(), ran,
                  out.str().c_str());
      status = 1;
      continue;
    }
    if (!check.mismatch().empty()) {
      std::printf("redraw_check: %s: %s\n", file.string().c_str(), check.mismatch().c_str());
      status = 1;
      continue;
    }
    std::printf("redraw_check: %s: %llu frames, %llu of them not drawn, each as a full redraw\n",
                file.string().c_str(), static_cast<unsigned long long>(check.frames()),
                static_cast<unsigned long long>(check.skipped()));
  }
  return status;
}

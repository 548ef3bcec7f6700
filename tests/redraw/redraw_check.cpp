// Whether drawing as the frontends do shows what a full redraw would: only the frames whose
// picture key changed are drawn, and those through the still layer (what stayed as it was is
// copied from the layer, what changed drawn over it). Plays scenarios headless and draws every
// frame whole on one canvas, and as a frontend would on another; after every frame the two
// must match pixel for pixel.
//
//   redraw_check [--seed S] SCENARIO...
//
// Prints, for each scenario, how many frames ran, how many a frontend would have skipped and
// how many it would have drawn partly from the layer; exits 1 at the first frame that differs,
// naming its frame and screen, or when no frame was drawn from the layer (nothing tested).

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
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

// What a frontend has on screen, beside the full redraw.
class RedrawCheck {
 public:
  RedrawCheck(tr::sdl::OffscreenCanvas& whole, tr::sdl::OffscreenCanvas& frontend)
      : whole_(whole), frontend_(frontend) {}

  void afterFrame(const tr::Engine& engine) {
    ++frames_;
    if (!mismatch_.empty()) return;
    const tr::sdl::Pixels full = whole_.drawPixels(engine);
    const bool skipped = shown_ && engine.pictureKey() == shownKey_;
    if (skipped) {
      ++skipped_;
    } else {
      shown_ = true;
      shownKey_ = engine.pictureKey();
      shownFrame_ = frames_;
      shownPixels_ = frontend_.drawPixels(engine);
      const size_t still = frontend_.stillObjects();
      if (still > 0) ++layered_;
      shownStill_ = still;
    }
    if (full.rgba == shownPixels_.rgba) return;
    const tr::Screen* screen = engine.currentScreen();
    std::ostringstream text;
    text << "frame " << frames_ << " (" << engine.now() << " s, screen "
         << (screen ? screen->name() : std::string("none")) << ") differs from a full redraw: ";
    if (skipped) {
      text << "it would not be drawn, and the last frame drawn (" << shownFrame_ << ") showed ";
    } else {
      text << "it was drawn, showing ";
    }
    text << shownStill_ << " objects from the still layer";
    mismatch_ = text.str();
  }

  uint64_t frames() const { return frames_; }
  uint64_t skipped() const { return skipped_; }
  uint64_t layered() const { return layered_; }
  const std::string& mismatch() const { return mismatch_; }

 private:
  tr::sdl::OffscreenCanvas& whole_;
  tr::sdl::OffscreenCanvas& frontend_;
  bool shown_ = false;
  uint64_t shownKey_ = 0;
  uint64_t shownFrame_ = 0;
  size_t shownStill_ = 0;
  tr::sdl::Pixels shownPixels_;
  uint64_t frames_ = 0;
  uint64_t skipped_ = 0;
  uint64_t layered_ = 0;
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
    auto canvas = [&] {
      return std::make_unique<tr::sdl::OffscreenCanvas>(
          kWidth, kHeight, tr::sdl::PictureFiles(TR_ASSETS_DIR, TR_COOKED_DIR),
          tr::sdl::FontFiles::installed(), log);
    };
    const auto whole = canvas();
    const auto frontend = canvas();
    if (!whole->ok()) {
      std::fprintf(stderr, "redraw_check: %s\n", whole->error().c_str());
      return 2;
    }
    frontend->keepStillLayer(true);
    RedrawCheck check(*whole, *frontend);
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
    if (check.layered() == 0) {
      std::printf("redraw_check: %s: no frame was drawn from the still layer\n",
                  file.string().c_str());
      status = 1;
      continue;
    }
    std::printf(
        "redraw_check: %s: %llu frames, %llu of them not drawn, %llu drawn partly from the "
        "still layer, each as a full redraw\n",
        file.string().c_str(), static_cast<unsigned long long>(check.frames()),
        static_cast<unsigned long long>(check.skipped()),
        static_cast<unsigned long long>(check.layered()));
  }
  return status;
}

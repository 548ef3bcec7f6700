// Random play: taps anywhere on the canvas and on random shown buttons, random waits at random
// frame rates, and random restarts of the title and game screens, on the real layouts and the
// SQLite store, with the invariants of invariants.h checked after every step. Seeded: the same
// seed plays the same game, and a failure prints its seed and step and writes the steps that led
// there as a scenario (threerooms run-script FILE --seed SEED plays it again).
//
//   stress_monkey [--seed S] [--events N] [--trail FILE]
//
// --trail names the file the steps go to; given, they are written whether the run holds or not.
//
// Built in every build; the short run is a CTest test, so in build/sanitize it runs under
// AddressSanitizer and UndefinedBehaviorSanitizer.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/recording_devices.h"
#include "backends/sqlite/settings_file.h"
#include "backends/sqlite/sqlite_store.h"
#include "game/register_game.h"
#include "platform/config/app_config_loader.h"
#include "platform/elements.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_object.h"
#include "platform/scene_walk.h"
#include "tests/stress/invariants.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// What the game logs, kept to be reported once each at the end.
class CountingLog final : public tr::Log {
 public:
  void message(std::string_view text) override { seen.emplace(text); }
  std::set<std::string> seen;
};

constexpr float kFrameTimes[] = {1.0f / 60, 1.0f / 30, 0.1f, 0.25f};
// Every so many steps the file itself is read back and compared with the cache.
constexpr uint64_t kFileCheckEvery = 5000;
// Nothing else writes the file while it is read back; a short wait covers a stray lock.
constexpr int kReadWaitMs = 100;

class Monkey {
 public:
  Monkey(uint64_t seed, const fs::path& dataDir)
      : seed_(seed),
        rng_(seed),
        random_(seed),
        store_(dataDir / "settings.sqlite3", log_),
        file_(dataDir / "settings.sqlite3") {
    // Enough digits that the scenario taps and waits exactly as the monkey did.
    trail_.precision(9);
    tr::registerEngineTypes(registry_);
    tr::registerGameTypes(registry_);
    std::vector<std::string> problems;
    tr::loadAppConfig(fs::path(TR_ASSETS_DIR) / "settings.json", config_, problems);
    loader_ = std::make_unique<tr::LayoutLoader>(registry_, TR_ASSETS_DIR);
    invariants_ = std::make_unique<tr::stress::Invariants>(registry_, store_);
    engine_ = std::make_unique<tr::Engine>(
        registry_, tr::EngineServices{store_, audio_, browser_, adverts_, random_, log_, config_},
        loader_->source());
  }

  // Plays `events` steps; false at the first broken rule, which `failure` then describes.
  bool play(uint64_t events) {
    if (!restart("TitleScene")) return false;
    for (step_ = 1; step_ <= events; ++step_) {
      const unsigned pick = rng_() % 1000;
      bool ok;
      if (pick < 350) {
        ok = tapAnywhere();
      } else if (pick < 700) {
        ok = tapButton();
      } else if (pick < 990) {
        ok = wait();
      } else {
        ok = restart(rng_() % 2 ? "GameScene" : "TitleScene");
      }
      if (ok && step_ % kFileCheckEvery == 0) ok = checkFile();
      if (!ok) return false;
    }
    return true;
  }

  uint64_t frames() const { return engine_->frameCount(); }
  double seconds() const { return engine_->now(); }
  const std::string& failure() const { return failure_; }
  uint64_t step() const { return step_; }
  const std::set<std::string>& logged() const { return log_.seen; }
  uint64_t restarts() const { return restarts_; }
  size_t viewsSeen() const { return views_.size(); }
  uint64_t screensSeen(const std::string& name) const {
    auto it = screens_.find(name);
    return it == screens_.end() ? 0 : it->second;
  }

  bool writeTrail(const fs::path& file) const {
    std::ofstream out(file);
    out << "# stress_monkey --seed " << seed_ << ": " << (failure_.empty() ? "held" : failure_)
        << " at step " << step_ << "\n"
        << "# play with: threerooms run-script " << file.filename().string() << " --seed " << seed_
        << "\n"
        << trail_.str();
    return static_cast<bool>(out);
  }

 private:
  bool fail(const std::string& what) {
    failure_ = what;
    return false;
  }
  bool afterInput() {
    if (auto broken = invariants_->afterInput(*engine_)) return fail(*broken);
    return true;
  }

  bool tapAt(tr::Vec2 point) {
    trail_ << "tap " << point.x << ' ' << point.y << '\n';
    engine_->tap(point);
    return afterInput();
  }
  bool tapAnywhere() {
    const tr::Screen* screen = engine_->currentScreen();
    const tr::Vec2 canvas = screen ? screen->canvasSize : tr::Vec2{720, 1280};
    std::uniform_real_distribution<float> x(-canvas.x / 2, canvas.x / 2);
    std::uniform_real_distribution<float> y(-canvas.y / 2, canvas.y / 2);
    const float px = x(rng_);
    return tapAt(tr::Vec2{px, y(rng_)});
  }
  // A shown button at its centre, where whatever lies on top of it takes the tap, as a
  // player's finger would.
  bool tapButton() {
    std::vector<tr::SceneObject*> buttons;
    tr::walkShown(*engine_, [&](const tr::Placed& p) {
      if (p.object->getComponent<tr::Button>() != nullptr) buttons.push_back(p.object);
    });
    if (buttons.empty()) return tapAnywhere();
    const tr::Rect r = tr::canvasRectOf(*buttons[rng_() % buttons.size()]);
    return tapAt(tr::Vec2{r.x, r.y});
  }
  bool wait() {
    const float frameTime = kFrameTimes[rng_() % std::size(kFrameTimes)];
    const unsigned count = 1 + rng_() % 30;
    trail_ << "frame-time " << frameTime << "\nframes " << count << '\n';
    for (unsigned i = 0; i < count; ++i) {
      const std::string before = currentName();
      engine_->runFrame(frameTime);
      if (currentName() != before) {
        invariants_->screenChanged();
        ++screens_[currentName()];
      }
      if (auto broken = invariants_->afterFrame(*engine_)) {
        return fail(*broken + " (frame " + std::to_string(engine_->frameCount()) + ")");
      }
      if (std::string view = invariants_->view(); !view.empty()) views_.insert(std::move(view));
    }
    return true;
  }
  bool restart(const std::string& name) {
    trail_ << "screen " << name << '\n';
    if (!engine_->showScreen(name)) return fail("the screen " + name + " does not load");
    invariants_->screenChanged();
    ++screens_[name];
    ++restarts_;
    return afterInput();
  }
  // The file, read as the next start would read it, holds what the cache holds.
  bool checkFile() {
    store_.commit();
    const tr::SettingsFileContent content = tr::readSettingsFile(file_, kReadWaitMs);
    if (content.state != tr::SettingsFileContent::State::Ours) {
      return fail("the settings file cannot be read back: " + content.problem);
    }
    for (const std::string& key : store_.keys()) {
      auto it = content.values.find(key);
      if (it == content.values.end() || it->second != store_.getInt(key, 0)) {
        return fail("the settings file does not hold " + key + " = " +
                    std::to_string(store_.getInt(key, 0)));
      }
    }
    if (content.values.size() != store_.keys().size()) {
      return fail("the settings file holds keys the game deleted");
    }
    return true;
  }
  std::string currentName() const {
    const tr::Screen* s = engine_->currentScreen();
    return s ? s->name() : std::string();
  }

  uint64_t seed_;
  std::mt19937_64 rng_;
  uint64_t step_ = 0;
  uint64_t restarts_ = 0;
  std::map<std::string, uint64_t> screens_;
  std::set<std::string> views_;  // of the world panel, as the player saw them
  std::string failure_;
  std::ostringstream trail_;
  CountingLog log_;
  tr::Registry registry_;
  tr::AppConfig config_;
  tr::RecordingAudio audio_;
  tr::RecordingBrowser browser_{log_};
  tr::RecordingAdverts adverts_;
  tr::SeededRandom random_;
  tr::SqliteStore store_;
  fs::path file_;
  std::unique_ptr<tr::LayoutLoader> loader_;
  std::unique_ptr<tr::stress::Invariants> invariants_;
  std::unique_ptr<tr::Engine> engine_;  // last: it goes first
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  uint64_t events = 20000;
  fs::path trail;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (a == "--events") {
      events = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (a == "--trail") {
      trail = argv[i + 1];
    } else {
      argc = 0;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: stress_monkey [--seed S] [--events N] [--trail FILE]\n");
    return 2;
  }
  tr::test::ScratchDir dir("threerooms-monkey");
  Monkey monkey(seed, dir.path());
  const bool held = monkey.play(events);
  for (const std::string& message : monkey.logged()) {
    std::printf("monkey: the game logged: %s\n", message.c_str());
  }
  if (!held) {
    if (trail.empty()) trail = "monkey-seed-" + std::to_string(seed) + ".scn";
    const bool written = monkey.writeTrail(trail);
    std::printf("monkey: seed %llu step %llu: %s\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(monkey.step()), monkey.failure().c_str());
    if (written) std::printf("monkey: the steps that led there are in %s\n", trail.c_str());
    return 1;
  }
  std::printf(
      "monkey, seed %llu: %llu events, %llu frames, %.0f s of game time, %llu screen restarts, "
      "%llu title and %llu game screens seen, %zu views of the catalogue seen, 0 invariant "
      "failures\n",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(events),
      static_cast<unsigned long long>(monkey.frames()), monkey.seconds(),
      static_cast<unsigned long long>(monkey.restarts()),
      static_cast<unsigned long long>(monkey.screensSeen("TitleScene")),
      static_cast<unsigned long long>(monkey.screensSeen("GameScene")), monkey.viewsSeen());
  // Asked for by name, the steps of a run that held are kept too: other checks replay them.
  if (!trail.empty() && !monkey.writeTrail(trail)) {
    std::printf("monkey: cannot write %s\n", trail.c_str());
    return 1;
  }
  return 0;
}

// Plays the real program in a window on a virtual X display (xvfb-run): New Game, the
// full-screen advert closed, the game screen, one turn to the right. Fails when a screenshot is
// blank or the turn changed nothing. Exits 77 (skipped) when xvfb-run is not installed.
//
//   sdl_window_check THREEROOMS INPUT_SCRIPT LSAN_SUPPRESSIONS [NAME=VALUE...]
//
// The NAME=VALUE arguments go into the game's environment (not into the X server's).

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "backends/sdl/pixels.h"
#include "backends/sdl/session.h"
#include "tests/sdl/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using tr::sdl::Pixels;

constexpr const char* kCheck = "sdl_window_check";
constexpr int kWidth = 450;
constexpr int kHeight = 800;

// The share of the most common colour (to 5 bits a channel).
double dominantShare(const Pixels& p) {
  std::map<uint32_t, size_t> counts;
  size_t total = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    ++counts[static_cast<uint32_t>(p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 |
             (p.rgba[i + 2] >> 3)];
    ++total;
  }
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return total ? static_cast<double>(most) / static_cast<double>(total) : 1;
}

double changedShare(const Pixels& a, const Pixels& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
    if (d > 24) ++changed;
  }
  return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

int fail(const std::string& why) {
  return tr::sdltest::failCheck(kCheck, why);
}

}  // namespace

int main(int argc, char** argv) {
  tr::test::ScratchDir dir;
  if (auto status =
          tr::sdltest::startWindowCheck(kCheck, argc, argv, kWidth, kHeight, dir.path())) {
    return *status;
  }

  tr::sdl::Session session(tr::sdl::Session::Video::None);
  Pixels before;
  Pixels after;
  std::string error;
  if (!tr::sdl::readPng(dir.path() / "before.png", before, error)) return fail(error);
  if (!tr::sdl::readPng(dir.path() / "after.png", after, error)) return fail(error);
  // The banner strip takes the top of the window; the canvas fits below it, whole.
  const bool fits = before.width <= kWidth && before.height < kHeight &&
                    before.height >= kHeight * 9 / 10 &&
                    std::abs(before.width * kHeight - before.height * kWidth) <= 2 * kHeight;
  if (!fits) {
    return fail("the canvas was saved at " + std::to_string(before.width) + "x" +
                std::to_string(before.height) + ", not the window's " + std::to_string(kWidth) +
                "x" + std::to_string(kHeight) + " shape below the banner strip");
  }
  for (const auto& [name, picture] : {std::pair{"before", &before}, std::pair{"after", &after}}) {
    const double share = dominantShare(*picture);
    std::printf("%s.png: %.0f%% in its most common colour\n", name, share * 100);
    if (share > 0.9) return fail(std::string(name) + ".png is nearly one colour");
  }
  const double changed = changedShare(before, after);
  std::printf("the turn changed %.1f%% of the pixels\n", changed * 100);
  if (changed < 0.005) return fail("the view did not change after turning right");

  // Further screenshots of the script (panels, overlays) must each show something new over
  // the turned view, except those named NAME-like-OTHER.png, which must show what OTHER.png
  // shows (the same overlay by another way, or the view left as it was). All are kept beside
  // the test for a person to look at.
  const std::filesystem::path kept = std::filesystem::current_path() / "window-screenshots";
  std::filesystem::create_directories(kept);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().extension() != ".png") continue;
    std::filesystem::copy_file(entry.path(), kept / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string name = entry.path().filename().string();
    if (name == "before.png" || name == "after.png") continue;
    Pixels extra;
    if (!tr::sdl::readPng(entry.path(), extra, error)) return fail(error);
    const std::string stem = entry.path().stem().string();
    const size_t like = stem.find("-like-");
    if (like != std::string::npos) {
      const std::string other = stem.substr(like + 6) + ".png";
      Pixels expected;
      if (!tr::sdl::readPng(dir.path() / other, expected, error)) return fail(error);
      const double differs = changedShare(expected, extra);
      std::printf("%s: %.2f%% of the pixels differ from %s\n", name.c_str(), differs * 100,
                  other.c_str());
      if (differs >= 0.005) return fail(name + " does not show what " + other + " shows");
      continue;
    }
    const double shown = changedShare(after, extra);
    std::printf("%s: %.1f%% of the pixels differ from after.png\n", name.c_str(), shown * 100);
    if (shown < 0.005) return fail(name + " shows nothing over the view");
  }
  std::printf("screenshots kept in %s\n", kept.string().c_str());
  return 0;
}

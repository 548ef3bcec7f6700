// Plays the real program with its house adverts in a window on a virtual X display
// (house_adverts.input): the full-screen advert after New Game covers the whole window, the
// game's clock stands behind it (the script checks that the title screen stays), its close
// control takes it away, and on the game screen the banner strip lies above the canvas,
// which it does not cover. Exits 77 (skipped) when xvfb-run is not installed.
//
//   sdl_advert_window_check THREEROOMS INPUT_SCRIPT LSAN_SUPPRESSIONS [NAME=VALUE...]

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

constexpr const char* kCheck = "sdl_advert_window_check";
// Wider than the portrait canvas, so that the title screen has black bars at its sides.
constexpr int kWidth = 600;
constexpr int kHeight = 800;

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

bool black(const Pixels& p, int x, int y) {
  const auto c = p.at(x, y);
  return c[0] + c[1] + c[2] <= 12;
}

double blackShare(const Pixels& p, Box b) {
  size_t n = 0;
  for (int y = b.y; y < b.y + b.h; ++y) {
    for (int x = b.x; x < b.x + b.w; ++x) n += black(p, x, y);
  }
  return static_cast<double>(n) / (static_cast<double>(b.w) * b.h);
}

// The share of the most common colour (to 5 bits a channel) in the box.
double dominantShare(const Pixels& p, Box b) {
  std::map<uint32_t, size_t> counts;
  for (int y = b.y; y < b.y + b.h; ++y) {
    for (int x = b.x; x < b.x + b.w; ++x) {
      const auto c = p.at(x, y);
      ++counts[static_cast<uint32_t>(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
    }
  }
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return static_cast<double>(most) / (static_cast<double>(b.w) * b.h);
}

bool near(const std::array<uint8_t, 4>& a, const std::array<uint8_t, 4>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 12;
}

// The share of `part` that `whole` shows unchanged with `part`'s top-left corner at (x, y).
double matchAt(const Pixels& whole, const Pixels& part, int x, int y) {
  size_t same = 0;
  for (int py = 0; py < part.height; ++py) {
    for (int px = 0; px < part.width; ++px) same += near(whole.at(x + px, y + py), part.at(px, py));
  }
  return static_cast<double>(same) / (static_cast<double>(part.width) * part.height);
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
  std::map<std::string, Pixels> shots;
  for (const char* name : {"title", "advert", "closed", "game", "canvas"}) {
    std::string error;
    if (!tr::sdl::readPng(dir.path() / (std::string(name) + ".png"), shots[name], error)) {
      return fail(error);
    }
    if (std::string(name) != "canvas" &&
        (shots[name].width != kWidth || shots[name].height != kHeight)) {
      return fail(std::string(name) + ".png is not of the whole window");
    }
  }
  const Box leftBar{0, 0, 60, kHeight};
  const Box window{0, 0, kWidth, kHeight};

  // The title's canvas is narrower than the window: black bars at its sides.
  std::printf("title.png: left bar %.0f%% black\n", blackShare(shots["title"], leftBar) * 100);
  if (blackShare(shots["title"], leftBar) < 0.99) return fail("the title screen has no side bars");

  // The advert covers all of it, bars too, with a picture of its own.
  const double advertBar = blackShare(shots["advert"], leftBar);
  const double advertDominant = dominantShare(shots["advert"], window);
  std::printf("advert.png: left bar %.0f%% black, %.0f%% in its most common colour\n",
              advertBar * 100, advertDominant * 100);
  if (advertBar > 0.01) return fail("the full-screen advert leaves the side bars showing");
  if (advertDominant > 0.6) return fail("the full-screen advert shows no picture");

  // Closed, it is gone: the bars are black again.
  const double closedBar = blackShare(shots["closed"], leftBar);
  std::printf("closed.png: left bar %.0f%% black\n", closedBar * 100);
  if (closedBar < 0.99) return fail("the full-screen advert did not go when closed");

  // The canvas lies whole and unchanged below the banner strip.
  const Pixels& game = shots["game"];
  const Pixels& canvas = shots["canvas"];
  if (canvas.width > kWidth || canvas.height >= kHeight) {
    return fail("the canvas fills the window: no room was kept for the banner");
  }
  const int x = (kWidth - canvas.width) / 2;
  int bestY = 0;
  double best = 0;
  for (int y = 0; y + canvas.height <= kHeight; ++y) {
    const double m = matchAt(game, canvas, x, y);
    if (m > best) {
      best = m;
      bestY = y;
    }
  }
  std::printf("game.png: the canvas (%dx%d) found at (%d, %d), %.1f%% unchanged\n", canvas.width,
              canvas.height, x, bestY, best * 100);
  if (best < 0.99) return fail("the canvas is not shown whole in the window: something covers it");
  if (bestY < 30) return fail("no strip above the canvas for the banner");
  const Box strip{0, 0, kWidth, bestY - (kHeight - bestY - canvas.height)};
  const double stripBlack = blackShare(game, strip);
  const double stripDominant = dominantShare(game, strip);
  std::printf("the strip above it (%d pixels): %.0f%% black, %.0f%% in its most common colour\n",
              strip.h, stripBlack * 100, stripDominant * 100);
  if (strip.h < 30) return fail("the banner strip is too low to read");
  if (stripBlack > 0.05 || stripDominant > 0.8) return fail("no banner in the strip");
  return 0;
}

// Where the canvas lies in a window, and which canvas point a click lands on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/frontend/letterbox.h"

namespace tr {
namespace {

struct Fit {
  const char* what;
  int outputW, outputH;  // drawable pixels
  int windowW, windowH;  // window points
  PixelRect area;        // where the 720x1280 canvas is drawn
};

const Fit kFits[] = {
    {"exact", 720, 1280, 720, 1280, {0, 0, 720, 1280}},
    {"half size", 360, 640, 360, 640, {0, 0, 360, 640}},
    {"wide: bars left and right", 1280, 720, 1280, 720, {437.5f, 0, 405, 720}},
    {"tall: bars above and below", 720, 1600, 720, 1600, {0, 160, 720, 1280}},
    {"high-DPI: twice the pixels of the points", 1440, 2560, 720, 1280, {0, 0, 1440, 2560}},
    {"high-DPI and wide", 2000, 1280, 1000, 640, {640, 0, 720, 1280}},
};

TEST(LetterboxTest, CanvasIsAsLargeAsFitsAndCentred) {
  for (const Fit& f : kFits) {
    SCOPED_TRACE(f.what);
    const Letterbox box(Vec2{720, 1280}, f.outputW, f.outputH, f.windowW, f.windowH);
    const PixelRect a = box.canvasArea();
    EXPECT_FLOAT_EQ(a.x, f.area.x);
    EXPECT_FLOAT_EQ(a.y, f.area.y);
    EXPECT_FLOAT_EQ(a.w, f.area.w);
    EXPECT_FLOAT_EQ(a.h, f.area.h);
    EXPECT_FLOAT_EQ(box.scale(), f.area.w / 720);
  }
}

TEST(LetterboxTest, WindowPointsMapToCanvasPointsThroughBarsAndPixelDensity) {
  struct Case {
    const char* what;
    int outputW, outputH, windowW, windowH;
    float windowX, windowY;
    std::optional<Vec2> canvas;  // origin in the middle, y up
  };
  const Case cases[] = {
      {"centre", 720, 1280, 720, 1280, 360, 640, Vec2{0, 0}},
      {"top-left corner", 720, 1280, 720, 1280, 0, 0, Vec2{-360, 640}},
      {"bottom-right corner", 720, 1280, 720, 1280, 720, 1280, Vec2{360, -640}},
      {"half-size window", 360, 640, 360, 640, 90, 480, Vec2{-180, -320}},
      {"left bar", 1280, 720, 1280, 720, 100, 360, std::nullopt},
      {"right bar", 1280, 720, 1280, 720, 1200, 360, std::nullopt},
      {"just inside the left edge", 1280, 720, 1280, 720, 438, 360, Vec2{-359.111115f, 0}},
      {"bar above", 720, 1600, 720, 1600, 360, 100, std::nullopt},
      {"bar below", 720, 1600, 720, 1600, 360, 1500, std::nullopt},
      {"beside the window", 720, 1280, 720, 1280, -5, 640, std::nullopt},
      // Points are half the pixels: the point (180, 320) is the pixel (360, 640).
      {"high-DPI centre", 1440, 2560, 720, 1280, 360, 640, Vec2{0, 0}},
      {"high-DPI quarter", 1440, 2560, 720, 1280, 180, 320, Vec2{-180, 320}},
      {"high-DPI and wide, bar", 2000, 1280, 1000, 640, 300, 320, std::nullopt},
      {"high-DPI and wide, inside", 2000, 1280, 1000, 640, 500, 160, Vec2{0, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Letterbox box(Vec2{720, 1280}, c.outputW, c.outputH, c.windowW, c.windowH);
    const std::optional<Vec2> p = box.windowToCanvas(c.windowX, c.windowY);
    ASSERT_EQ(p.has_value(), c.canvas.has_value());
    if (!p) continue;
    EXPECT_NEAR(p->x, c.canvas->x, 1e-3);
    EXPECT_NEAR(p->y, c.canvas->y, 1e-3);
    // And back: the point a script must click to reach that canvas point.
    const Vec2 back = box.canvasToWindow(*p);
    EXPECT_NEAR(back.x, c.windowX, 1e-3);
    EXPECT_NEAR(back.y, c.windowY, 1e-3);
  }
}

TEST(LetterboxTest, ABandKeptAtTheTopPushesTheCanvasBelowItAndTakesNoClicks) {
  // A 450x800 window with a 56-pixel banner: the canvas fits the 744 pixels below it.
  const Letterbox box(Vec2{720, 1280}, 450, 800, 450, 800, 56);
  const PixelRect a = box.canvasArea();
  EXPECT_FLOAT_EQ(a.h, 744);
  EXPECT_FLOAT_EQ(a.w, 418.5f);
  EXPECT_FLOAT_EQ(a.y, 56);
  EXPECT_FLOAT_EQ(a.x, (450 - 418.5f) / 2);
  EXPECT_FALSE(box.windowToCanvas(225, 30).has_value()) << "the band is not the canvas";
  const std::optional<Vec2> top = box.windowToCanvas(225, 57);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->y, 640 - 1 / box.scale(), 1e-3);
  // In a tall window the band comes out of the bar above, and the canvas stays centred below.
  const Letterbox tall(Vec2{720, 1280}, 720, 1600, 720, 1600, 100);
  EXPECT_FLOAT_EQ(tall.canvasArea().y, 100 + (1500 - 1280) / 2.0f);
  EXPECT_FLOAT_EQ(tall.scale(), 1);
  // A band as tall as the output leaves the canvas a pixel, not a negative size.
  const Letterbox crushed(Vec2{720, 1280}, 100, 100, 100, 100, 500);
  EXPECT_GT(crushed.canvasArea().h, 0);
}

TEST(LetterboxTest, RectanglesBecomePixelsWithYDown) {
  const Letterbox box(Vec2{100, 200}, 300, 200);  // bars of 100 pixels either side
  const PixelRect r = box.toPixels(Rect{-25, 50, 50, 20});
  EXPECT_FLOAT_EQ(r.x, 100);  // the canvas's left edge, -50, is the first pixel after the bar
  EXPECT_FLOAT_EQ(r.y, 40);   // top edge 60 is 40 below the canvas top at 100
  EXPECT_FLOAT_EQ(r.w, 50);
  EXPECT_FLOAT_EQ(r.h, 20);
  // Clips snap each edge to the nearest pixel boundary, so they cover what toPixels covers.
  const Letterbox odd(Vec2{720, 1280}, 500, 900);
  const PixelBox clip = odd.toPixelBox(Rect{0, 0, 720, 1280});
  const PixelRect area = odd.canvasArea();
  EXPECT_EQ(clip.x, static_cast<int>(std::lround(area.x)));
  EXPECT_EQ(clip.x + clip.w, static_cast<int>(std::lround(area.x + area.w)));
  EXPECT_EQ(clip.y + clip.h, static_cast<int>(std::lround(area.y + area.h)));
}

// Whatever a rectangle holds (a scale compounded down a deep tree, infinities), its pixel
// box is whole numbers the renderer can take, and a box off the window stays off it.
TEST(LetterboxTest, PixelBoxesOfHugeOrBrokenRectanglesStayInRange) {
  const Letterbox box(Vec2{720, 1280}, 720, 1280, 720, 1280);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Rect cases[] = {
      {0, 0, 1e30f, 1e30f}, {-1e30f, 1e30f, 10, 10}, {0, 0, inf, inf},
      {-inf, inf, inf, 1},  {nan, nan, nan, nan},
  };
  for (const Rect& r : cases) {
    const PixelBox p = box.toPixelBox(r);
    if (r.w > 1e20f && std::fabs(r.x) < 1 && std::fabs(r.y) < 1) {
      // Centred and larger than everything: it covers the whole window.
      EXPECT_LE(p.x, 0);
      EXPECT_LE(p.y, 0);
      EXPECT_GE(static_cast<long long>(p.x) + p.w, 720);
      EXPECT_GE(static_cast<long long>(p.y) + p.h, 1280);
    }
    EXPECT_GE(p.w, 0);
    EXPECT_GE(p.h, 0);
    const long long right = static_cast<long long>(p.x) + p.w;
    const long long bottom = static_cast<long long>(p.y) + p.h;
    EXPECT_LE(right, std::numeric_limits<int>::max());
    EXPECT_LE(bottom, std::numeric_limits<int>::max());
  }
}

}  // namespace
}  // namespace tr

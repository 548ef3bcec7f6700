// Drawing into memory with the software renderer and no display: what ends up where.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include <cstdlib>
#include <fstream>

#include "backends/sdl/offscreen.h"
#include "backends/sdl/session.h"
#include "platform/scene_object.h"
#include "tests/support/code_world.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

using ::testing::HasSubstr;

using Rgb = std::array<int, 3>;
// Three channels without alpha, held as int so that Near can subtract them and get a negative
// difference.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// Each test builds the world, adds its objects, shows the screen and then draws. Most go through
// draw(), which makes a new canvas for one frame; tests that need a canvas to live across frames,
// or cooked pictures, make their own.
class OffscreenTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test draws without a working
  // session.
  void SetUp() override { ASSERT_TRUE(session_.ok()) << session_.error(); }

  // Draws the world's screen (a 100x200 canvas) into width x height pixels.
  Pixels draw(int width = 100, int height = 200, size_t budget = 0) {
    // The empty second argument means there is no folder of cooked pictures, so files come
    // straight from the scratch assets.
    OffscreenCanvas canvas(width, height, PictureFiles(assets_.path(), {}), FontFiles::installed(),
                           world_.log, budget);
    EXPECT_TRUE(canvas.ok()) << canvas.error();
    Pixels p = canvas.drawPixels(world_.engine);
    // Taken after drawing, so that problems met during the frame are included, and copied because
    // the canvas ends with this function.
    problems_ = canvas.problems();
    textureBytes_ = canvas.pictureBytes();
    return p;
  }

  // The colour at a canvas point when the canvas fills a 100x200 output.
  static Rgb at(const Pixels& p, float x, float y) {
    // Canvas points have their origin in the middle with y upwards, pixels start at the top left
    // with y downwards. Point (-10, 50) is pixel (40, 50). The offsets 50 and 100 are half of a
    // 100x200 output, so other sizes must read pixels directly.
    const auto c = p.at(static_cast<int>(x + 50), static_cast<int>(100 - y));
    return Rgb{c[0], c[1], c[2]};
  }

  // Writes a picture file under assets/pictures/ whose pixels come from `colour(x, y)`.
  template <class F>
  std::string picture(const std::string& name, int w, int h, F colour) {
    Pixels p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Rgb c = colour(x, y);
        // Rows are packed with four bytes a pixel: in a picture 4 wide, pixel (1, 2) starts at
        // byte (2 * 4 + 1) * 4 = 36. The cast comes first so that the product is worked out in
        // size_t.
        uint8_t* out = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
        for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(c[i]);
        out[3] = 255;
      }
    }
    std::filesystem::create_directories(assets_.path() / "pictures");
    std::string error;
    // An ASSERT can't be used in a function that returns a value, so a failed write is recorded
    // and the test goes on.
    EXPECT_TRUE(writePng(assets_.path() / "pictures" / name, p, error)) << error;
    // Relative to the assets folder, which is the form the tests hand to world_.sprite().
    return "pictures/" + name;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  Session session_{Session::Video::None};
  test::ScratchDir assets_;
  test::World world_;
  std::vector<std::string> problems_;
  size_t textureBytes_ = 0;
};

// Allows each channel to be off by 3, which absorbs rounding in blending: half of 255 may come out
// as 127 or 128.
MATCHER_P(Near, colour, "") {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(arg[i] - colour[i]) > 3) return false;
  }
  return true;
}

// Red covers x from -40 to 20 and Green from -20 to 40, so x = 0 lies in both and shows which was
// drawn last. BlueChild's centre is its own offset added to Red's: (-10 + 0, 0 + 50).
TEST_F(OffscreenTest, LaterSiblingsAndChildrenDrawOnTop) {
  world_.build();
  SceneObject& red = world_.rect(nullptr, "Red", Vec3{-10, 0, 0}, Vec2{60, 60}, Color{1, 0, 0, 1});
  world_.rect(nullptr, "Green", Vec3{10, 0, 0}, Vec2{60, 60}, Color{0, 1, 0, 1});
  world_.rect(&red, "BlueChild", Vec3{0, 50, 0}, Vec2{20, 20}, Color{0, 0, 1, 1});
  world_.show();
  const Pixels p = draw();
  EXPECT_THAT(at(p, -35, 0), Near(kRed));
  EXPECT_THAT(at(p, 0, 0), Near(kGreen));  // the overlap
  EXPECT_THAT(at(p, 35, 0), Near(kGreen));
  EXPECT_THAT(at(p, -10, 50), Near(kBlue));  // positions are relative to the parent
  EXPECT_THAT(at(p, 0, -80), Near(kBlack));
}

TEST_F(OffscreenTest, NothingIsDrawnInTheLetterboxBars) {
  world_.build();
  // Larger than the whole 300x200 output, so black at the sides can only come from clipping to the
  // canvas.
  world_.rect(nullptr, "Huge", Vec3{0, 0, 0}, Vec2{1000, 1000}, Color{1, 1, 1, 1});
  world_.show();
  // The height allows one pixel a unit, so the 100 units of width take pixels 100 to 199 and leave
  // a bar of 100 on either side. The probes at x = 50, 150 and 250 are the middles of these
  // thirds.
  const Pixels p = draw(300, 200);  // the canvas is the middle third
  for (int y : {0, 100, 199}) {
    EXPECT_THAT((Rgb{p.at(50, y)[0], p.at(50, y)[1], p.at(50, y)[2]}), Near(kBlack));
    EXPECT_THAT((Rgb{p.at(150, y)[0], p.at(150, y)[1], p.at(150, y)[2]}), Near(kWhite));
    EXPECT_THAT((Rgb{p.at(250, y)[0], p.at(250, y)[1], p.at(250, y)[2]}), Near(kBlack));
  }
}

TEST_F(OffscreenTest, AlphaIsClampedAndColourModulatesPictures) {
  const std::string white = picture("white.png", 4, 4, [](int, int) { return kWhite; });
  world_.build();
  struct Case {
    const char* name;
    // Centres are 20 apart and the rectangles 10 wide, so no case blends with its neighbour, just
    // with the black behind.
    float x;
    Color color;
    bool sprite;
    Rgb expected;
  };
  // Alpha 1.5 must act as 1 and -0.5 as 0. Half-transparent white over black gives 0.5 * 255,
  // about 128. For pictures the colour multiplies each pixel, so white times blue is blue, and
  // alpha 0 leaves the background.
  const Case cases[] = {
      {"over-opaque", -40, Color{1, 0, 0, 1.5f}, false, kRed},
      {"below zero", -20, Color{1, 0, 0, -0.5f}, false, kBlack},
      {"half", 0, Color{1, 1, 1, 0.5f}, false, Rgb{128, 128, 128}},
      {"tinted picture", 20, Color{0, 0, 1, 1}, true, kBlue},
      {"faded picture", 40, Color{1, 1, 1, 0}, true, kBlack},
  };
  const SpriteRef sprite = world_.sprite("white", white);
  for (const Case& c : cases) {
    SceneObject& o = world_.rect(nullptr, c.name, Vec3{c.x, 0, 0}, Vec2{10, 10}, c.color);
    if (c.sprite) o.getComponent<ImageElement>()->sprite = sprite;
  }
  world_.show();
  const Pixels p = draw();
  for (const Case& c : cases) EXPECT_THAT(at(p, c.x, 0), Near(c.expected)) << c.name;
}

TEST_F(OffscreenTest, PicturesAreStretchedOverTheirRectangle) {
  // Left half red, right half green, top row blue.
  const std::string halves = picture("halves.png", 4, 4, [](int x, int y) {
    return y == 0 ? kBlue : x < 2 ? kRed : kGreen;
  });
  world_.build();
  // Four pixels over 80x120 units make each one 20 wide and 30 high. The blue top row thus covers
  // y from 30 to 60, which the probe at 55 hits, and x = 45 is past the right edge at 40. The
  // default colour leaves the picture's own colours as they are.
  SceneObject& o = world_.rect(nullptr, "Wide", Vec3{0, 0, 0}, Vec2{80, 120}, Color{});
  o.getComponent<ImageElement>()->sprite = world_.sprite("halves", halves);
  world_.show();
  const Pixels p = draw();
  EXPECT_THAT(at(p, -30, 0), Near(kRed));
  EXPECT_THAT(at(p, 30, 0), Near(kGreen));
  EXPECT_THAT(at(p, -30, 55), Near(kBlue));
  EXPECT_THAT(at(p, 45, 0), Near(kBlack));
}

TEST_F(OffscreenTest, AnSvgWithoutACookedPictureIsRasterisedWhenFirstDrawn) {
  std::filesystem::create_directories(assets_.path() / "pictures");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything reads it.
  std::ofstream(assets_.path() / "pictures" / "plain.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
      << R"(<rect width="20" height="10" fill="#ff0000"/><rect y="10" width="20" height="10" )"
      << R"(fill="#0000ff"/></svg>)";
  world_.build();
  SceneObject& o = world_.rect(nullptr, "Flag", Vec3{0, 0, 0}, Vec2{60, 60}, Color{});
  o.getComponent<ImageElement>()->sprite = world_.sprite("flag", "pictures/plain.svg");
  world_.show();
  const Pixels p = draw();
  EXPECT_TRUE(problems_.empty()) << ::testing::PrintToString(problems_);
  // The 20x20 drawing fills 60x60 units with red in its upper half, so y = 20 is red and y = -20
  // blue.
  EXPECT_THAT(at(p, 0, 20), Near(kRed));
  EXPECT_THAT(at(p, 0, -20), Near(kBlue));
}

TEST_F(OffscreenTest, ViewportsClipWhatLiesBelowThem) {
  world_.build();
  // Alpha 0 makes the view itself invisible, but its rectangle still clips: what lies below it
  // shows just for x and y from -20 to 20.
  SceneObject& view = world_.rect(nullptr, "View", Vec3{0, 0, 0}, Vec2{40, 40}, Color{0, 0, 0, 0});
  view.add<Viewport>();
  SceneObject& panel = view.addChild("Panel");  // a group without a size, never culled
  // Five times the view's size, so white at (15, 15) and black at (25, 0) place the cut at the
  // view's edge and not at the child's own.
  world_.rect(&panel, "Inside", Vec3{0, 0, 0}, Vec2{200, 200}, Color{1, 1, 1, 1});
  world_.rect(&panel, "Beside", Vec3{60, 0, 0}, Vec2{20, 20}, Color{1, 0, 0, 1});
  world_.show();
  const Pixels p = draw();
  EXPECT_THAT(at(p, 0, 0), Near(kWhite));
  EXPECT_THAT(at(p, 15, 15), Near(kWhite));
  EXPECT_THAT(at(p, 25, 0), Near(kBlack));
  EXPECT_THAT(at(p, 60, 0), Near(kBlack));  // wholly outside: not even visited
  EXPECT_THAT(at(p, 0, -30), Near(kBlack));
}

TEST_F(OffscreenTest, HiddenObjectsAndEverythingBelowThemAreNotDrawn) {
  world_.build();
  SceneObject& hidden =
      world_.rect(nullptr, "Hidden", Vec3{-20, 0, 0}, Vec2{20, 20}, Color{1, 0, 0, 1});
  // Its centre is -20 + 40 = 20, clear of the parent's rectangle. The second probe therefore tests
  // that hiding passes down to a child which is itself still active.
  world_.rect(&hidden, "Child", Vec3{40, 0, 0}, Vec2{20, 20}, Color{0, 1, 0, 1});
  hidden.setActive(false);
  world_.show();
  const Pixels p = draw();
  EXPECT_THAT(at(p, -20, 0), Near(kBlack));
  EXPECT_THAT(at(p, 20, 0), Near(kBlack));
}

TEST_F(OffscreenTest, TextIsCentredInItsRectangleInItsColour) {
  world_.build(Vec2{400, 200});
  // On this 400x200 canvas the rectangle covers pixels 50 to 349 across and 60 to 139 down, the
  // bounds used for inRect below. Its own fill is transparent, so lit pixels come from the text.
  SceneObject& o = world_.rect(nullptr, "Label", Vec3{0, 0, 0}, Vec2{300, 80}, Color{0, 0, 0, 0});
  auto& text = o.add<TextElement>();
  text.text = "Mirror mirror";
  text.fontSize = 40;
  text.color = Color{1, 1, 0, 1};
  world_.show();
  const Pixels p = draw(400, 200);
  int left = 0;
  int right = 0;
  int outside = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const auto c = p.at(x, y);
      // Any bright channel counts, blue included, so that text in a wrong colour such as white
      // reaches the check below instead of being skipped.
      const bool lit = c[0] > 128 || c[1] > 128 || c[2] > 128;
      if (!lit) continue;
      EXPECT_LT(c[2], 100) << "yellow text has no blue";
      const bool inRect = x >= 50 && x < 350 && y >= 60 && y < 140;
      if (!inRect) ++outside;
      (x < 200 ? left : right) += 1;
    }
  }
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);
  // The text is the same word twice, so when centred it lights about as many pixels on each side
  // of x = 200. The tolerance leaves room for the shapes of the letters.
  EXPECT_NEAR(static_cast<double>(left) / right, 1.0, 0.25) << "centred";
  EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenTest, EmojiAreDrawnInColourWithTheEmojiFont) {
  world_.build();
  SceneObject& o = world_.rect(nullptr, "Key", Vec3{0, 0, 0}, Vec2{80, 80}, Color{});
  o.getComponent<ImageElement>()->sprite = world_.sprite("key", "emoji:🔑");
  world_.show();
  const Pixels p = draw();
  // Stops here if the emoji could not be drawn. The message is evaluated just on failure, when the
  // list has a first element.
  ASSERT_TRUE(problems_.empty()) << problems_.front();
  int golden = 0;
  // The 80x80 rectangle in the middle of a 100x200 output is pixels 10 to 89 across and 60 to 139
  // down.
  for (int y = 60; y < 140; ++y) {
    for (int x = 10; x < 90; ++x) {
      const auto c = p.at(x, y);
      if (c[0] > 180 && c[1] > 120 && c[2] < 90) ++golden;  // the key is yellow
    }
  }
  EXPECT_GT(golden, 300);
}

TEST_F(OffscreenTest, AMissingPictureIsNamedWhenTheScreenIsShownAndDrawsNothing) {
  world_.build(Vec2{100, 200}, "Broken");
  SceneObject& o = world_.rect(nullptr, "Door", Vec3{0, 0, 0}, Vec2{40, 40}, Color{});
  // Registered with the world but given to no object, so drawing alone would never ask for it.
  world_.sprite("unused", "pictures/also_gone.png");
  o.getComponent<ImageElement>()->sprite = world_.sprite("door", "pictures/gone.png");
  world_.show();
  const Pixels p = draw();
  EXPECT_THAT(at(p, 0, 0), Near(kBlack));
  ASSERT_GE(problems_.size(), 2u);
  // Joined into one string, so the checks below don't depend on which message comes first or how
  // the messages are worded around the paths.
  const std::string all = ::testing::PrintToString(problems_);
  EXPECT_THAT(all, HasSubstr((assets_.path() / "pictures/gone.png").string()));
  // Checked for the whole screen at once, not only where it is drawn.
  EXPECT_THAT(all, HasSubstr((assets_.path() / "pictures/also_gone.png").string()));
  EXPECT_THAT(all, HasSubstr("Broken"));
}

TEST_F(OffscreenTest, TheTextureCacheKeepsToItsBoundBetweenFrames) {
  world_.build();
  // What a decoded 32x32 picture takes at four bytes a pixel: 4096 bytes.
  const size_t onePicture = 32 * 32 * 4;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 8; ++i) {
    const std::string file =
        picture("p" + std::to_string(i) + ".png", 32, 32, [](int, int) { return kGreen; });
    SceneObject& o =
        world_.rect(nullptr, "P" + std::to_string(i),
                    Vec3{-40.0f + 10 * static_cast<float>(i), 0, 0}, Vec2{8, 8}, Color{});
    o.getComponent<ImageElement>()->sprite = world_.sprite("p" + std::to_string(i), file);
    objects.push_back(&o);
  }
  world_.show();
  // Made here instead of through draw(), because the cache has to last over several frames. The
  // bound is three pictures, 12288 bytes.
  OffscreenCanvas canvas(100, 200, PictureFiles(assets_.path(), {}), FontFiles::installed(),
                         world_.log, 3 * onePicture);
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  // One frame that needs all eight gets them all, rather than loading any twice.
  const Pixels p = canvas.drawPixels(world_.engine);
  for (int i = 0; i < 8; ++i) {
    EXPECT_THAT(at(p, -40.0f + 10 * static_cast<float>(i), 0), Near(kGreen));
  }
  // The bound gives way within a frame: 8 * 4096 = 32768 bytes are held, well over 12288, because
  // the frame uses them all.
  EXPECT_EQ(canvas.pictureBytes(), 8 * onePicture);
  // Frames that need fewer let go of the rest, down to the bound.
  for (SceneObject* o : objects) o->setActive(false);
  objects[0]->setActive(true);
  canvas.drawPixels(world_.engine);
  // The first object stays active, so this last frame needs two pictures. That is the lower limit
  // checked below, while the bound of three is the upper one.
  objects[1]->setActive(true);
  canvas.drawPixels(world_.engine);
  EXPECT_LE(canvas.pictureBytes(), 3 * onePicture);
  EXPECT_GE(canvas.pictureBytes(), 2 * onePicture);
  EXPECT_TRUE(canvas.problems().empty());
}

TEST_F(OffscreenTest, ACanvasDrawnLargeTakesThePicturesCookedAtTwiceTheSize) {
  // The drawing, and what the build cooked of it: red at the layout's size, blue at twice it.
  const std::filesystem::path cooked = assets_.path() / "cooked";
  // Written before the cooked files, so that its date is not later than theirs.
  picture("face.svg", 1, 1, [](int, int) { return kWhite; });  // only its date is read
  // The two sets differ in colour as well as size, so a single pixel tells which one was drawn.
  // The cooked files keep the drawing's name with the extension .png.
  for (const auto& [folder, colour, side] :
       {std::tuple{cooked / "pictures", kRed, 8}, std::tuple{cooked / "2x/pictures", kBlue, 16}}) {
    Pixels p;
    p.width = side;
    p.height = side;
    for (int i = 0; i < side * side; ++i) {
      p.rgba.insert(p.rgba.end(), {static_cast<uint8_t>(colour[0]), static_cast<uint8_t>(colour[1]),
                                   static_cast<uint8_t>(colour[2]), 255});
    }
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(writePng(folder / "face.png", p, error)) << error;
  }
  world_.build();
  SceneObject& face = world_.rect(nullptr, "Face", Vec3{}, Vec2{40, 40}, Color{});
  face.getComponent<ImageElement>()->sprite = world_.sprite("face", "pictures/face.svg");
  world_.show();
  // Kept in a variable so that the test can ask it afterwards which set the canvas chose.
  const PictureFiles files(assets_.path(), cooked);
  OffscreenCanvas canvas(100, 200, files, FontFiles::installed(), world_.log);
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  struct Case {
    int width;
    Rgb drawn;
  };
  // Pixels a unit: 1, 1.25 (still the layout's size), 2 (a high-density screen), and back.
  for (const Case& c : {Case{100, kRed}, Case{125, kRed}, Case{200, kBlue}, Case{100, kRed}}) {
    // The height stays twice the width, as in the 100x200 canvas, so there are no bars and the
    // pixels a unit are width / 100.
    canvas.resize(c.width, 2 * c.width);
    const Pixels p = canvas.drawPixels(world_.engine);
    // With a height of twice the width, the centre is at (width / 2, width), for example (62, 125)
    // in an output of 125x250. at() would be wrong here, since its offsets suit one size.
    const auto middle = p.at(c.width / 2, c.width);
    EXPECT_THAT((Rgb{middle[0], middle[1], middle[2]}), Near(c.drawn)) << c.width << " wide";
    EXPECT_EQ(files.pictureSet(), c.drawn == kBlue ? 2 : 1) << "every copy follows the choice";
  }
  EXPECT_TRUE(canvas.problems().empty());
}

TEST_F(OffscreenTest, WhatAnOpaqueFullScreenCoverHidesIsNeitherDrawnNorLoaded) {
  const std::string opaque = picture("cover.png", 4, 4, [](int, int) { return kBlue; });
  const std::string under = picture("under.png", 64, 64, [](int, int) { return kRed; });
  world_.build();
  SceneObject& below = world_.rect(nullptr, "Below", Vec3{0, 0, 0}, Vec2{40, 40}, Color{});
  below.getComponent<ImageElement>()->sprite = world_.sprite("under", under);
  // Exactly the size of the canvas and with an opaque picture, so nothing drawn earlier can show
  // through.
  SceneObject& cover = world_.rect(nullptr, "Cover", Vec3{0, 0, 0}, Vec2{100, 200}, Color{});
  cover.getComponent<ImageElement>()->sprite = world_.sprite("cover", opaque);
  world_.rect(nullptr, "Above", Vec3{30, 0, 0}, Vec2{10, 10}, Color{0, 1, 0, 1});
  world_.show();
  OffscreenCanvas canvas(100, 200, PictureFiles(assets_.path(), {}), FontFiles::installed(),
                         world_.log);
  Pixels p = canvas.drawPixels(world_.engine);
  EXPECT_THAT(at(p, 0, 0), Near(kBlue));
  EXPECT_THAT(at(p, 30, 0), Near(kGreen));  // what lies over the cover is drawn
  // Just the cover's 4x4 picture, 64 bytes, is held. The 64x64 one below it would add 16384, and
  // the green rectangle above uses no picture.
  EXPECT_EQ(canvas.pictureBytes(), 4u * 4 * 4) << "the picture under the cover was loaded";
  // A cover that lets anything through hides nothing.
  cover.getComponent<ImageElement>()->color.a = 0.5f;
  p = canvas.drawPixels(world_.engine);
  // Half-transparent blue over red gives roughly 128 in both channels, so each has to be clearly
  // present. The same canvas is used again, so the byte count then grows by the newly needed
  // picture.
  EXPECT_EQ(p.at(50, 100)[2] > 100 && p.at(50, 100)[0] > 60, true);
  EXPECT_EQ(canvas.pictureBytes(), 4u * 4 * 4 + 64 * 64 * 4);
}

}  // namespace
}  // namespace tr::sdl

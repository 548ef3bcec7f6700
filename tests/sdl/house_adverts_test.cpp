// The desktop's house adverts on SDL's software renderer: what they load, when they show,
// what they draw where, and which presses they take from the game.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <thread>

#include "backends/headless/recording_devices.h"
#include "backends/sdl/adverts/house_adverts.h"
#include "backends/sdl/session.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

using ::testing::HasSubstr;

// The size the fixture starts with. blackShare() and most positions in the tests count on it,
// while draw() follows width_ and height_, which resize() changes.
constexpr int kWidth = 450;
constexpr int kHeight = 800;
constexpr const char* kStore = "https://store.example/three-rooms";

std::filesystem::path shippedContent() {
  return std::filesystem::path(TR_ASSETS_DIR) / "adverts" / "house_adverts.json";
}

// Gives each test a software renderer over a plain surface, so that what the adverts draw can be
// read back without a window. A test makes its adverts with open() or openFrom(), moves them on
// with update() or updateUntil(), presses through click() or pointer(), and judges the pixels from
// draw(), the addresses in browser_ and the problems in log_.
class HouseAdvertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    // The textures were made with this renderer and must go while it still exists. The null checks
    // matter because TearDown() also runs after SetUp() has stopped at a failed assertion.
    if (adverts_) adverts_->dropTextures();
    adverts_.reset();
    // The renderer draws into the surface's memory, so it is destroyed before the surface is
    // freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  // Makes the adverts from the shipped file or, with `withContent` false, from no content at all,
  // as when the file could not be used. The reference stays good until adverts_ is replaced or
  // reset.
  HouseAdverts& open(bool withContent = true) {
    std::vector<std::string> problems;
    std::optional<HouseAdvertContent> content;
    if (withContent) {
      content = HouseAdvertContent::load(shippedContent(), problems);
      EXPECT_TRUE(content) << ::testing::PrintToString(problems);
    }
    adverts_ =
        std::make_unique<HouseAdverts>(std::move(content), PictureFiles::forBuild(TR_ASSETS_DIR),
                                       FontFiles::installed(), browser_, kStore, log_);
    // A first update of zero seconds: the adverts meet the renderer without any of their time
    // passing.
    adverts_->update(renderer_, 0);
    return *adverts_;
  }
  // Adverts made from `json`, written as the house adverts file of a scratch assets folder that
  // holds the shipped close control beside whatever pictures the test puts there.
  HouseAdverts& openFrom(const std::filesystem::path& assets, const std::string& json) {
    namespace fs = std::filesystem;
    fs::create_directories(assets / "pictures" / "adverts");
    // copy_file() throws when its target exists, so a scratch folder can be used for one call of
    // openFrom().
    fs::copy_file(fs::path(TR_ASSETS_DIR) / "pictures" / "adverts" / "close.svg",
                  assets / "pictures" / "adverts" / "close.svg");
    const fs::path file = assets / "house_adverts.json";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before load() reads it.
    std::ofstream(file) << json;
    std::vector<std::string> problems;
    auto content = HouseAdvertContent::load(file, problems);
    EXPECT_TRUE(content) << ::testing::PrintToString(problems);
    adverts_ = std::make_unique<HouseAdverts>(std::move(content), PictureFiles(assets, ""),
                                              FontFiles::installed(), browser_, kStore, log_);
    return *adverts_;
  }
  // Updates until `done` holds, for up to 10 s: the pictures are read on another thread.
  template <class F>
  bool updateUntil(F done) {
    // 1000 rounds with a 10 ms sleep make the 10 s. Each round tells the adverts that 0.01 s
    // passed, so their own clock runs at about the real pace. `done` is asked after each update
    // and may itself act, as the tests that ask for a show in it do.
    for (int i = 0; i < 1000; ++i) {
      adverts_->update(renderer_, 0.01);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Draws over a black output and reads it back.
  std::vector<uint8_t> draw() {
    // Black is the background that blackShare() looks for: a pixel still black afterwards counts
    // as one the adverts left alone.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    adverts_->draw(renderer_);
    // Four bytes a pixel, rows packed without padding, which is why the pitch passed below is
    // width_ * 4. Pixel (x, y) starts at (y * width_ + x) * 4.
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4),
        0);
    return rgba;
  }
  // The share of exactly black pixels in the rows from `top` up to but not including `bottom`. It
  // steps through rows of kWidth pixels, so it fits drawings made before any resize(), and
  // `bottom` must be greater than `top` or the division is by zero.
  static double blackShare(const std::vector<uint8_t>& rgba, int top, int bottom) {
    size_t n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        // The sum is taken before the comparison, so a pixel adds 1 when red, green and blue are
        // all 0. Alpha is not looked at.
        n += rgba[i] + rgba[i + 1] + rgba[i + 2] == 0;
      }
    }
    return static_cast<double>(n) / (static_cast<double>(bottom - top) * kWidth);
  }
  // Draws into a window of another size from now on.
  void resize(int w, int h) {
    // As in TearDown(), textures go first, then the renderer, then the surface. The adverts
    // themselves stay, with what they have loaded.
    if (adverts_) adverts_->dropTextures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    width_ = w;
    height_ = h;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    // Hands over the new renderer with no time passing, so a banner message does not change
    // because of the resize.
    if (adverts_) adverts_->update(renderer_, 0);
  }
  // Presses and releases at one point and returns whether the adverts took it. Both halves must
  // get the same answer: a press kept from the game whose release reached it, or the reverse,
  // would leave the game with half a tap.
  bool click(float x, float y) {
    const bool down = adverts_->pointer(true, x, y);
    const bool up = adverts_->pointer(false, x, y);
    EXPECT_EQ(down, up);
    return up;
  }

  // Members are built in this order and destroyed in reverse: the session outlives everything made
  // with SDL, and log_ stands before browser_ and the adverts, which are given it.
  Session session_{Session::Video::None};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = kWidth;
  int height_ = kHeight;
  RecordingLog log_;
  RecordingBrowser browser_{log_};
  std::unique_ptr<HouseAdverts> adverts_;
};

TEST_F(HouseAdvertsTest, AFullScreenAdvertShownBeforeItsLoadFinishedShowsNothing) {
  // Tries a show before the load, one during it, and one after it. Neither early show may put the
  // advert up later by itself, which would cover the game at a moment it did not choose.
  HouseAdverts& adverts = open();
  const auto full = adverts.createInterstitial("unit/full");
  adverts.showInterstitial(full);  // not even loading
  adverts.loadInterstitial(full, adverts.buildRequest(""));
  adverts.showInterstitial(full);  // its pictures are still being read
  EXPECT_FALSE(adverts.interstitialShowing(full));
  EXPECT_FALSE(adverts.coversWindow());
  // Once read, a show that came too early is not remembered...
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // By now the sleep has given the reading thread time to finish, and this update takes in its
  // result. An early show that had been kept would come up here.
  adverts.update(renderer_, 0.3);
  EXPECT_FALSE(adverts.coversWindow());
  // ...and the next one shows.
  ASSERT_TRUE(updateUntil([&] {
    // The show is asked for in every round, since one that comes too early is lost.
    adverts.showInterstitial(full);
    return adverts.interstitialShowing(full);
  }));
  EXPECT_TRUE(adverts.coversWindow());
  EXPECT_LT(blackShare(draw(), 0, kHeight), 0.01) << "it covers the whole window";
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log_.messages.empty()) << log_.messages.front();
}

TEST_F(HouseAdvertsTest, TheFullScreenAdvertTakesEveryPressAndOnlyItsCloseControlEndsIt) {
  // Goes through the ways an advert leaves the window: its close control, closeFullScreen() and
  // being destroyed. In between it checks that other presses are swallowed without effect.
  HouseAdverts& adverts = open();
  const auto full = adverts.createInterstitial("unit/full");
  adverts.loadInterstitial(full, adverts.buildRequest(""));
  ASSERT_TRUE(updateUntil([&] {
    adverts.showInterstitial(full);
    return adverts.coversWindow();
  }));
  // The close control sits at the top right, a finger wide.
  const float closeX = kWidth - 14 - 22;
  // In the 450x800 window this gives the point (414, 36), the same 36 pixels in from the right
  // edge and from the top.
  const float closeY = 14 + 22;
  EXPECT_TRUE(adverts.tappableAt(closeX, closeY));
  // Being tappable and taking a press are different things: the middle of the advert does nothing,
  // so it is not tappable, yet the press there is kept from the game, as the next line checks.
  EXPECT_FALSE(adverts.tappableAt(kWidth / 2.0f, kHeight / 2.0f));
  EXPECT_TRUE(click(kWidth / 2.0f, kHeight / 2.0f));
  EXPECT_TRUE(click(20, 20));
  EXPECT_TRUE(adverts.coversWindow());
  // A press that starts on the close control and leaves it does not close.
  EXPECT_TRUE(adverts.pointer(true, closeX, closeY));
  // The release lands at (314, 136), off the control. It is still taken, because the advert covers
  // the window, but closing needs both the press and the release on the control.
  EXPECT_TRUE(adverts.pointer(false, closeX - 100, closeY + 100));
  EXPECT_TRUE(adverts.coversWindow());
  EXPECT_TRUE(click(closeX, closeY));
  EXPECT_FALSE(adverts.coversWindow());
  EXPECT_FALSE(adverts.interstitialShowing(full));
  EXPECT_EQ(blackShare(draw(), 0, kHeight), 1.0) << "nothing is left on the window";
  EXPECT_FALSE(click(kWidth / 2.0f, kHeight / 2.0f)) << "presses go to the game again";
  // None of the presses on the advert, neither on its picture nor on its close control, may open
  // the store page.
  EXPECT_TRUE(browser_.opened.empty());
  // Escape closes it too.
  adverts.showInterstitial(full);
  // No second load was needed: a closed advert stays loaded and can be shown again at once.
  EXPECT_TRUE(adverts.coversWindow());
  EXPECT_TRUE(adverts.closeFullScreen());
  EXPECT_FALSE(adverts.coversWindow());
  // The result tells whether there was an advert to close, so a caller can use the key for
  // something else when there was none.
  EXPECT_FALSE(adverts.closeFullScreen());
  // Destroyed while on screen, it goes at once.
  adverts.showInterstitial(full);
  EXPECT_TRUE(adverts.coversWindow());
  adverts.destroyInterstitial(full);
  EXPECT_FALSE(adverts.coversWindow());
  // The old handle is still passed after the advert is destroyed: the call must be harmless and
  // show nothing.
  adverts.showInterstitial(full);
  EXPECT_FALSE(adverts.coversWindow());
}

TEST_F(HouseAdvertsTest, TheBannerIsAStripAtTheTopThatOpensTheStorePage) {
  // Follows one banner from creation to destruction. bannerHeight() is the measure throughout: 0
  // means that the canvas may have the whole window, and a greater value is the strip kept for the
  // banner.
  HouseAdverts& adverts = open();
  const auto banner = adverts.createBanner("unit/banner", "SMART_BANNER", "top");
  EXPECT_EQ(adverts.bannerHeight(kWidth, kHeight), 0) << "created, not loaded";
  adverts.loadBanner(banner, adverts.buildRequest(""));
  // Unlike the full-screen advert, a banner comes up by itself once loaded, so nothing is shown by
  // hand here.
  ASSERT_TRUE(updateUntil([&] { return adverts.bannerHeight(kWidth, kHeight) > 0; }));
  const int band = adverts.bannerHeight(kWidth, kHeight);
  EXPECT_EQ(band, 56);
  EXPECT_FALSE(adverts.coversWindow());

  const std::vector<uint8_t> drawn = draw();
  EXPECT_LT(blackShare(drawn, 0, band), 0.01);
  // Exactly 1.0: one coloured pixel below row `band` would mean that the banner draws over the
  // canvas.
  EXPECT_EQ(blackShare(drawn, band, kHeight), 1.0) << "nothing drawn below the strip";

  EXPECT_TRUE(adverts.tappableAt(kWidth / 2.0f, band / 2.0f));
  // One pixel past the strip, at y = 57, the adverts claim neither the pointer's shape nor the
  // press.
  EXPECT_FALSE(adverts.tappableAt(kWidth / 2.0f, static_cast<float>(band) + 1));
  EXPECT_FALSE(click(kWidth / 2.0f, static_cast<float>(band) + 1)) << "the canvas's own";
  EXPECT_TRUE(browser_.opened.empty());
  EXPECT_TRUE(click(kWidth / 2.0f, band / 2.0f));
  EXPECT_THAT(browser_.opened, ::testing::ElementsAre(kStore));
  // A press that ends off the strip opens nothing (and the game never saw its start).
  EXPECT_TRUE(adverts.pointer(true, 10, 10));
  // The release is at y = 106, below the strip. It is taken all the same, because the adverts took
  // its press, but it is no tap on the banner.
  EXPECT_TRUE(adverts.pointer(false, 10, static_cast<float>(band) + 50));
  // The one address is from the click above.
  EXPECT_EQ(browser_.opened.size(), 1u);

  adverts.showBanner(banner);
  // Showing a banner that is already up changes nothing: the strip does not grow or go away.
  EXPECT_EQ(adverts.bannerHeight(kWidth, kHeight), band);
  adverts.destroyBanner(banner);
  EXPECT_EQ(adverts.bannerHeight(kWidth, kHeight), 0);
  EXPECT_EQ(blackShare(draw(), 0, kHeight), 1.0);
}

TEST_F(HouseAdvertsTest, WithoutTheirContentNothingEverLoadsOrShows) {
  // Without content the calls the game makes must still work: creating, loading and showing are
  // accepted, and the window is left wholly to the game.
  HouseAdverts& adverts = open(false);
  const auto banner = adverts.createBanner("unit/banner", "SMART_BANNER", "top");
  adverts.loadBanner(banner, adverts.buildRequest(""));
  const auto full = adverts.createInterstitial("unit/full");
  adverts.loadInterstitial(full, adverts.buildRequest(""));
  // Twenty rounds over about 0.2 s, with a show asked for in each, so that a load finishing late
  // would be noticed too.
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    adverts.update(renderer_, 0.01);
    adverts.showInterstitial(full);
  }
  EXPECT_FALSE(adverts.coversWindow());
  EXPECT_EQ(adverts.bannerHeight(kWidth, kHeight), 0);
  EXPECT_EQ(blackShare(draw(), 0, kHeight), 1.0);
  EXPECT_FALSE(click(10, 10));
}

TEST_F(HouseAdvertsTest, ItsTextsLieInTheirBoxesAndTheFrameSaysItIsAnAdvertAtEveryWindowSize) {
  // Portrait and landscape windows, from 270x480 up to 2560 on the longer side, since texts that
  // fit one shape or scale may spill out of their boxes at another.
  const struct {
    int w, h;
  } windows[] = {{270, 480},   {360, 640}, {450, 800},  {720, 1280},  {1080, 1920},
                 {1440, 2560}, {800, 480}, {1280, 720}, {1920, 1080}, {2560, 1440}};
  HouseAdverts& adverts = open();
  const auto banner = adverts.createBanner("unit/banner", "SMART_BANNER", "top");
  adverts.loadBanner(banner, adverts.buildRequest(""));
  const auto full = adverts.createInterstitial("unit/full");
  adverts.loadInterstitial(full, adverts.buildRequest(""));
  // Both adverts are loaded once, at the first size, and both must be ready before the sizes are
  // tried.
  ASSERT_TRUE(updateUntil([&] {
    adverts.showInterstitial(full);
    return adverts.coversWindow() && adverts.bannerHeight(kWidth, kHeight) > 0;
  }));
  // Loaded a second time for the test's own use, since the first copy was moved into the adverts.
  // It tells how many messages there are and which texts to expect.
  std::vector<std::string> problems;
  const auto content = HouseAdvertContent::load(shippedContent(), problems);
  ASSERT_TRUE(content);
  // Whether `in` lies inside `out`, edges allowed to touch: a box from 10 to 90 is within another
  // from 10 to 90.
  const auto within = [](const PixelBox& in, const PixelBox& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(std::to_string(window.w) + "x" + std::to_string(window.h));
    resize(window.w, window.h);
    const PixelBox whole{0, 0, window.w, window.h};
    // Every banner message in turn, then the full-screen advert over it.
    for (size_t m = 0; m < content->banner.messages.size(); ++m) {
      // Passing one message's whole time brings the next message. As many steps as there are
      // messages visit each one once, whichever was up at the start.
      adverts.update(renderer_, content->banner.secondsPerMessage);
      // The full-screen advert is up when a new size begins, and its texts would be among those
      // placed. Closed, it leaves the banner's one text.
      adverts.closeFullScreen();
      draw();
      const auto texts = adverts.placedTexts();
      // An ASSERT, because texts[0] is read below.
      ASSERT_EQ(texts.size(), 1u);
      const int band = adverts.bannerHeight(window.w, window.h);
      // Two steps: the text within the room given to it, and that room within the strip. The first
      // alone would pass with a room that reaches down into the canvas.
      EXPECT_TRUE(within(texts[0].at, texts[0].room) &&
                  within(texts[0].room, {0, 0, window.w, band}))
          << "\"" << texts[0].text << "\" takes " << texts[0].at.w << " x " << texts[0].at.h
          << " of " << texts[0].room.w << " x " << texts[0].room.h;
    }
    // The messages loop closed the advert, so it is shown again at this size and drawn before its
    // texts are asked for.
    adverts.showInterstitial(full);
    draw();
    std::vector<std::string> written;
    for (const auto& t : adverts.placedTexts()) {
      written.push_back(t.text);
      EXPECT_TRUE(within(t.at, t.room) && within(t.room, whole))
          << "\"" << t.text << "\" takes " << t.at.w << " x " << t.at.h << " of " << t.room.w
          << " x " << t.room.h;
    }
    // Looked for among the texts rather than compared with a full list, so other texts may be
    // placed too. This one is written out here, not taken from the file: changing the shipped
    // wording has to fail the test.
    EXPECT_THAT(written, ::testing::Contains("House advert"));
    EXPECT_THAT(written, ::testing::Contains(content->interstitial.headline));
    EXPECT_THAT(written, ::testing::Contains(content->interstitial.body));
  }
}

// A picture the adverts name is checked as the layouts' are: a link out of the assets folder
// and a picture declaring a size too large to draw are refused by name and never read.
TEST_F(HouseAdvertsTest, APictureOutsideTheAssetsOrTooLargeIsRefusedByName) {
  namespace fs = std::filesystem;
  test::ScratchDir dir;
  const fs::path assets = dir.path() / "assets";
  fs::create_directories(assets / "pictures" / "adverts");
  // A proper small picture, so that the place it lies in is the one reason to refuse it.
  const fs::path secret = dir.path() / "secret.svg";
  std::ofstream(secret) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
  fs::create_symlink(secret, assets / "pictures" / "adverts" / "banner.svg");
  // Only the declared size is huge. The file is a few dozen bytes, so a limit on file size would
  // not catch it.
  std::ofstream(assets / "pictures" / "adverts" / "huge.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"/>)";
  HouseAdverts& adverts = openFrom(assets, R"({
    "banner": {"picture": "pictures/adverts/banner.svg", "messages": ["m"]},
    "interstitial": {"picture": "pictures/adverts/huge.svg", "close": "pictures/adverts/close.svg",
                     "tag": "Advert", "headline": "H", "body": "B", "size": [100, 200],
                     "boxes": {"tag": [10, 10, 80, 20], "headline": [10, 40, 80, 40],
                               "body": [10, 90, 80, 100]}}})");
  // openFrom() reports a file that does not load with an EXPECT, which does not stop the test.
  // This line does, before the adverts are used.
  ASSERT_FALSE(HasFailure());
  const auto banner = adverts.createBanner("unit/banner", "SMART_BANNER", "top");
  adverts.loadBanner(banner, adverts.buildRequest(""));
  const auto full = adverts.createInterstitial("unit/full");
  adverts.loadInterstitial(full, adverts.buildRequest(""));
  // No show has been asked for yet, so loading by itself must bring out both problems, the
  // full-screen picture's included.
  ASSERT_TRUE(updateUntil([&] { return log_.messages.size() >= 2; }));
  // In either order, as the two adverts load independently. The list must hold these two messages
  // and no others, so a problem said twice fails as well.
  EXPECT_THAT(log_.messages,
              ::testing::UnorderedElementsAre(
                  "house advert: cannot read pictures/adverts/banner.svg (" +
                      (assets / "pictures/adverts/banner.svg").string() +
                      "): the picture leads outside the assets folder, to " +
                      fs::canonical(secret).string(),
                  "house advert: cannot read pictures/adverts/huge.svg (" +
                      (assets / "pictures/adverts/huge.svg").string() +
                      "): the picture declares 20000 × 20000 pixels; a picture may be at most "
                      "4096 on a side"));
  // A refused picture leaves its advert unloaded: a show does nothing, and no room is kept for a
  // banner.
  adverts.showInterstitial(full);
  EXPECT_FALSE(adverts.coversWindow());
  EXPECT_EQ(adverts.bannerHeight(kWidth, kHeight), 0);
}

// The full-screen advert's pictures are read when it is shown, not when it loads, and let go
// when it closes: what a show draws is the file as it is at that show.
TEST_F(HouseAdvertsTest, TheFullScreenAdvertsPictureIsReadWhenShownAndLetGoWhenClosed) {
  namespace fs = std::filesystem;
  test::ScratchDir dir;
  const fs::path assets = dir.path() / "assets";
  fs::create_directories(assets / "pictures" / "adverts");
  const fs::path picture = assets / "pictures" / "adverts" / "full.svg";
  // Replaces the picture with one of a single colour, so one pixel tells which version of the file
  // was read.
  const auto paint = [&](const char* colour) {
    std::ofstream(picture) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200">)"
                           << R"(<rect width="100" height="200" fill=")" << colour
                           << R"("/></svg>)";
  };
  HouseAdverts& adverts = openFrom(assets, R"({
    "banner": {"picture": "pictures/adverts/close.svg", "messages": ["m"]},
    "interstitial": {"picture": "pictures/adverts/full.svg", "close": "pictures/adverts/close.svg",
                     "tag": "Advert", "headline": "H", "body": "B", "size": [100, 200],
                     "boxes": {"tag": [10, 10, 80, 20], "headline": [10, 40, 80, 40],
                               "body": [10, 90, 80, 60]}}})");
  ASSERT_FALSE(HasFailure());
  // A point of the picture's bottom, clear of its texts: 100x200 fits 450x800 at 400x800.
  const auto shown = [&] {
    // The scale is the smaller of 450 / 100 and 800 / 200, which is 4, leaving 25 pixels at each
    // side. The point (225, 780) is thus (50, 195) in the picture, below the body box, which ends
    // at 90 + 60 = 150.
    const std::vector<uint8_t> rgba = draw();
    const size_t i = (static_cast<size_t>(780) * kWidth + 225) * 4;
    return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
  };
  const auto full = adverts.createInterstitial("unit/full");
  // Asks for the show again in each round, then draws and compares. The colour must match exactly,
  // and a picture that never turns to it ends the wait after about 10 s with false.
  const auto showUntil = [&](std::array<int, 3> colour) {
    return updateUntil([&] {
      adverts.showInterstitial(full);
      return shown() == colour;
    });
  };
  paint("#ff0000");
  adverts.loadInterstitial(full, adverts.buildRequest(""));
  // The load has to finish while the file is still red. Were it still running when the file turns
  // green, the check below could pass even for a picture read at the load.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 5; ++i) adverts.update(renderer_, 0.01);  // loaded by now
  paint("#00ff00");
  EXPECT_TRUE(showUntil({0, 255, 0})) << "the picture as it was at the show, not at the load";
  EXPECT_TRUE(adverts.closeFullScreen());
  // Changed while the advert is closed. Had the green picture been kept, the next show would draw
  // it again and the wait would run out.
  paint("#ffff00");
  EXPECT_TRUE(showUntil({255, 255, 0})) << "read again at the next show";
  EXPECT_TRUE(log_.messages.empty()) << log_.messages.front();
}

TEST(HouseAdvertContentTest, TheShippedFileLoadsAndABrokenOneIsNamedWithWhatIsWrong) {
  // Needs no renderer, so it stands outside the fixture. The shipped file must load and name
  // pictures that exist, then broken files are tried one by one.
  std::vector<std::string> problems;
  const auto shipped = HouseAdvertContent::load(shippedContent(), problems);
  ASSERT_TRUE(shipped) << ::testing::PrintToString(problems);
  EXPECT_FALSE(shipped->banner.messages.empty());
  EXPECT_FALSE(shipped->interstitial.headline.empty());
  for (const std::string* picture :
       {&shipped->banner.picture, &shipped->interstitial.picture, &shipped->interstitial.close}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TR_ASSETS_DIR) / *picture))
        << *picture;
  }

  // A complete interstitial whose boxes fit its 100x200 picture, such as the body, which ends at
  // 90 + 100 = 190. Cases that use it have their fault elsewhere, so the problem reported first is
  // the one meant.
  const char* good = R"({"picture": "pictures/a.svg", "close": "pictures/c.svg",
                         "tag": "Advert", "headline": "H", "body": "B", "size": [100, 200],
                         "boxes": {"tag": [10, 10, 80, 20], "headline": [10, 40, 80, 40],
                                   "body": [10, 90, 80, 100]}})";
  // Deliberately unfinished: it ends after the banner's comma, and the case adds the interstitial
  // and the last brace.
  const std::string banner = R"({"banner": {"picture": "pictures/b.svg", "messages": ["m"]},)";
  struct Case {
    std::string contents;
    const char* problem;
  };
  // Each case pairs a broken file with part of the problem expected. "pictures/../../x.svg" begins
  // as it should and still climbs out of the folder. The body box [50, 150, 80, 20] fits in
  // height, 170 of 200, but reaches 130 across a picture 100 wide.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "must be a JSON object"},
      {std::string(R"({"interstitial": )") + good + "}", "banner: missing, or not an object"},
      {std::string(
           R"({"banner": {"picture": "pictures/b.svg", "messages": []}, "interstitial": )") +
           good + "}",
       "banner.messages: missing, or not a list of texts"},
      {std::string(R"({"banner": {"picture": "../secret.svg", "messages": ["m"]},)") +
           R"( "interstitial": )" + good + "}",
       "banner.picture: \"../secret.svg\" is not a picture under pictures/"},
      {std::string(R"({"banner": {"picture": "pictures/../../x.svg", "messages": ["m"]},)") +
           R"( "interstitial": )" + good + "}",
       "is not a picture under pictures/"},
      {std::string(R"({"banner": {"picture": "pictures/b.svg", "messages": ["m"],)") +
           R"( "secondsPerMessage": 0}, "interstitial": )" + good + "}",
       "banner.secondsPerMessage: a number of seconds from 1 to 600"},
      {R"({"banner": {"picture": "pictures/b.svg", "messages": ["m"]}, "interstitial": {}})",
       "interstitial.picture: missing"},
      {banner + R"( "interstitial": {"picture": "pictures/a.svg", "close": "pictures/c.svg",
                   "headline": "H", "body": "B", "size": [100, 200],
                   "boxes": {"tag": [0, 0, 1, 1], "headline": [0, 0, 1, 1],
                             "body": [0, 0, 1, 1]}}})",
       "interstitial.tag: missing"},
      {banner + R"( "interstitial": {"picture": "pictures/a.svg", "close": "pictures/c.svg",
                   "tag": "Advert", "headline": "H", "body": "B", "size": [100, 200],
                   "boxes": {"tag": [0, 0, 1, 1], "headline": [0, 0, 1, 1],
                             "body": [50, 150, 80, 20]}}})",
       "interstitial.boxes.body: a box of some size within the picture's size"},
      {banner + R"( "interstitial": {"picture": "pictures/a.svg", "close": "pictures/c.svg",
                   "tag": "Advert", "headline": "H", "body": "B", "size": [100],
                   "boxes": {}}})",
       "interstitial.size: missing, or not 2 numbers"},
      {banner + R"( "interstitial": {"picture": "pictures/a.svg", "close": "pictures/c.svg",
                   "tag": "Advert", "headline": "H", "body": "B", "size": [100, 200],
                   "boxes": {"tag": [0, 0, 1, 1], "body": [0, 0, 1, 1]}}})",
       "interstitial.boxes.headline: missing"},
  };
  test::ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    const auto file = dir.path() / "house_adverts.json";
    std::ofstream(file, std::ios::binary) << c.contents;
    // Emptied for every case, so that problems[0] belongs to the file just written and not to an
    // earlier one.
    problems.clear();
    EXPECT_FALSE(HouseAdvertContent::load(file, problems));
    ASSERT_FALSE(problems.empty());
    // The problem begins its account with the file's path, so that whoever edits the file knows
    // where to look.
    EXPECT_THAT(problems[0], HasSubstr(file.string() + ": "));
    EXPECT_THAT(problems[0], HasSubstr(c.problem));
  }
  problems.clear();
  EXPECT_FALSE(HouseAdvertContent::load(dir.path() / "absent.json", problems));
  EXPECT_THAT(problems, ::testing::ElementsAre(HasSubstr("cannot open the house adverts")));

  // A file far past any list of adverts is refused before it is parsed: a valid one, padded.
  const auto big = dir.path() / "big.json";
  // 2u << 20 is 2,097,152 spaces, about twice the limit, and JSON allows blanks before a value.
  // Parsed, the bare {} would bring a complaint about the missing banner, so the single message
  // about size shows that parsing was never reached.
  std::ofstream(big, std::ios::binary) << std::string(2u << 20, ' ') << "{}";
  problems.clear();
  EXPECT_FALSE(HouseAdvertContent::load(big, problems));
  EXPECT_THAT(problems, ::testing::ElementsAre(big.string() +
                                               ": cannot open the house adverts: too large for "
                                               "the house adverts (over 1 MB)"));
}

}  // namespace
}  // namespace tr::sdl

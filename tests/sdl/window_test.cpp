// The game window on SDL's dummy display, which draws into memory and shows nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backends/sdl/pixels.h"
#include "backends/sdl/session.h"
#include "backends/sdl/window/window.h"
#include "platform/scene_object.h"
#include "tests/support/code_world.h"
#include "tests/support/scratch_dir.h"

namespace tr::sdl {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    std::filesystem::create_directories(assets_.path() / "pictures");
  }

  // A 32x32 picture of one colour under assets/pictures/.
  std::string picture(const std::string& name, uint8_t red) {
    Pixels p;
    p.width = 32;
    p.height = 32;
    for (int i = 0; i < 32 * 32; ++i) p.rgba.insert(p.rgba.end(), {red, 0, 0, 255});
    std::string error;
    EXPECT_TRUE(writePng(assets_.path() / "pictures" / name, p, error)) << error;
    return "pictures/" + name;
  }

  SceneObject& pictured(const std::string& name, Vec2 size, const std::string& source) {
    SceneObject& o = world_.rect(nullptr, name, Vec3{}, size, Color{});
    o.getComponent<ImageElement>()->sprite = world_.sprite(name, source);
    return o;
  }

  std::unique_ptr<GameWindow> open(
      size_t budget, std::function<std::vector<std::string>(const Engine&)> shownNext = nullptr) {
    WindowOptions options;
    options.shownNext = std::move(shownNext);
    options.width = 100;
    options.height = 200;
    options.textureBudget = budget;
    auto window = std::make_unique<GameWindow>(options, PictureFiles(assets_.path(), {}),
                                               FontFiles::installed(), world_.log);
    std::string error;
    EXPECT_TRUE(window->open(error)) << error;
    return window;
  }

  Session session_{Session::Video::Display};
  test::ScratchDir assets_;
  test::World world_;
};

constexpr size_t kPicture = 32 * 32 * 4;

TEST_F(WindowTest, WhileACoverIsUpThePicturesBelowItAreLoadedOneAFrameAfterPresenting) {
  world_.build();
  pictured("Below1", Vec2{50, 50}, picture("below1.png", 10));
  pictured("Below2", Vec2{40, 40}, picture("below2.png", 20));
  pictured("Cover", Vec2{100, 200}, picture("cover.png", 200));
  world_.show();
  auto window = open(100 * kPicture);
  window->drawFrame(world_.engine);
  EXPECT_EQ(window->textureBytes(), kPicture) << "only the cover is needed to draw";
  window->loadAhead(world_.engine);
  EXPECT_EQ(window->textureBytes(), 2 * kPicture);
  window->drawFrame(world_.engine);
  window->loadAhead(world_.engine);
  EXPECT_EQ(window->textureBytes(), 3 * kPicture);
  EXPECT_TRUE(world_.log.messages.empty());
}

// Runs frames with what happens between them until `done` holds, for a few seconds at most
// (the pictures are read on a thread of their own).
template <class F>
bool framesUntil(GameWindow& window, const Engine& engine, F done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    window.drawFrame(engine);
    window.loadAhead(engine);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST_F(WindowTest, ThePicturesOfWhatATapMayShowNextAreMadeReadyWithinTheCachesRoom) {
  world_.build();
  pictured("Shown", Vec2{50, 50}, picture("shown.png", 10));
  // Two views off the canvas, each a picture with one inside it; the hidden one's is not
  // shown within it and is not read.
  SceneObject& near = pictured("Near", Vec2{50, 50}, picture("near.png", 20));
  near.setPosition(Vec3{1000, 0, 0});
  SceneObject& inside = world_.rect(&near, "Inside", Vec3{}, Vec2{10, 10}, Color{});
  inside.getComponent<ImageElement>()->sprite = world_.sprite("Inside", picture("inside.png", 30));
  SceneObject& hidden = world_.rect(&near, "Hidden", Vec3{}, Vec2{10, 10}, Color{});
  hidden.getComponent<ImageElement>()->sprite = world_.sprite("Hidden", picture("hidden.png", 40));
  hidden.setActive(false);
  SceneObject& far = pictured("Far", Vec2{50, 50}, picture("far.png", 50));
  far.setPosition(Vec3{-1000, 0, 0});
  world_.show();
  const auto next = [](const Engine&) { return std::vector<std::string>{"Near", "Far"}; };

  // Room for all: the shown picture, and then the three of the views next to it.
  auto roomy = open(100 * kPicture, next);
  roomy->drawFrame(world_.engine);
  EXPECT_EQ(roomy->textureBytes(), kPicture) << "the frame itself loads only what it shows";
  EXPECT_TRUE(
      framesUntil(*roomy, world_.engine, [&] { return roomy->textureBytes() == 4 * kPicture; }));
  for (int i = 0; i < 5; ++i) roomy->loadAhead(world_.engine);
  EXPECT_EQ(roomy->textureBytes(), 4 * kPicture) << "the hidden picture is not read";

  // Room for the frame and one more: the likeliest one is read, and nothing pushes out
  // what the frame draws.
  auto tight = open(2 * kPicture, next);
  EXPECT_TRUE(
      framesUntil(*tight, world_.engine, [&] { return tight->textureBytes() == 2 * kPicture; }));
  for (int i = 0; i < 20; ++i) {
    tight->drawFrame(world_.engine);
    tight->loadAhead(world_.engine);
    ASSERT_LE(tight->textureBytes(), 2 * kPicture);
  }
  EXPECT_TRUE(world_.log.messages.empty());
}

TEST_F(WindowTest, NothingIsLoadedAheadIntoAFullCache) {
  world_.build();
  pictured("Below", Vec2{50, 50}, picture("below.png", 10));
  pictured("Cover", Vec2{100, 200}, picture("cover.png", 200));
  world_.show();
  auto window = open(kPicture);
  for (int i = 0; i < 3; ++i) {
    window->drawFrame(world_.engine);
    window->loadAhead(world_.engine);
    EXPECT_EQ(window->textureBytes(), kPicture);
  }
}

TEST_F(WindowTest, APictureLoadedAheadThatDoesNotFitIsNotLoadedAgainUnderTheSameCover) {
  world_.build();
  pictured("Below", Vec2{50, 50}, picture("below.png", 10));
  pictured("Cover", Vec2{100, 200}, picture("cover.png", 200));
  world_.show();
  auto window = open(kPicture + kPicture / 2);
  window->drawFrame(world_.engine);
  window->loadAhead(world_.engine);
  EXPECT_EQ(window->textureBytes(), 2 * kPicture);  // it was worth a try
  for (int i = 0; i < 3; ++i) {
    window->drawFrame(world_.engine);  // lets go of it: it does not fit beside the cover
    window->loadAhead(world_.engine);
    EXPECT_EQ(window->textureBytes(), kPicture) << "loaded again in frame " << i + 2;
  }
}

}  // namespace
}  // namespace tr::sdl

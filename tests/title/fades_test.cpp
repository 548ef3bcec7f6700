/*
 * Puts a full-screen picture with a fadein or fadeout component on a screen, runs frames of fixed
 * length and reads the alpha that each frame leaves. Alpha follows from the time the object has
 * been shown divided by fadetime, and hidden frames do not count. The last two tests need no
 * screen: they call checkLayout on a bare component to see which lengths it accepts.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/title/fades.h"
#include "title_world.h"

namespace tr::testing {
namespace {

// The alpha of 0.9 appears in none of the expected tables, so a picture that no fade has touched
// can be told from one that has. The three colour channels differ so that a mix-up between them
// shows.
constexpr Color kOverlayColor{0.1f, 0.2f, 0.3f, 0.9f};

class Fades : public ::testing::Test, public TitleWorld {
 protected:
  // One screen "S" with a full-canvas overlay carrying an image and the named fade.
  void build(const std::string& fadeType, float fadetime, bool shownAtFirst = true,
             bool withImage = true) {
    // The builder stays in the map after build returns, so it holds its own copies of the
    // arguments.
    screens["S"] = [=, this] {
      auto screen = std::make_unique<Screen>("S");
      SceneObject& overlay = screen->addRoot("Overlay");
      overlay.setSize({720, 1280});
      overlay.setActive(shownAtFirst);
      if (withImage) overlay.add<ImageElement>().color = kOverlayColor;
      // The component is made and its length set by registered name, so these tests also break
      // when the type or the field is registered under another name.
      Component& fade = overlay.addComponent(registry.create(fadeType));
      *registry.find(fadeType)->field("fadetime")->get<float>(fade) = fadetime;
      return screen;
    };
    ASSERT_TRUE(engine.showScreen("S"));
    // Every build shows a fresh screen, so the pointer has to be looked up again and must not be
    // kept from the case before.
    overlay_ = engine.findAny("Overlay");
  }
  // Needs the picture to be there: after a build without an image this would follow a null
  // pointer, and so would alpha and step.
  Color color() const { return overlay_->getComponent<ImageElement>()->color; }
  float alpha() const { return color().a; }
  // Runs one frame and returns the alpha it left.
  float step(float frameTime) {
    engine.runFrame(frameTime);
    return alpha();
  }
  SceneObject* overlay_ = nullptr;
};

struct FadeCase {
  const char* type;
  float fadetime;
  float frameTime;
  std::vector<float> alphas;  // after each frame, from the first
};

// With t as the time shown, fadein gives 1 - t / fadetime and fadeout gives t / fadetime. At 2.5 s
// and half-second frames the first frame leaves 1 - 0.2 = 0.8, the fifth 0 and the sixth 1 - 3.0 /
// 2.5 = -0.2, so nothing stops the value at 0 or 1.
TEST_F(Fades, AlphaIsTheUnclampedRatioAndColourIsKept) {
  const FadeCase cases[] = {
      {"fadein", 2.5f, 0.5f, {0.8f, 0.6f, 0.4f, 0.2f, 0.0f, -0.2f, -0.4f}},
      {"fadeout", 2.5f, 0.5f, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f}},
      {"fadein", 1.0f, 0.25f, {0.75f, 0.5f, 0.25f, 0.0f, -0.25f}},
      {"fadeout", 4.0f, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f}},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " over " + std::to_string(c.fadetime) + " s");
    build(c.type, c.fadetime);
    // Shown from the start: the start-up has run, the picture is as the layout left it.
    EXPECT_EQ(color(), kOverlayColor);
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      EXPECT_NEAR(step(c.frameTime), c.alphas[i], 1e-5f) << "frame " << i + 1;
      EXPECT_EQ(color().r, kOverlayColor.r);
      EXPECT_EQ(color().g, kOverlayColor.g);
      EXPECT_EQ(color().b, kOverlayColor.b);
    }
  }
}

struct PauseCase {
  const char* type;
  float beforeHiding[2];
  float afterShowingAgain;
};

// For fadein, two shown frames give 0.8 and 0.6, four hidden ones change nothing, and the next
// shown one gives 1 - 1.5 / 2.5 = 0.4. Counting the hidden 2 s would give -0.4 there, and starting
// over would give 0.8.
TEST_F(Fades, CountFromFirstShownPauseWhileHiddenAndNeverRestart) {
  const PauseCase cases[] = {
      {"fadein", {0.8f, 0.6f}, 0.4f},
      {"fadeout", {0.2f, 0.4f}, 0.6f},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.type);
    build(c.type, 2.5f, /*shownAtFirst=*/false);
    // Hidden at first: nothing starts and the picture keeps the layout's alpha.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(0.5f), kOverlayColor.a);

    overlay_->setActive(true);
    EXPECT_NEAR(step(0.5f), c.beforeHiding[0], 1e-5f);
    EXPECT_NEAR(step(0.5f), c.beforeHiding[1], 1e-5f);

    overlay_->setActive(false);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(step(0.5f), c.beforeHiding[1], 1e-5f);

    // Shown again: carries on from where it stopped, it does not start over.
    overlay_->setActive(true);
    EXPECT_NEAR(step(0.5f), c.afterShowingAgain, 1e-5f);
  }
}

TEST_F(Fades, WithoutAPictureTheyRunWithoutEffect) {
  for (const char* type : {"fadein", "fadeout"}) {
    SCOPED_TRACE(type);
    build(type, 2.5f, true, /*withImage=*/false);
    // Frames are run directly because step would read the alpha of a picture that does not exist.
    for (int i = 0; i < 3; ++i) engine.runFrame(0.5f);
    EXPECT_EQ(overlay_->getComponent<ImageElement>(), nullptr);
  }
}

// Not-a-number is the subtle case: it compares false with everything, so a test for "0 or less"
// would let it pass, while a test for "not greater than 0" catches it.
TEST_F(Fades, ALengthNotAboveZeroIsALayoutProblem) {
  struct LengthCase {
    float fadetime;
    bool accepted;
  };
  const LengthCase lengths[] = {
      {2.5f, true},
      {0.01f, true},
      {0.0f, false},
      {-1.0f, false},
      {std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const char* type : {"fadein", "fadeout"}) {
    for (const LengthCase& l : lengths) {
      SCOPED_TRACE(std::string(type) + " fadetime " + std::to_string(l.fadetime));
      auto fade = registry.create(type);
      *registry.find(type)->field("fadetime")->get<float>(*fade) = l.fadetime;
      std::vector<std::string> problems;
      fade->checkLayout(problems);
      if (l.accepted) {
        EXPECT_TRUE(problems.empty());
      } else {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("fadetime must be greater than 0"), std::string::npos)
            << problems[0];
      }
    }
  }
}

TEST_F(Fades, ALayoutThatLeavesOutTheLengthIsRefused) {
  for (const char* type : {"fadein", "fadeout"}) {
    SCOPED_TRACE(type);
    std::vector<std::string> problems;
    // The length is never set here, so the value a new component starts with must itself fail the
    // check.
    registry.create(type)->checkLayout(problems);
    EXPECT_EQ(problems.size(), 1u);
  }
}

}  // namespace
}  // namespace tr::testing

#include <gtest/gtest.h>

#include <limits>

#include "engine_fixture.h"
#include "platform/elements.h"

namespace tr::testing {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A component whose update changes what is drawn while the test says it moves.
class Mover : public Component {
 public:
  bool moves = false;
  bool moving() const override { return moves; }
};

class NextChangeTest : public ::testing::Test, public EngineFixture {
 protected:
  void SetUp() override {
    Screen& s = newScreen("S");
    probe = &addProbe(s, "P");
    probe->object().setSize(Vec2{100, 100});
    picture = &probe->object().add<ImageElement>();
    mover = &probe->object().add<Mover>();
    show("S");
    settle();
  }
  // Runs frames until the engine says none is needed; how many that took.
  int settle() {
    int frames = 0;
    while (engine.nextChange() <= engine.now() && frames < 100) {
      engine.runFrame(kFrame);
      ++frames;
    }
    return frames;
  }
  Probe* probe = nullptr;
  ImageElement* picture = nullptr;
  Mover* mover = nullptr;
};

TEST_F(NextChangeTest, AStillScreenNeedsNoFrameUntilADelayedCallFallsDue) {
  EXPECT_EQ(engine.nextChange(), kNever);
  probe->ask("STEP_1", 2.0f);
  EXPECT_DOUBLE_EQ(engine.nextChange(), engine.now() + 2.0);
  // A frontend that slept meanwhile lets the time pass on waking, then runs a usual frame:
  // the call runs in it.
  const double due = engine.nextChange();
  engine.passIdleTime(due - engine.now() - kFrame);
  journal.clear();
  engine.runFrame(kFrame);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "P.STEP_1");
  EXPECT_NEAR(engine.now(), due, 1e-6);
  // What the call did is given frames to show, then the engine rests again.
  EXPECT_EQ(engine.nextChange(), engine.now());
  EXPECT_LE(settle(), 3);
  EXPECT_EQ(engine.nextChange(), kNever);
}

TEST_F(NextChangeTest, InputAndMovementKeepFramesComing) {
  engine.queueTap(Vec2{0, 0});
  EXPECT_EQ(engine.nextChange(), engine.now()) << "a tap waits for its frame";
  settle();
  engine.stir();  // a key worked a control between frames
  EXPECT_EQ(engine.nextChange(), engine.now());
  settle();
  mover->moves = true;
  for (int i = 0; i < 10; ++i) {
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.nextChange(), engine.now()) << "frame " << i;
  }
  mover->moves = false;
  EXPECT_LE(settle(), 3);
  EXPECT_EQ(engine.nextChange(), kNever);
}

TEST_F(NextChangeTest, ThePictureKeyFollowsWhatIsDrawn) {
  struct Case {
    const char* change;
    void (*apply)(SceneObject&, ImageElement&);
    bool seen;
  };
  const Case cases[] = {
      {"nothing", [](SceneObject&, ImageElement&) {}, false},
      {"moved",
       [](SceneObject& o, ImageElement&) {
         o.setPosition(Vec3{5, 0, 0});
       },
       true},
      {"resized",
       [](SceneObject& o, ImageElement&) {
         o.setSize(Vec2{50, 100});
       },
       true},
      {"hidden", [](SceneObject& o, ImageElement&) { o.setActive(false); }, true},
      {"fainter", [](SceneObject&, ImageElement& i) { i.color.a = 0.5f; }, true},
      {"redder than can be shown", [](SceneObject&, ImageElement& i) { i.color.r = 3; }, false},
      {"alpha below transparent", [](SceneObject&, ImageElement& i) { i.color.a = 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    engine.runFrame(kFrame);
    const uint64_t before = engine.pictureKey();
    c.apply(probe->object(), *picture);
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.pictureKey() != before, c.seen);
    probe->object().setActive(true);
    settle();
  }
}

}  // namespace
}  // namespace tr::testing

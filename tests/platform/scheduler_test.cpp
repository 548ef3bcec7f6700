#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tr::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

class SchedulerTest : public ::testing::Test, public EngineFixture {
 protected:
  void SetUp() override {
    probe = &addProbe(newScreen("S"), "P");
    show("S");
    journal.clear();
  }
  // What the probe did, leaving out its frame updates.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& j : journal) {
      if (j.size() < 7 || j.compare(j.size() - 7, 7, ".update") != 0) out.push_back(j);
    }
    return out;
  }
  void runFor(double seconds) {
    const double end = engine.now() + seconds;
    while (engine.now() < end - 1e-7) engine.runFrame(kFrame);
  }
  Probe* probe = nullptr;
};

TEST_F(SchedulerTest, RunsInDueOrderAndTiesInRequestOrder) {
  probe->ask("STEP_3", 0.3f);
  probe->ask("STEP_1", 0.1f);
  probe->ask("STEP_4", 0.2f);  // same due time as STEP_2, asked first
  probe->ask("STEP_2", 0.2f);
  runFor(0.05);
  EXPECT_TRUE(calls().empty()) << "nothing is due yet";
  runFor(0.5);
  EXPECT_EQ(calls(), (std::vector<std::string>{"P.STEP_1", "P.STEP_4", "P.STEP_2", "P.STEP_3"}));
  EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, ACallRunsInTheFirstFrameAtOrAfterItsTime) {
  probe->ask("STEP_1", 5.0f);
  // 299 frames of 1/60 s end just short of 5 s; frame 300 lands on 5 s give or take the
  // rounding of adding 1/60 three hundred times.
  for (int i = 0; i < 299; ++i) engine.runFrame(kFrame);
  EXPECT_TRUE(calls().empty());
  engine.runFrame(kFrame);
  EXPECT_EQ(calls(), std::vector<std::string>{"P.STEP_1"});
}

TEST_F(SchedulerTest, DelayCountsFromTheCurrentFrameTime) {
  runFor(1.0);
  probe->ask("STEP_1", 0.5f);
  runFor(0.45);
  EXPECT_TRUE(calls().empty());
  runFor(0.06);
  EXPECT_EQ(calls(), std::vector<std::string>{"P.STEP_1"});
}

TEST_F(SchedulerTest, CallsAreNeverCancelledAndRunWhileTheObjectIsHidden) {
  probe->ask("STEP_1", 0.1f);
  probe->ask("STEP_1", 0.1f);  // asked twice: runs twice
  probe->object().setActive(false);
  runFor(0.2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"P.STEP_1", "P.STEP_1"}));
}

TEST_F(SchedulerTest, ACallWhoseScreenIsGoneIsDropped) {
  probe->ask("STEP_1", 0.1f);
  addProbe(newScreen("Next"), "Q");
  show("Next");
  journal.clear();
  runFor(0.2);  // under AddressSanitizer a call reaching the old probe would be reported
  EXPECT_EQ(calls(), std::vector<std::string>{});
  EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, UnknownHandlerIsReportedOnceWithControllerAndName) {
  probe->ask("STEP_9", 0.1f);
  probe->ask("STEP_9", 0.2f);
  runFor(0.3);
  EXPECT_TRUE(calls().empty());
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "Probe: no handler named \"STEP_9\" for a delayed call");
}

TEST_F(SchedulerTest, ZeroDelayFromATapRunsThisFrameFromADelayedCallTheNext) {
  // A tap handler asks for STEP_1 at once: taps come before the pass, so it runs this frame.
  SceneObject& pad = engine.currentScreen()->roots[0]->addChild("Pad");
  pad.setSize({100, 100});
  Button& button = pad.add<Button>();
  button.onTap.push_back(Binding{"P.AskNow", probe->object().componentRef<Component>(),
                                 registry.find("Probe")->handler("AskNow")});
  engine.queueTap({0, 0});
  engine.runFrame(kFrame);
  EXPECT_EQ(calls(), (std::vector<std::string>{"P.AskNow", "P.STEP_1"}));
  journal.clear();

  // From inside a delayed call: the pass that runs it leaves what it asks for the next one.
  engine.invoke(*probe, "AskNowLater", 0);
  engine.runFrame(kFrame);
  EXPECT_EQ(calls(), std::vector<std::string>{"P.AskNowLater"});
  engine.runFrame(kFrame);
  EXPECT_EQ(calls(), (std::vector<std::string>{"P.AskNowLater", "P.STEP_1"}));
}

}  // namespace
}  // namespace tr::testing

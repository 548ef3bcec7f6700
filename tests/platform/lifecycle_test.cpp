#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tr::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

class LifecycleTest : public ::testing::Test, public EngineFixture {};

TEST_F(LifecycleTest, AwakeThenStartBeforeTheFirstUpdateThenUpdates) {
  Screen& s = newScreen("S");
  addProbe(s, "A");
  addProbe(s, "B");
  show("S");
  // Starts run when the screen is shown, before any frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.awake", "B.awake", "A.start", "B.start"}));
  journal.clear();
  engine.runFrame(kFrame);
  engine.runFrame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.update", "B.update", "A.update", "B.update"}));
}

TEST_F(LifecycleTest, HiddenObjectsNeitherStartNorUpdateAndStartOnlyOnce) {
  Screen& s = newScreen("S");
  Probe& a = addProbe(s, "A");
  a.object().setActive(false);
  show("S");
  engine.runFrame(kFrame);
  EXPECT_EQ(journal, std::vector<std::string>{"A.awake"});

  journal.clear();
  a.object().setActive(true);
  engine.runFrame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.start", "A.update"}));

  journal.clear();
  a.object().setActive(false);
  engine.runFrame(kFrame);
  a.object().setActive(true);
  engine.runFrame(kFrame);
  EXPECT_EQ(journal, std::vector<std::string>{"A.update"}) << "shown again: no second start";
}

TEST_F(LifecycleTest, AHiddenParentHidesEverythingBelowIt) {
  Screen& s = newScreen("S");
  SceneObject& group = s.addRoot("Group");
  Probe& child = group.addChild("Child").add<Probe>();
  child.journal = &journal;
  group.setActive(false);
  show("S");
  journal.clear();
  engine.runFrame(kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.object().activeInHierarchy());
  EXPECT_TRUE(child.object().activeSelf());
}

TEST_F(LifecycleTest, FrameRunsTapsThenDelayedCallsThenUpdatesThenScreenChangeThenCommit) {
  // Every step leaves a trace in the journal; the commit shows in the store's stats.
  class Writer : public Probe {
   public:
    void update(float) override {
      note("update");
      settings().setInt("k", ++writes);
    }
    int writes = 0;
  };
  registry.add<Writer>("Writer")
      .handler("Tapped",
               [](Writer& w) {
                 w.note("tap");
                 w.ask("Delayed", 0);
               })
      .handler("Delayed", [](Writer& w) {
        w.note("delayed");
        w.go("Next");
      });
  Screen& s = newScreen("S");
  SceneObject& o = s.addRoot("W");
  o.setSize({10, 10});
  Writer& w = o.add<Writer>();
  w.journal = &journal;
  Button& b = o.add<Button>();
  b.onTap.push_back(
      Binding{"W.Tapped", o.componentRef<Component>(), registry.find("Writer")->handler("Tapped")});
  addProbe(newScreen("Next"), "N");
  show("S");
  journal.clear();

  engine.queueTap({0, 0});
  engine.runFrame(kFrame);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"W.tap", "W.delayed", "W.update", "N.awake", "N.start"}));
  EXPECT_EQ(store.getInt("k", 0), 1);
  EXPECT_EQ(store.stats().commits, 1u) << "one commit, at the end of the frame";
  EXPECT_EQ(engine.currentScreen()->name(), "Next");
}

TEST_F(LifecycleTest, StoreCommitsOnlyOnFramesThatChangedSomething) {
  addProbe(newScreen("S"), "A");
  show("S");
  store.setInt("a", 1);
  engine.runFrame(kFrame);
  store.setInt("a", 1);  // unchanged
  engine.runFrame(kFrame);
  engine.runFrame(kFrame);
  EXPECT_EQ(store.stats().commits, 1u);
}

TEST_F(LifecycleTest, MusicFollowsWhatIsShown) {
  Screen& s = newScreen("S");
  auto clip = std::make_shared<Clip>(Clip{"bgm1", "bgm1"});
  SceneObject& m = s.addRoot("BGM");
  m.add<Music>().clip = clip;
  show("S");
  engine.runFrame(kFrame);
  EXPECT_EQ(audio.music, std::vector<std::string>{"bgm1"});
  m.setActive(false);
  engine.runFrame(kFrame);
  EXPECT_TRUE(audio.music.empty());
}

}  // namespace
}  // namespace tr::testing

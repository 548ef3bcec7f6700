#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

// Clips from a two-slot pool that hands out the lowest free slot again, as allocators do:
// a clip made after another was freed lands at the freed one's address.
class ClipPool {
 public:
  ClipRef make(const std::string& recipe) {
    for (size_t i = 0; i < kSlots; ++i) {
      if (used_[i]) continue;
      used_[i] = true;
      auto* clip = new (&slots_[i]) Clip{recipe, recipe};
      return ClipRef(clip, [this, i](const Clip* c) {
        c->~Clip();
        used_[i] = false;
      });
    }
    ADD_FAILURE() << "the pool is full";
    return std::make_shared<Clip>(Clip{recipe, recipe});
  }

 private:
  static constexpr size_t kSlots = 2;
  alignas(Clip) unsigned char slots_[kSlots][sizeof(Clip)];
  bool used_[kSlots] = {};
};

// Two screens shown with no frame between them (a scenario's consecutive "screen" lines):
// the track of the first must not stand in for the third's because its memory was reused.
TEST_F(LifecycleTest, MusicFollowsScreensWhoseClipsReuseFreedMemory) {
  ClipPool pool;
  const auto musicScreen = [&](const std::string& name, const std::string& recipe) {
    newScreen(name).addRoot("BGM").add<Music>().clip = pool.make(recipe);
  };
  musicScreen("A", "bgm1");
  show("A");
  engine.runFrame(kFrame);
  ASSERT_EQ(audio.music, std::vector<std::string>{"bgm1"});
  newScreen("Quiet");
  show("Quiet");
  musicScreen("B", "bgm2");
  show("B");
  engine.runFrame(kFrame);
  EXPECT_EQ(audio.music, std::vector<std::string>{"bgm2"});
  // Every clip back in the pool before the pool goes.
  newScreen("End");
  show("End");
  engine.runFrame(kFrame);
}

// A screen change asked for by a screen that was replaced before the frame ended belongs to
// that screen, and goes with it.
TEST_F(LifecycleTest, AScreenChangeAskedForByAReplacedScreenIsDropped) {
  Probe& asker = addProbe(newScreen("A"), "Asker");
  addProbe(newScreen("B"), "OnB");
  show("A");
  asker.go("B");
  addProbe(newScreen("A"), "Again");
  show("A");
  engine.runFrame(kFrame);
  EXPECT_EQ(engine.currentScreen()->name(), "A");
  EXPECT_NE(engine.find("Again"), nullptr);
}

// A component added during another's start starts with its screen, wherever it lands in
// the scene order, the very first place included.
TEST_F(LifecycleTest, AComponentAddedDuringAStartStartsWithTheScreen) {
  class Adder : public Probe {
   public:
    SceneObject* target = nullptr;
    void start() override {
      note("start");
      if (target == nullptr) return;
      Probe& added = target->add<Probe>();
      added.journal = journal;
      target = nullptr;
    }
  };
  Screen& s = newScreen("S");
  SceneObject& first = s.addRoot("First");
  SceneObject& second = s.addRoot("Second");
  Adder& adder = second.add<Adder>();
  adder.journal = &journal;
  adder.target = &first;
  show("S");
  EXPECT_EQ(journal, (std::vector<std::string>{"Second.awake", "Second.start", "First.start"}));
  journal.clear();
  engine.runFrame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"First.update", "Second.update"}));
}

// A component reaches what the engine lends it (the devices, delayed calls, a screen change
// at the end of the frame) and never the engine itself: a handler that replaced its own
// screen, or ran a frame, in the middle of its call would destroy the very component running.
class Reach : public Component {
 public:
  template <class C>
  static constexpr bool reachesEngine(...) {
    return false;
  }
  template <class C, class = decltype(std::declval<const C&>().engine())>
  static constexpr bool reachesEngine(int) {
    return true;
  }
  template <class C>
  static constexpr bool asksForScreens(...) {
    return false;
  }
  template <class C, class = decltype(std::declval<C&>().loadScreen(std::string_view())),
            class = decltype(std::declval<C&>().invoke(std::string_view(), 0.0f)),
            class = decltype(std::declval<const C&>().settings())>
  static constexpr bool asksForScreens(int) {
    return true;
  }
};
template <class H, class = void>
constexpr bool kHostRunsScreens = false;
template <class H>
constexpr bool
    kHostRunsScreens<H, std::void_t<decltype(std::declval<H&>().showScreen(std::string()))>> = true;
template <class H, class = void>
constexpr bool kHostRunsFrames = false;
template <class H>
constexpr bool kHostRunsFrames<H, std::void_t<decltype(std::declval<H&>().runFrame(0.0f))>> = true;

static_assert(!Reach::reachesEngine<Reach>(0), "components must not reach the whole engine");
static_assert(Reach::asksForScreens<Reach>(0), "components keep their protected API");
static_assert(!kHostRunsScreens<ComponentHost> && !kHostRunsFrames<ComponentHost>,
              "what components get runs no screens and no frames");
static_assert(!std::is_convertible_v<Engine*, ComponentHost*>,
              "the engine is not to be had from what it lends");

}  // namespace
}  // namespace tr::testing

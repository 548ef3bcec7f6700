#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/navigation/back_table.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/wall_rings.h"
#include "game/register_game.h"
#include "game/rooms/transitions.h"
#include "platform/elements.h"
#include "rooms_fixture.h"

namespace tr::testing {
namespace {

// With frames of 0.01 s, a delay of 0.2 s lies between frame 19 and frame 21. The timed tests
// check at those two points, so rounding in the summed time cannot decide the result.
constexpr float kFrame = 0.01f;

class Transitions : public ::testing::Test, public RoomsFixture {
 protected:
  void SetUp() override { show(); }
  // Every condition of the table held at once: the flags each row needs, none of the ones
  // that stop a row.
  void holdEveryCondition() {
    items->key_In = 1;
    items->nezi3_In = 1;
    items->kasi1_In = items->kasi2_In = items->kasi3_In = 1;
    move->lockOpen[4] = 1;
  }
};

// Every hotspot handler of the rooms as the room plan lists it, with the view it stores when
// its conditions hold: a lock's chooser stores the first while the lock is open and the second
// while it is shut, by the lock named. The two that change rooms store none of their own (their
// fade does).
struct PlannedHotspot {
  const char* handler;
  const char* view;
  const char* closedView = "";
  IntField<MoveManager> lock = nullptr;
};
const PlannedHotspot kPlannedHotspots[] = {
    {"AE", "E"},
    // Opened, the cupboard is entered at its shelves, the view that draws all it holds.
    {"AKabetana", "KABETANAOPEN", "KABETANA", lockFlag(1)},
    {"AKabetanaup", "KABETANAOPEN", "KABETANAUP", lockFlag(1)},
    {"ADesk", "DESK"},
    {"ACakedesk", "CAKEDESK"},
    {"ACakedesk1", "CAKEDESK1"},
    {"ACakedesk2", "CAKEDESK2"},
    {"ADonatupass", "DONATUPASSOPEN", "DONATUPASS", lockFlag(2)},
    {"ADonatupassup", "DONATUPASSUP"},
    {"AAmepass", "AMEPASSOPEN", "AMEPASS", lockFlag(3)},
    {"AAmepassup", "AMEPASSUP"},
    {"AASyokiue", "SYOKIUE"},
    {"AASyokiueopen", "SYOKIUEOPEN"},
    {"AASyokisita", "SYOKISITA"},
    {"AARasinban", "RASINBAN"},
    {"AATokei", "TOKEI"},
    {"AATokeiup", "TOKEIUP"},
    {"AABousi", "BOUSI"},
    {"AABousipass", "BOUSIPASSOPEN", "BOUSIPASS", lockFlag(5)},
    {"AABousipassup", "BOUSIPASSUP"},
    {"AAKaten1", "KATEN1"},
    {"AAKaten2", "KATEN2"},
    {"AAKaten3", "KATEN3"},
    {"AAKatenpass", "KATENPASSOPEN", "KATENPASS", lockFlag(6)},
    {"AAKatenpassup", "KATENPASSUP"},
    {"AAKabetana2", "KABETANA2"},
    {"AAKabotya", "KABOTYA"},
    {"AAKabotyaopen", "KABOTYAOPEN"},
    {"AAUetana", "UETANA"},
    {"AAEup", "EUP"},
    {"AAEopenup", "EOPENUP"},
    {"AAKoumoripass", "KOUMORIPASSOPEN", "KOUMORIPASS", lockFlag(7)},
    {"AAKoumoripassup", "KOUMORIPASSUP"},
    {"AAObakepass", "OBAKEPASSOPEN", "OBAKEPASS", lockFlag(8)},
    {"AAObakepassup", "OBAKEPASSUP"},
    {"AAOtya", "OTYA"},
    {"AAOtyapass", "OTYAPASSOPEN", "OTYAPASS", lockFlag(9)},
    {"AANiwa", ""},
    {"AAASotodesk", "SOTODESK"},
    {"AAACake", "CAKE"},
    {"AAACooky", "COOKY"},
    {"AAASotodesk2", "SOTODESK2"},
    {"AAAOCakepass", "CAKEPASSOPEN", "CAKEPASS", lockFlag(10)},
    {"AAACard", "CARD"},
    {"AAACardpass", "CARDPASS"},
    {"AAACardpassopen", "CARDPASSOPEN", "CARDPASSUP", lockFlag(11)},
    {"AAASotokabotya", "SOTOKABOTYA"},
    {"AAAHekomi", "HEKOMI"},
    {"AAAKabotyapass", "KABOTYAPASSOPEN", "KABOTYAPASS", lockFlag(12)},
    {"AAAKabotyapassup", "KABOTYAPASSUP"},
    {"AAABin", "BIN"},
    {"AAABin1", "BIN1"},
    {"AAABin2", "BIN2"},
    {"AAABin3", "BIN3"},
    {"AAAMukou", "MUKOU"},
    {"AAAHaka", "HAKA"},
    {"AAACookypass", "COOKYPASSOPEN", "COOKYPASS", lockFlag(13)},
    {"AAACookypassup", "COOKYPASSUP"},
    {"AAAHakapass", "HAKAPASSOPEN", "HAKAPASS", lockFlag(14)},
    {"AAABook", "BOOK"},
    {"AAABookup", "BOOKUP"},
    {"AAABookopen", "BOOKOPEN"},
    {"AAABookopenup", "BOOKOPENUP"},
    {"AAABinpass", "BINPASSOPEN", "BINPASS", lockFlag(15)},
    {"AAABinpassup", "BINPASSUP"},
    {"AAACandlepass", "CANDLEPASSOPEN", "CANDLEPASS", lockFlag(16)},
    {"AAACandlepassup", "CANDLEPASSUP"},
    {"AAACakeup", "CAKEUP"},
    {"AAAKama", "KAMA"},
    {"AAADekabotya1", "DEKABOTYA1"},
    {"AAADekabotya2", "DEKABOTYA2"},
    {"AAALastpass", "LASTPASSOPEN", "LASTPASS", lockFlag(17)},
    {"AAALastpassup", "LASTPASSUP"},
    {"AAAWall_Front", ""},
    {"AAATetugousi", "TETUGOUSI"},
    {"AAATetugousiup", "TETUGOUSIUP"},
    {"AAATetugousipass", "TETUGOUSIPASS"},
    {"AAAUetana2", "UETANA2"},
    {"AAAUetana2up", "UETANA2UP"},
    {"AAAUetananezi", "WALL_FRONT"},
    {"AAADenki", "DENKI"},
    {"AAADenkiopen", "DENKIOPEN"},
    {"AAADenkipush", "DENKIOPENPUSH"},
    // The stairs down and back up are walked through the dark: the view changes at the
    // darkest frame of their fade, not at the tap.
    {"DROOM", ""},
    {"AAADenkituke", ""},
    {"AAAAMadoobake", "MADOOBAKE"},
    {"AAAAMadoobakeup", "MADOOBAKEUP"},
    {"AAAASaraup", "SARAUP"},
    {"AAAALastkey", "LASTPASSOPEN"},
    {"LAST", "LASTPASSOPEN"},
};

const PlannedHotspot* planned(std::string_view handler) {
  for (const PlannedHotspot& h : kPlannedHotspots) {
    if (h.handler == handler) return &h;
  }
  return nullptr;
}

TEST_F(Transitions, TheTableHoldsEveryHotspotOfThePlanOnceWithItsViews) {
  std::set<std::string_view> names;
  for (const Transition& row : transitions()) {
    SCOPED_TRACE(std::string(row.handler));
    EXPECT_TRUE(names.insert(row.handler).second) << "listed twice";
    const PlannedHotspot* plan = planned(row.handler);
    ASSERT_NE(plan, nullptr) << "not a hotspot of the plan";
    EXPECT_EQ(row.view, plan->view);
    EXPECT_EQ(row.closedView, plan->closedView);
    for (std::string_view view : {row.view, row.closedView}) {
      if (!view.empty()) {
        EXPECT_TRUE(findView(view) != nullptr) << view;
      }
    }
    EXPECT_EQ(row.lock, plan->lock) << "chooses by another lock";
  }
  for (const PlannedHotspot& h : kPlannedHotspots) {
    EXPECT_TRUE(names.count(h.handler)) << h.handler << " is missing";
  }
}

TEST_F(Transitions, EveryViewAHotspotOpensHasAWayBack) {
  // A close-up with no parent and no way out would leave the player stuck in it.
  for (const Transition& row : transitions()) {
    for (std::string_view view : {row.view, row.closedView}) {
      // DENKIOPENPUSH needs no way back because the power switch leaves it by itself, moving on to
      // DROOM1 after its delay.
      if (view.empty() || view == "DENKIOPENPUSH") continue;
      EXPECT_TRUE(isWallView(view) || !parentOf(view).empty()) << row.handler << " " << view;
    }
  }
}

// Each row with its conditions held stores its view and shows it at once; the timed rows
// are tested on their own below.
TEST_F(Transitions, WithItsConditionHeldEveryRowStoresAndShowsItsView) {
  holdEveryCondition();
  for (const Transition& row : transitions()) {
    if (row.access == Access::Private || row.step == TransitionStep::Fade ||
        row.step == TransitionStep::ShowLater || row.step == TransitionStep::Pause) {
      continue;
    }
    setView("DROOM2");
    call(row.handler);
    const PlannedHotspot* plan = planned(row.handler);
    ASSERT_NE(plan, nullptr) << row.handler;
    // The locks are shut, so a chooser stores its closed view.
    const std::string_view expected = *plan->closedView ? plan->closedView : plan->view;
    EXPECT_EQ(move->wallNo(), expected) << row.handler;
    EXPECT_EQ(panel(), panelOf(expected)) << row.handler;
    move->NoBack_In = 0;
  }
}

TEST_F(Transitions, EveryLockChooserPicksTheOpenedViewOnlyForExactlyOne) {
  for (const Transition& row : transitions()) {
    if (row.lock == nullptr) continue;
    // Only 1 opens. The values 2 and -1 show that the test is for equality with 1, not for a
    // nonzero or positive flag.
    for (const int32_t flag : {0, 1, 2, -1}) {
      move->*row.lock = flag;
      setView("WALL_FRONT");
      call(row.handler);
      EXPECT_EQ(move->wallNo(), flag == 1 ? row.view : row.closedView)
          << row.handler << " with the lock at " << flag;
    }
    // Puts the lock back to closed in case another row reads the same field.
    move->*row.lock = 0;
  }
}

TEST_F(Transitions, AFailedConditionChangesNothing) {
  struct Case {
    const char* handler;
    std::function<void(RoomsFixture&)> breakIt;
  };
  const Case cases[] = {
      {"AE", [](RoomsFixture& f) { f.items->key2_In = 1; }},
      {"AKabetana", [](RoomsFixture& f) { f.items->key2_In = 1; }},
      {"ADonatupass", [](RoomsFixture& f) { f.items->key2_In = 1; }},
      {"AAmepass", [](RoomsFixture& f) { f.items->key2_In = 1; }},
      {"AAOtyapass", [](RoomsFixture& f) { f.items->key2_In = 1; }},
      {"AASyokiueopen", [](RoomsFixture& f) { f.items->key_In = 0; }},
      {"AAKabotyaopen", [](RoomsFixture& f) { f.move->lockOpen[4] = 2; }},
      {"AAAKama", [](RoomsFixture& f) { f.move->Kama2_In = 1; }},
      {"AAATetugousipass", [](RoomsFixture& f) { f.move->Kama2_In = 1; }},
      {"AAAOCakepass", [](RoomsFixture& f) { f.items->haveItem[13] = 1; }},
      {"AAACookypass", [](RoomsFixture& f) { f.items->haveItem[25] = 1; }},
      {"AAAASaraup", [](RoomsFixture& f) { f.items->haveItem[23] = 1; }},
      {"AAUetana",
       [](RoomsFixture& f) {
         f.items->item_Flame_Set = 9;
         f.items->haveItem[19] = 1;
       }},
      {"AAAALastkey", [](RoomsFixture& f) { f.items->kasi2_In = 0; }},
      {"AANiwa", [](RoomsFixture& f) { f.items->key2_In = 0; }},
  };
  for (const Case& c : cases) {
    holdEveryCondition();
    items->key2_In = 0;
    move->Kama2_In = 0;
    items->haveItem[23] = 0;
    items->item_Flame_Set = 0;
    c.breakIt(*this);
    setView("WALL_RIGHT");
    const size_t sounds = audio.played.size();
    call(c.handler);
    frames(1, kFrame);
    EXPECT_EQ(move->wallNo(), "WALL_RIGHT") << c.handler;
    EXPECT_EQ(panel(), panelOf("WALL_RIGHT")) << c.handler;
    EXPECT_EQ(move->NoBack_In, 0) << c.handler;
    EXPECT_EQ(audio.played.size(), sounds) << c.handler;
  }
}

TEST_F(Transitions, TheUpperShelfOpensUnlessTheChairIsHeldOut) {
  struct Case {
    int32_t slot, item19;
    bool opens;
  };
  for (const Case& c : {Case{9, 1, false}, Case{9, 0, true}, Case{3, 1, true}, Case{0, 1, true}}) {
    items->item_Flame_Set = c.slot;
    items->haveItem[19] = c.item19;
    setView("WALL_FRONT");
    call("AAUetana");
    EXPECT_EQ(move->wallNo(), c.opens ? "UETANA" : "WALL_FRONT")
        << "slot " << c.slot << ", item 19 at " << c.item19;
  }
}

TEST_F(Transitions, SoundsAndTheClockHandsFollowTheirRows) {
  move->lockOpen[1] = 1;
  call("AKabetanaup");
  EXPECT_EQ(played("open"), 1);
  move->lockOpen[1] = 3;
  call("AKabetanaup");
  EXPECT_EQ(played("open"), 1) << "the closed shelf opens silently";
  EXPECT_EQ(move->wallNo(), "KABETANAUP");

  call("AAABookopen");
  EXPECT_EQ(played("book_Oto"), 1);

  object("Tokei1_Go").getComponent<ImageElement>()->sprite = move->Tokei1_Sp[7];
  object("Tokei2_Go").getComponent<ImageElement>()->sprite = move->Tokei2_Sp[3];
  call("AATokeiup");  // the hands stay where they were left
  EXPECT_EQ(pictureOf("Tokei1_Go", move->Tokei1_Sp), 7);
  EXPECT_EQ(pictureOf("Tokei2_Go", move->Tokei2_Sp), 3);
}

TEST_F(Transitions, TheScrewReturnsToTheFrontWallAfterAFifthOfASecond) {
  items->nezi3_In = 1;
  setView("UETANA2UP");
  call("AAAUetananezi");
  // The view is stored at once and only the panel waits: it still stands at UETANA2UP after 0.19 s
  // and has moved by 0.21 s.
  EXPECT_EQ(move->wallNo(), "WALL_FRONT");
  frames(19, kFrame);
  EXPECT_EQ(panel(), panelOf("UETANA2UP"));
  frames(2, kFrame);
  EXPECT_EQ(panel(), panelOf("WALL_FRONT"));
}

TEST_F(Transitions, ThePowerSwitchLeadsIntoTheThirdRoomUnderTheWaitCover) {
  setView("DENKIOPEN");
  call("AAADenkipush");
  EXPECT_EQ(panel(), panelOf("DENKIOPENPUSH"));
  EXPECT_EQ(played("push1"), 1);
  EXPECT_EQ(move->NoBack_In, 1);
  frames(19, kFrame);
  EXPECT_EQ(move->wallNo(), "DENKIOPENPUSH");
  // The way down is a fade: the cellar comes at its darkest frame, the cover goes at its end.
  frames(2, kFrame);
  EXPECT_EQ(move->wallNo(), "DENKIOPENPUSH");
  frames(26, kFrame);
  EXPECT_EQ(move->wallNo(), "DROOM1");
  EXPECT_EQ(panel(), panelOf("DROOM1"));
  EXPECT_EQ(move->NoBack_In, 1);
  frames(27, kFrame);
  EXPECT_EQ(move->NoBack_In, 0);

  // Two taps ask for two ways down; the second fade finds the player in the cellar already and
  // takes them nowhere, so a turn made once the cover is down stands.
  setView("DENKIOPEN");
  call("AAADenkipush");
  frames(10, kFrame);
  call("AAADenkipush");
  frames(90, kFrame);
  EXPECT_EQ(move->wallNo(), "DROOM1");
  EXPECT_EQ(move->NoBack_In, 0);
  call("PushButtonRight");
  frames(30, kFrame);
  EXPECT_EQ(move->wallNo(), "DROOM2");

  // And the switch at the foot of the stairs takes the player back up the same way.
  setView("DROOM1");
  call("AAADenkituke");
  EXPECT_EQ(move->wallNo(), "DROOM1");
  EXPECT_EQ(move->NoBack_In, 1);
  frames(27, kFrame);
  EXPECT_EQ(move->wallNo(), "WALL_FRONT");
  frames(27, kFrame);
  EXPECT_EQ(move->NoBack_In, 0);
}

// The ghost at the cellar's window shows the last panel's code, which is wanted only after
// the garden door is open: the way down must not close with the study's close-ups.
TEST_F(Transitions, TheCellarStaysInReachOnceTheGardenDoorIsOpen) {
  items->key2_In = 1;
  setView("WALL_FRONT");
  call("AAADenki");
  EXPECT_EQ(move->wallNo(), "DENKI");
  call("AAADenkiopen");
  EXPECT_EQ(move->wallNo(), "DENKIOPEN");
  call("AAADenkipush");
  frames(60, kFrame);
  EXPECT_EQ(move->wallNo(), "DROOM1");
}

TEST_F(Transitions, TheLastKeyPauseShowsItsViewLaterAndEndsOnceTheKeyIsHandedOver) {
  items->kasi1_In = items->kasi2_In = items->kasi3_In = 1;
  setView("SARAUP");
  call("AAAALastkey");
  EXPECT_EQ(move->wallNo(), "LASTPASSOPEN");
  EXPECT_EQ(move->NoBack_In, 1);
  frames(19, kFrame);
  EXPECT_EQ(panel(), panelOf("SARAUP"));
  frames(2, kFrame);
  EXPECT_EQ(panel(), panelOf("LASTPASSOPEN"));
  EXPECT_EQ(move->NoBack_In, 1) << "the item controller lowers it as it hands the key over";

  // The key handed over: pressed again, the pause would raise a cover nothing lowers.
  items->haveItem[23] = 1;
  move->NoBack_In = 0;
  setView("SARAUP");
  call("AAAALastkey");
  frames(30, kFrame);
  EXPECT_EQ(move->NoBack_In, 0);
  EXPECT_EQ(move->wallNo(), "SARAUP");
}

TEST_F(Transitions, TheTestDrawMarksEachNumberOnceAndTouchesNoLock) {
  move->lockOpen[1] = 0;
  std::set<int> seen;
  for (int press = 1; press <= 7; ++press) {
    call("AATest_0");
    int marked = 0;
    for (int n = 1; n <= 6; ++n) marked += move->Sumi_in[static_cast<size_t>(n)];
    EXPECT_EQ(marked, std::min(press, 6)) << "after press " << press;
    EXPECT_EQ(move->lockOpen[1], 0) << "a drawn number must not open or jam lock 1";
  }
  EXPECT_EQ(move->Sumi_in[0], 0);
  frames(1, kFrame);
  EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), 0);
}

// The order of the marks comes from the engine's random source, so a seed replays it.
std::vector<int> drawOrder(uint64_t seed) {
  RoomsFixture f;
  // The seed goes in before show(), so the screen's own start-up draws from the same source and
  // cannot shift the order between runs.
  f.random = SeededRandom(seed);
  f.show();
  std::vector<int> order;
  for (int press = 0; press < 6; ++press) {
    // A copy of the marks before the press; the number whose mark goes from 0 to 1 is the one just
    // drawn.
    const auto before = f.move->Sumi_in;
    f.call("AATest_0");
    for (int n = 1; n <= 6; ++n) {
      if (before[static_cast<size_t>(n)] == 0 && f.move->Sumi_in[static_cast<size_t>(n)] == 1) {
        order.push_back(n);
      }
    }
  }
  return order;
}

TEST(TestDraw, TheSameSeedDrawsTheSameOrder) {
  const auto first = drawOrder(7);
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(drawOrder(7), first);
  // Two seeds may happen to give the same order, so six are tried and only one difference among
  // them is required.
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 6; ++seed) orders.insert(drawOrder(seed));
  EXPECT_GT(orders.size(), 1u) << "the draw should depend on the seed";
}

}  // namespace
}  // namespace tr::testing

namespace tr::testing {
namespace {

TEST(RoomsRegistry, TheDelayedStepsArePrivateAndTheFamiliesComplete) {
  Registry registry;
  registerEngineTypes(registry);
  registerGameTypes(registry);
  const TypeInfo& type = *registry.typeOf<MoveManager>();
  // These steps are run by name after a delay, so a missing one would break a sequence halfway.
  // Private access keeps them apart from the handlers a hotspot can be bound to.
  std::vector<std::string> steps = {"DROOM", "LAST", "TOPEN4_2", "TOKEI1_MODORU", "TOKEI2_MODORU"};
  for (int k = 1; k <= 5; ++k) steps.push_back("MOVE_" + std::to_string(k));
  // Both fade families have 26 steps, as many as the chains the sequence tests run through.
  for (int k = 1; k <= 26; ++k) {
    steps.push_back("FADE_" + std::to_string(k));
    steps.push_back("FADE2_" + std::to_string(k));
  }
  for (const auto& name : steps) {
    const HandlerInfo* h = type.handler(name);
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->access, Access::Private) << name;
  }
  // Looks one past the end of each family, so an extra step fails as a missing one does.
  EXPECT_EQ(type.handler("FADE_27"), nullptr);
  EXPECT_EQ(type.handler("MOVE_6"), nullptr);
  for (int n = 1; n <= 17; ++n) {
    const HandlerInfo* h = type.handler("AButton_Pass_Open" + std::to_string(n));
    ASSERT_NE(h, nullptr) << n;
    EXPECT_EQ(h->access, Access::Public) << n;
  }
}

}  // namespace
}  // namespace tr::testing

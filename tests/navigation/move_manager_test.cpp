/*
 * Plays room navigation on a headless screen: a test picks a view or presses a MoveManager button,
 * then reads back the view name, the panel position, object visibility and the store. Control
 * takes two paths. Buttons and Display act at once and move the panel, while the arrows, music,
 * ghost, flag-driven objects and saved flags follow only when frame() runs. Start-up reads the
 * store, so a test that resumes a game fills it before show(). Expected panel positions come
 * mostly from the view catalogue through panelPositionOf, with a few written out as fixed points.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/navigation/back_table.h"
#include "game/navigation/view_catalogue.h"
#include "game/navigation/wall_rings.h"
#include "game/title/saved_keys.h"
#include "game_screen_fixture.h"
#include "platform/scene_object.h"

namespace tr::testing {
namespace {

// The two places of the LeftRightBack object: the first for wall views, the second for every other
// view name, including names outside the catalogue.
constexpr Vec3 kArrowsOnWall{0, -170, 0};
constexpr Vec3 kArrowsElsewhere{-500, 80, 0};

// Joins the screen fixture to googletest. Each TEST_F gets a new object, so flags, store and scene
// never carry over between tests. show() is left to the test body, because some tests must fill
// the store first.
class MoveManagerTest : public ::testing::Test, public GameScreenFixture {
 protected:
  // Puts the player on `view` as a handler would (wallNo, then Display).
  void goTo(std::string_view view) {
    // The name must be set before Display, which places the panel for whatever name is current.
    // setView alone leaves the panel where it was.
    setView(view);
    move->Display();
  }
  bool shown(std::string_view name) const { return object(name).activeInHierarchy(); }
};

// The view name, panel and controller links are ready straight after show(). Arrows, music and
// flag-driven objects are checked after one frame, since the frame is what sets them.
TEST_F(MoveManagerTest, AFreshGameOpensOnTheFrontWallWithEverythingAtRest) {
  show();
  EXPECT_EQ(move->wallNo(), "WALL_FRONT");
  EXPECT_EQ(panel(), (Vec3{0, 0, 0}));
  EXPECT_EQ(move->items(), object("ItemManager").getComponent<ItemManager>());
  EXPECT_EQ(move->puzzles(), object("ButtonPassManager").getComponent<ButtonPassManager>());
  EXPECT_NE(move->items(), nullptr);
  EXPECT_NE(move->puzzles(), nullptr);
  EXPECT_FALSE(move->sikakeLink) << "there is no SikakeManager on this screen";

  frame();
  EXPECT_EQ(object("LeftRightBack").position(), kArrowsOnWall);
  EXPECT_TRUE(shown("BGM"));
  EXPECT_FALSE(shown("BGM2"));
  // With an empty store the flags behind these objects are all 0, and only a flag of exactly 1
  // shows them.
  for (const char* hidden : {"No_Back", "Kama1_Go", "Kama1Hiki_Go", "Kama1Hiki2_Go", "Kama2_Go",
                             "Kama2Hiki_Go", "T9open_Go"}) {
    EXPECT_FALSE(shown(hidden)) << hidden;
  }
  // The ghost's waiting place away from the doorway. Only x differs between its two places: 2000
  // here, 0 in the doorway.
  EXPECT_EQ(object("PObake_Go").position(), (Vec3{2000, 312, 0}));
}

// Writes through the registered name and reads through the C++ array, so a name bound to the wrong
// element is caught. For example, "t7open" must reach lockOpen[7] and "haveItem7" must reach
// haveItem[7].
TEST_F(MoveManagerTest, EachNumberedNameReachesItsOwnMemberOfTheFamily) {
  show();
  struct Family {
    // Held as the common base so that both controllers fit in one table; the registry lookup below
    // still has to find the type of the actual object.
    Component* owner;
    const char* prefix;
    const char* suffix;
    int count;
    std::function<int32_t(int)> member;
  };
  const Family families[] = {
      {move, "t", "open", kLockCount, [&](int n) { return move->lockOpen[n]; }},
      {items, "haveItem", "", kItemCount, [&](int n) { return items->haveItem[n]; }},
  };
  for (const Family& f : families) {
    const TypeInfo* type = registry.typeOf(*f.owner);
    ASSERT_NE(type, nullptr);
    for (int n = 1; n <= f.count; ++n) {
      const std::string name = f.prefix + std::to_string(n) + f.suffix;
      SCOPED_TRACE(name);
      const FieldInfo* field = type->field(name);
      ASSERT_NE(field, nullptr);
      int32_t* value = field->get<int32_t>(*f.owner);
      // An ASSERT rather than an EXPECT, because the pointer is written through next.
      ASSERT_NE(value, nullptr);
      *value = 100 + n;
      EXPECT_EQ(f.member(n), 100 + n);
      // Values are written in rising order and stay in place. At n = 3, element 3 reads 103 and
      // element 2 must still read 102; at n = 1 the neighbour is element 0, which nothing has
      // written.
      EXPECT_EQ(f.member(n - 1), n == 1 ? 0 : 100 + n - 1) << "and no other";
    }
    EXPECT_EQ(f.member(0), 0) << "[0] stands for none";
  }
}

// The 28 flags are 25 locks, kakure_In, Kama1_In and Kama2_In. The date key is stored beforehand,
// which gives 29 entries after the frame and shows that a key outside the group keeps its value.
TEST_F(MoveManagerTest, TheFirstFrameWritesAllTwentyEightRoomFlags) {
  store.setInt(kDate2Key, 1);
  show();
  EXPECT_EQ(store.values().size(), 1u) << "start-up only reads";
  frame();
  EXPECT_EQ(store.values().size(), 29u);
  for (const auto& saved : moveManagerKeys()) {
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.getInt(saved.key, -1), 0) << saved.key;
  }
  EXPECT_EQ(store.getInt(kDate2Key, 0), 1);
}

// Restoring accepts exactly 1, so the stored 3, 2 and -1 leave their fields at 0. The next frame
// writes the fields back, which turns those stored values into 0 as well. The view is not
// restored: play starts on the front wall whatever was saved.
TEST_F(MoveManagerTest, AResumedGameRestoresOnlyFlagsStoredAsOneAndStillOpensOnTheFrontWall) {
  store.setInt("KEY_KAMA1", 1);
  store.setInt("KEY_T9OPEN", 1);
  store.setInt("KEY_T25OPEN", 1);
  store.setInt("KEY_KAKURE", 1);
  store.setInt("KEY_T1OPEN", 3);
  store.setInt("KEY_KAMA2", 2);
  store.setInt("KEY_T2OPEN", -1);
  show();
  EXPECT_EQ(move->wallNo(), "WALL_FRONT");
  EXPECT_EQ(panel(), (Vec3{0, 0, 0}));
  EXPECT_EQ(move->Kama1_In, 1);
  EXPECT_EQ(move->lockOpen[9], 1);
  EXPECT_EQ(move->lockOpen[25], 1);
  EXPECT_EQ(move->kakure_In, 1);
  EXPECT_EQ(move->lockOpen[1], 0);
  EXPECT_EQ(move->Kama2_In, 0);
  EXPECT_EQ(move->lockOpen[2], 0);

  frame();
  // The first three objects follow Kama1_In and the last follows lockOpen[9], both restored as 1
  // above.
  for (const char* name : {"Kama1_Go", "Kama1Hiki_Go", "Kama1Hiki2_Go", "T9open_Go"}) {
    EXPECT_TRUE(shown(name)) << name;
  }
  EXPECT_FALSE(shown("Kama2_Go"));
  // What was stored other than 1 is gone after one frame.
  EXPECT_EQ(store.getInt("KEY_T1OPEN", -9), 0);
  EXPECT_EQ(store.getInt("KEY_KAMA2", -9), 0);
  EXPECT_EQ(store.getInt("KEY_T2OPEN", -9), 0);
  EXPECT_EQ(store.getInt("KEY_T9OPEN", -9), 1);
}

TEST_F(MoveManagerTest, DisplayMovesThePanelToEveryViewOfTheCatalogue) {
  show();
  for (const ViewEntry& view : viewCatalogue()) {
    // Puts the panel on a throwaway spot, so that each view proves Display wrote a position, even
    // if two views in a row share one.
    setPosition(move->move, Vec3{1, 2, 3});
    goTo(view.name);
    EXPECT_EQ(panel(), panelPositionOf(view)) << view.name;
  }
}

// Names are matched whole and by exact case: "wall_front", "Kabetana" and "DESK2" are all unknown.
// The view name still changes while the panel stays, so after such a call the two no longer agree.
TEST_F(MoveManagerTest, DisplayLeavesThePanelAloneForANameOutsideTheCatalogue) {
  show();
  goTo("KABETANA");
  const Vec3 before = panel();
  for (const char* outside : {"wall_front", "", "Kabetana", "DESK2"}) {
    goTo(outside);
    EXPECT_EQ(panel(), before) << '"' << outside << '"';
    EXPECT_EQ(move->wallNo(), outside) << "the name is kept";
  }
}

TEST_F(MoveManagerTest, DisplayTouchesNothingButThePanel) {
  show();
  frame();
  // A view that is not a wall, chosen while the arrows sit in their wall place. Display leaves
  // them there, and the next frame moves them.
  goTo("DENKIOPENPUSH");
  EXPECT_EQ(object("LeftRightBack").position(), kArrowsOnWall) << "the frame moves the arrows";
  EXPECT_TRUE(audio.played.empty());
  frame();
  EXPECT_EQ(object("LeftRightBack").position(), kArrowsElsewhere);
}

// The call is found by the string "Display", so that name must keep working if the method is
// renamed.
TEST_F(MoveManagerTest, DisplayRunsAsADelayedCallByItsName) {
  show();
  setView("CANDLEPASSOPEN");
  engine.invoke(*move, "Display", 0.17f);
  // One frame is 1/60 s, about 0.017 s, so the call is still pending here. After ten more frames
  // about 0.183 s have passed, which is beyond the 0.17 s delay.
  frame();
  EXPECT_EQ(panel(), (Vec3{0, 0, 0}));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(panel(), (Vec3{-7000, 2516, 0}));
  EXPECT_TRUE(log.messages.empty());
}

// There are three separate rings of four views: WALL, NWALL and DROOM. Turning left is the exact
// reverse of turning right, and no turn leads from one ring into another. A view on no ring keeps
// its name.
TEST_F(MoveManagerTest, TurningFollowsTheRingsAndLeavesOtherViewsWhereTheyAre) {
  show();
  struct Case {
    const char* from;
    bool right;
    const char* to;
  } cases[] = {
      {"WALL_FRONT", true, "WALL_RIGHT"},
      {"WALL_RIGHT", true, "WALL_BACK"},
      {"WALL_BACK", true, "WALL_LEFT"},
      {"WALL_LEFT", true, "WALL_FRONT"},
      {"WALL_FRONT", false, "WALL_LEFT"},
      {"WALL_LEFT", false, "WALL_BACK"},
      {"WALL_BACK", false, "WALL_RIGHT"},
      {"WALL_RIGHT", false, "WALL_FRONT"},
      {"NWALL_FRONT", true, "NWALL_RIGHT"},
      {"NWALL_RIGHT", true, "NWALL_BACK"},
      {"NWALL_BACK", true, "NWALL_LEFT"},
      {"NWALL_LEFT", true, "NWALL_FRONT"},
      {"NWALL_FRONT", false, "NWALL_LEFT"},
      {"NWALL_LEFT", false, "NWALL_BACK"},
      {"NWALL_BACK", false, "NWALL_RIGHT"},
      {"NWALL_RIGHT", false, "NWALL_FRONT"},
      {"DROOM1", true, "DROOM2"},
      {"DROOM2", true, "DROOM3"},
      {"DROOM3", true, "DROOM4"},
      {"DROOM4", true, "DROOM1"},
      {"DROOM1", false, "DROOM4"},
      {"DROOM4", false, "DROOM3"},
      {"DROOM3", false, "DROOM2"},
      {"DROOM2", false, "DROOM1"},
      {"DESK", true, "DESK"},
      {"DESK", false, "DESK"},
      {"DENKIOPENPUSH", true, "DENKIOPENPUSH"},
      {"24_16", false, "24_16"},
  };
  for (const auto& c : cases) {
    setView(c.from);
    setPosition(move->move, Vec3{1, 2, 3});
    c.right ? move->PushButtonRight() : move->PushButtonLeft();
    EXPECT_EQ(move->wallNo(), c.to) << c.from << (c.right ? " right" : " left");
    // Display runs in any case, also when there was nowhere to turn.
    EXPECT_EQ(panel(), panelPositionOf(c.to)) << c.from;
  }
}

// From NWALL_BACK the turns pass NWALL_LEFT, NWALL_FRONT and NWALL_RIGHT before returning. The
// final position is written out, so it does not depend on the catalogue.
TEST_F(MoveManagerTest, FourTurnsRightComeBackToTheSameWall) {
  show();
  goTo("NWALL_BACK");
  for (int i = 0; i < 4; ++i) move->PushButtonRight();
  EXPECT_EQ(move->wallNo(), "NWALL_BACK");
  EXPECT_EQ(panel(), (Vec3{0, 3716, 0}));
}

// Nothing here sets Back2_In, so each step is checked without the mark that sends shared close-ups
// the other way.
TEST_F(MoveManagerTest, BackLeadsEveryCloseUpToItsParentAndAlwaysDropsThePuzzleResult) {
  show();
  for (const BackStep& step : backTable()) {
    goTo(step.view);
    // Set to a nonzero value before each press, otherwise a press that failed to clear it would go
    // unnoticed.
    puzzles->buttonNo = 4;
    move->PushButtonBack();
    EXPECT_EQ(move->wallNo(), step.parent) << step.view;
    EXPECT_EQ(panel(), panelPositionOf(step.parent)) << step.view;
    EXPECT_EQ(puzzles->buttonNo, 0) << step.view;
    EXPECT_EQ(move->Back2_In, 0);
  }
  // Views without a parent stay, but the result is dropped all the same.
  for (const char* view :
       {"WALL_FRONT", "NWALL_LEFT", "DROOM3", "DENKIOPENPUSH", "1_16", "24_16", "not a view"}) {
    goTo(view);
    puzzles->buttonNo = 5;
    puzzles->buttonNo2 = 3;
    move->PushButtonBack();
    EXPECT_EQ(move->wallNo(), view);
    EXPECT_EQ(puzzles->buttonNo, 0) << view;
    EXPECT_EQ(puzzles->buttonNo2, 3) << "only the puzzle result is cleared";
  }
}

// Three close-ups have two ways out. Back2_In 0 takes the first; 1 takes the second and is used
// up, returning to 0. Any other value, such as 2 or -1, matches neither, so the view and the mark
// both stay. Views below them ignore the mark: CAKEDESK with 1 goes to DESK and keeps the 1 for
// the press that leaves DESK.
TEST_F(MoveManagerTest, SharedCloseUpsTakeTheirOtherWayOnceMarked) {
  show();
  struct Case {
    const char* view;
    int32_t back2;
    const char* to;
    int32_t back2After;
  } cases[] = {
      {"DESK", 0, "WALL_LEFT", 0},
      {"DESK", 1, "WALL_BACK", 0},
      {"DESK", 2, "DESK", 2},
      {"DEKABOTYA1", 0, "NWALL_BACK", 0},
      {"DEKABOTYA1", 1, "NWALL_RIGHT", 0},
      {"DEKABOTYA1", 2, "DEKABOTYA1", 2},
      {"SOTODESK", 0, "NWALL_RIGHT", 0},
      {"SOTODESK", 1, "NWALL_FRONT", 0},
      {"SOTODESK", 2, "SOTODESK", 2},
      {"SOTODESK", -1, "SOTODESK", -1},
      // Below a shared close-up the mark waits for the way out of it.
      {"CAKEDESK", 1, "DESK", 1},
      {"KABETANA", 1, "WALL_LEFT", 1},
  };
  for (const auto& c : cases) {
    goTo(c.view);
    // Set for every case, because some cases leave 2, -1 or 1 behind.
    move->Back2_In = c.back2;
    puzzles->buttonNo = 1;
    move->PushButtonBack();
    EXPECT_EQ(move->wallNo(), c.to) << c.view << " with Back2_In " << c.back2;
    EXPECT_EQ(move->Back2_In, c.back2After) << c.view << " with Back2_In " << c.back2;
    EXPECT_EQ(puzzles->buttonNo, 0);
  }
}

// Where a list ends with the same view twice, the last press checks that a view without a parent
// stays put. In the marked walk the 1 from AAABack2 survives the presses on CAKEDESK2 and
// CAKEDESK, then is spent at DESK, which leads to WALL_BACK instead of WALL_LEFT.
TEST_F(MoveManagerTest, BackWalksOutOfNestedCloseUps) {
  show();
  struct Walk {
    std::vector<const char*> views;  // the start, then each view after one back press
    bool marked;                     // AAABack2 pressed on the way in
  } walks[] = {
      {{"CAKEDESK1", "CAKEDESK", "DESK", "WALL_LEFT", "WALL_LEFT"}, false},
      {{"CAKEDESK2", "CAKEDESK", "DESK", "WALL_BACK", "WALL_BACK"}, true},
      {{"MADOOBAKEUP", "DROOM3", "DROOM3"}, false},
      {{"SARAUP", "LASTPASSOPEN", "NWALL_FRONT"}, false},
      {{"MUKOU", "TETUGOUSI", "NWALL_LEFT"}, false},
      {{"BINPASSUP", "BINPASS", "CARDPASSOPEN", "NWALL_RIGHT"}, false},
  };
  for (const auto& walk : walks) {
    goTo(walk.views[0]);
    move->Back2_In = 0;
    if (walk.marked) move->AAABack2();
    for (size_t i = 1; i < walk.views.size(); ++i) {
      move->PushButtonBack();
      EXPECT_EQ(move->wallNo(), walk.views[i]) << "from " << walk.views[0] << ", press " << i;
    }
    EXPECT_EQ(move->Back2_In, 0);
  }
}

// The mark is set to 1, neither toggled nor counted, so a second press leaves it at 1. The odd
// panel position would be overwritten if Display ran.
TEST_F(MoveManagerTest, MarkingTheOtherWayDoesNothingElse) {
  show();
  goTo("KABETANA");
  setPosition(move->move, Vec3{5, 6, 7});
  move->AAABack2();
  EXPECT_EQ(move->Back2_In, 1);
  EXPECT_EQ(move->wallNo(), "KABETANA");
  EXPECT_EQ(panel(), (Vec3{5, 6, 7})) << "no Display";
  move->AAABack2();
  EXPECT_EQ(move->Back2_In, 1);
}

TEST_F(MoveManagerTest, TheFrameShowsEachObjectOnlyWhileItsFlagIsExactlyOne) {
  show();
  struct Flag {
    // IntField can also name one element of an array, as lockFlag(9) does for lockOpen; a plain
    // pointer to member cannot.
    IntField<MoveManager> field;
    std::vector<const char*> objects;
  } flags[] = {
      {&MoveManager::NoBack_In, {"No_Back"}},
      {&MoveManager::NoBack2_In, {"No_Back"}},
      {&MoveManager::Kama1_In, {"Kama1_Go", "Kama1Hiki_Go", "Kama1Hiki2_Go"}},
      {&MoveManager::Kama2_In, {"Kama2_Go", "Kama2Hiki_Go"}},
      {lockFlag(9), {"T9open_Go"}},
  };
  for (const auto& flag : flags) {
    // The values 2 and -1 show that nonzero is not enough. The list ends on 0 so that the next
    // flag starts clean: NoBack_In and NoBack2_In share one object, and a leftover 1 in the first
    // would keep No_Back visible while the second is 0.
    for (int32_t value : {1, 0, 2, -1, 1, 0}) {
      move->*flag.field = value;
      frame();
      for (const char* name : flag.objects) {
        EXPECT_EQ(shown(name), value == 1) << name << " at " << value;
      }
    }
  }
}

// Unlike the flags that need exactly 1, BGM_In is compared with 0, so 2 and -1 also choose BGM2.
// Exactly one of the two objects is active after each frame.
TEST_F(MoveManagerTest, TheMusicFollowsTheChoiceAgainstZero) {
  show();
  for (int32_t value : {0, 1, 2, -1, 0}) {
    move->BGM_In = value;
    frame();
    EXPECT_EQ(shown("BGM"), value == 0) << value;
    EXPECT_EQ(shown("BGM2"), value != 0) << value;
  }
}

TEST_F(MoveManagerTest, TheArrowsSitOnScreenOnlyOnWalls) {
  show();
  for (const ViewEntry& view : viewCatalogue()) {
    // Display is not called, which shows that the arrows depend on the view name and not on where
    // the panel is.
    setView(view.name);
    frame();
    EXPECT_EQ(object("LeftRightBack").position(),
              isWallView(view.name) ? kArrowsOnWall : kArrowsElsewhere)
        << view.name;
  }
  setView("wall_front");
  frame();
  EXPECT_EQ(object("LeftRightBack").position(), kArrowsElsewhere);
}

// The ghost needs both conditions at once: the view is LASTPASSOPEN and haveItem[23] is 0. A value
// of 2 sends it away just as 1 does, and neither LASTPASS nor the close-up SARAUP brings it in.
TEST_F(MoveManagerTest, TheGhostWaitsInTheLastDoorwayUntilTheLastKeyIsFound) {
  show();
  struct Case {
    const char* view;
    int32_t lastKey;
    Vec3 ghost;
  } cases[] = {
      {"LASTPASSOPEN", 0, {0, 312, 0}},    {"LASTPASSOPEN", 1, {2000, 312, 0}},
      {"LASTPASSOPEN", 2, {2000, 312, 0}}, {"LASTPASS", 0, {2000, 312, 0}},
      {"SARAUP", 0, {2000, 312, 0}},       {"WALL_FRONT", 0, {2000, 312, 0}},
  };
  for (const auto& c : cases) {
    setView(c.view);
    items->haveItem[23] = c.lastKey;
    frame();
    EXPECT_EQ(object("PObake_Go").position(), c.ghost) << c.view << " " << c.lastKey;
  }
}

// Each frame sets these objects again from the flags and the view name, so a direct change lasts
// only until the next frame. Code that wants a lasting change has to change the flag or the view.
TEST_F(MoveManagerTest, ObjectsChangedDirectlyAreRecomputedAtTheNextFrame) {
  show();
  frame();
  object("No_Back").setActive(true);
  object("BGM").setActive(false);
  object("PObake_Go").setPosition({0, 312, 0});
  object("LeftRightBack").setPosition({9, 9, 9});
  frame();
  EXPECT_FALSE(shown("No_Back"));
  EXPECT_TRUE(shown("BGM"));
  EXPECT_EQ(object("PObake_Go").position(), (Vec3{2000, 312, 0}));
  EXPECT_EQ(object("LeftRightBack").position(), kArrowsOnWall);
}

TEST_F(MoveManagerTest, EveryFrameLeavesTheStoreHoldingTheCurrentFlags) {
  show();
  frame();
  move->lockOpen[16] = 1;
  move->Kama2_In = 1;
  // The fields are the source and the store is their copy: lockOpen[2] is 0, so the 5 is
  // overwritten.
  store.setInt("KEY_T2OPEN", 5);  // written behind the game's back
  frame();
  EXPECT_EQ(store.getInt("KEY_T16OPEN", -1), 1);
  EXPECT_EQ(store.getInt("KEY_KAMA2", -1), 1);
  EXPECT_EQ(store.getInt("KEY_T2OPEN", -1), 0);
  // A value the test draw may leave is stored as it is.
  move->lockOpen[1] = 6;
  // Writing copies the raw number, while restoring accepts only 1, so this 6 would leave the flag
  // at 0 in a resumed game.
  frame();
  EXPECT_EQ(store.getInt("KEY_T1OPEN", -1), 6);
}

TEST_F(MoveManagerTest, IdleFramesCommitNothing) {
  show();
  frame();
  // Counted after the first frame, because that frame adds the flags to an empty store. Later
  // frames with unchanged values must commit nothing, and one changed flag must cost exactly one
  // commit.
  const auto commits = store.stats().commits;
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(store.stats().commits, commits);
  move->lockOpen[5] = 1;
  frame();
  EXPECT_EQ(store.stats().commits, commits + 1);
}

// All() clears the fields in memory and leaves the store alone, so the saved values stay 1 until
// the next frame copies the zeros.
TEST_F(MoveManagerTest, AllClearsTheSavedRoomFlagsAndNothingElse) {
  show();
  for (const auto& saved : moveManagerKeys()) move->*saved.field = 1;
  frame();
  // These fields have no saved key. They are set to 1 so that clearing one by mistake would show.
  move->BGM_In = 1;
  move->NoBack_In = 1;
  move->NoBack2_In = 1;
  move->Back2_In = 1;
  move->door = 1;
  move->Sumi_in[3] = 1;
  goTo("DESK");
  move->All();
  for (const auto& saved : moveManagerKeys()) {
    EXPECT_EQ(move->*saved.field, 0) << saved.key;
    EXPECT_EQ(store.getInt(saved.key, -1), 1) << "the store follows at the next frame";
  }
  EXPECT_EQ(move->BGM_In, 1);
  EXPECT_EQ(move->NoBack_In, 1);
  EXPECT_EQ(move->NoBack2_In, 1);
  EXPECT_EQ(move->Back2_In, 1);
  EXPECT_EQ(move->door, 1);
  EXPECT_EQ(move->Sumi_in[3], 1);
  EXPECT_EQ(move->wallNo(), "DESK");
  frame();
  for (const auto& saved : moveManagerKeys()) EXPECT_EQ(store.getInt(saved.key, -1), 0);
}

// Builds the controller with no engine, registry or layout, so these are the constructor's own
// values. The view name is still empty at this point; WALL_FRONT appears only once the screen has
// started.
TEST(MoveManagerConstruction, StartsWithTheArraysTheLayoutReplaces) {
  MoveManager m;
  EXPECT_EQ(m.Sumi_in, std::vector<int32_t>(7, 0));
  EXPECT_EQ(m.DoorMove_Sp.size(), 6u);
  EXPECT_EQ(m.Fade_Sp.size(), 14u);
  EXPECT_EQ(m.Fade2_Sp.size(), 14u);
  EXPECT_EQ(m.Book1_Sp.size(), 10u);
  EXPECT_EQ(m.Rasinban_Sp.size(), 12u);
  EXPECT_EQ(m.Tokei1_Sp.size(), 12u);
  EXPECT_EQ(m.Tokei2_Sp.size(), 12u);
  EXPECT_TRUE(m.wallNo().empty());
  for (const auto& saved : moveManagerKeys()) EXPECT_EQ(saved.field.of(m), 0);
}

}  // namespace
}  // namespace tr::testing

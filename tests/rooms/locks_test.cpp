/*
 * Exercises the puzzle locks, the clock and the two doors by calling handlers by name on a built
 * game screen and stepping its time in frames. Each test writes item flags, puzzle counters and
 * lock flags directly, makes the call, then reads back flags, sounds, the stored view (wallNo) and
 * the panel's position. For the puzzle locks the view is stored at the call and the panel follows
 * later, so the two are checked separately. Delays are pinned by one check just before and one
 * just after the expected moment. Tests that loop over cases reuse one screen, so each case has to
 * set again whatever an earlier one changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/elements.h"
#include "rooms_fixture.h"

namespace tr::testing {
namespace {

// One frame is a hundredth of a second, so frame counts here read as hundredths: frames(17,
// kFrame) is 0.17 s.
constexpr float kFrame = 0.01f;

class Locks : public ::testing::Test, public RoomsFixture {
 protected:
  void SetUp() override { show(); }
  // The further conditions of every lock, met.
  void meetEveryCondition() {
    // The case table further down clears these one at a time: key_In stops lock 5, nezi_In 7,
    // nezi2_In 8, cake_In 16, haveItem[13] 14, lockOpen[11] 12 and Kama2_In 17. The clock's
    // rasinban_In is left out, and the clock tests set it themselves.
    items->key_In = items->nezi_In = items->nezi2_In = items->cake_In = 1;
    items->haveItem[13] = 1;
    move->lockOpen[11] = 1;
    move->Kama2_In = 1;
  }
  // Gives each hand the very picture object held in the controller's array, because the clock
  // check goes by object and a copy would not count.
  void setHands(int hour, int minute) {
    object("Tokei1_Go").getComponent<ImageElement>()->sprite =
        move->Tokei1_Sp[static_cast<size_t>(hour)];
    object("Tokei2_Go").getComponent<ImageElement>()->sprite =
        move->Tokei2_Sp[static_cast<size_t>(minute)];
  }
};

// The puzzle locks as the room plan lists them: the result that opens each, the view its
// opening shows and after how long. The clock (lock 4) opens by its hands, on its own below.
struct PlannedLock {
  int number;
  // Used as move->*flag, which lets one loop read and write the flag of whichever lock the row
  // names.
  IntField<MoveManager> flag;
  int32_t result;
  const char* openedView;
  // Also the number of kFrame frames until the panel moves.
  int delayHundredths;
};
constexpr PlannedLock kPlannedLocks[] = {
    {1, lockFlag(1), 1, "KABETANAOPEN", 18},      {2, lockFlag(2), 1, "DONATUPASSOPEN", 18},
    {3, lockFlag(3), 1, "AMEPASSOPEN", 18},       {5, lockFlag(5), 5, "BOUSIPASSOPEN", 18},
    {6, lockFlag(6), 1, "KATENPASSOPEN", 18},     {7, lockFlag(7), 6, "KOUMORIPASSOPEN", 18},
    {8, lockFlag(8), 1, "OBAKEPASSOPEN", 18},     {9, lockFlag(9), 4, "OTYAPASSOPEN", 18},
    {10, lockFlag(10), 6, "CAKEPASSOPEN", 18},    {11, lockFlag(11), 1, "CARDPASSOPEN", 18},
    {12, lockFlag(12), 6, "KABOTYAPASSOPEN", 18}, {13, lockFlag(13), 6, "COOKYPASSOPEN", 18},
    {14, lockFlag(14), 5, "HAKAPASSOPEN", 18},    {15, lockFlag(15), 1, "BINPASSOPEN", 18},
    {16, lockFlag(16), 4, "CANDLEPASSOPEN", 17},  {17, lockFlag(17), 6, "LASTPASSOPEN", 17},
};

TEST_F(Locks, EachLockOpensOnItsCodeAndShowsItsViewAfterItsDelay) {
  meetEveryCondition();
  for (const PlannedLock& lock : kPlannedLocks) {
    const std::string handler = "AButton_Pass_Open" + std::to_string(lock.number);
    SCOPED_TRACE(handler);
    // Lock 11's own flag is lock 12's further condition, met for the others.
    if (lock.flag == lockFlag(11)) move->lockOpen[11] = 0;
    setView("WALL_FRONT");
    // A code one off opens nothing.
    puzzles->buttonNo = lock.result + 1;
    call(handler);
    EXPECT_EQ(move->*lock.flag, 0);
    puzzles->buttonNo = lock.result;
    // Plays add up over the whole loop, so only the difference around the call tells whether this
    // lock made its sound.
    const int unlocks = played("unlock");
    call(handler);
    EXPECT_EQ(move->*lock.flag, 1);
    EXPECT_EQ(move->wallNo(), lock.openedView);
    EXPECT_EQ(puzzles->buttonNo, 0);
    EXPECT_EQ(played("unlock"), unlocks + 1);
    // For a delay of 18 this stops at 0.17 s with the old panel still up; the two frames after it
    // reach 0.19 s, when the new one must show. The check stays a frame clear of the exact moment
    // on both sides.
    frames(lock.delayHundredths - 1, kFrame);
    EXPECT_EQ(panel(), panelOf("WALL_FRONT"));
    frames(2, kFrame);
    EXPECT_EQ(panel(), panelOf(lock.openedView));
    if (lock.flag == lockFlag(11)) move->lockOpen[11] = 1;
  }
}

// Each case starts from a state in which the lock would open, then spoils one thing: the code, the
// lock's own flag or its further condition. A refused tap must leave the counter, the sounds, the
// view and the flags as they were.
TEST_F(Locks, AWrongCodeAnOpenLockOrAMissingConditionDoNothing) {
  struct Case {
    const char* handler;
    int32_t code;
    void (*breakIt)(RoomsFixture&);
  };
  const Case cases[] = {
      {"AButton_Pass_Open1", 2, [](RoomsFixture&) {}},
      {"AButton_Pass_Open5", 1, [](RoomsFixture&) {}},
      {"AButton_Pass_Open1", 1, [](RoomsFixture& f) { f.move->lockOpen[1] = 1; }},
      // A number the old test draw could leave behind still counts as shut for good.
      {"AButton_Pass_Open1", 1, [](RoomsFixture& f) { f.move->lockOpen[1] = 4; }},
      {"AButton_Pass_Open13", 6, [](RoomsFixture& f) { f.move->lockOpen[13] = 1; }},
      {"AButton_Pass_Open5", 5, [](RoomsFixture& f) { f.items->key_In = 0; }},
      {"AButton_Pass_Open7", 6, [](RoomsFixture& f) { f.items->nezi_In = 0; }},
      {"AButton_Pass_Open8", 1, [](RoomsFixture& f) { f.items->nezi2_In = 0; }},
      {"AButton_Pass_Open12", 6, [](RoomsFixture& f) { f.move->lockOpen[11] = 0; }},
      {"AButton_Pass_Open14", 5, [](RoomsFixture& f) { f.items->haveItem[13] = 0; }},
      {"AButton_Pass_Open16", 4, [](RoomsFixture& f) { f.items->cake_In = 0; }},
      {"AButton_Pass_Open17", 6, [](RoomsFixture& f) { f.move->Kama2_In = 0; }},
      {"AButton_Pass_Open9", 3, [](RoomsFixture& f) { f.puzzles->buttonNo2 = 3; }},
  };
  for (const Case& c : cases) {
    meetEveryCondition();
    // Undoes flags set by earlier cases, such as the 4 in lock 1. Lock 11 keeps its 1, since lock
    // 12 needs it open.
    for (const PlannedLock& lock : kPlannedLocks) {
      if (lock.flag != lockFlag(11)) move->*lock.flag = 0;
    }
    c.breakIt(*this);
    // Taken after breakIt, so a case that starts with lock 1 at 4 expects 4 afterwards, not 0.
    const int32_t t1 = move->lockOpen[1], t13 = move->lockOpen[13];
    setView("WALL_FRONT");
    puzzles->buttonNo = c.code;
    const size_t sounds = audio.played.size();
    call(c.handler);
    // 0.20 s outlasts the planned delays of 0.17 and 0.18 s, so a late step would have run before
    // the checks.
    frames(20, kFrame);
    EXPECT_EQ(puzzles->buttonNo, c.code) << c.handler << ": the result stays until a back step";
    EXPECT_EQ(audio.played.size(), sounds) << c.handler;
    EXPECT_EQ(move->wallNo(), "WALL_FRONT") << c.handler;
    EXPECT_EQ(move->lockOpen[1], t1) << c.handler;
    EXPECT_EQ(move->lockOpen[13], t13) << c.handler;
  }
}

// No frame runs between the call and the checks, so the candles have to be cleared inside the
// handler itself and not by a delayed step.
TEST_F(Locks, OpeningTheCandleLockPutsTheCandlesOutAtOnce) {
  items->cake_In = 1;
  for (auto& candle : puzzles->Candle_In) candle = 1;
  puzzles->buttonNo = 4;
  call("AButton_Pass_Open16");
  EXPECT_EQ(move->lockOpen[16], 1);
  for (const int32_t candle : puzzles->Candle_In) EXPECT_EQ(candle, 0);
  EXPECT_EQ(puzzles->buttonNo, 0);
}

TEST_F(Locks, TheLampLockOpensOnItsSecondCounterAndLeavesIt) {
  // 2 is not lock 9's code, so only buttonNo2 at 4 can open it here. The table test covers the
  // other way, with buttonNo at 4. Opening resets buttonNo alone.
  puzzles->buttonNo = 2;
  puzzles->buttonNo2 = 4;
  call("AButton_Pass_Open9");
  EXPECT_EQ(move->lockOpen[9], 1);
  EXPECT_EQ(puzzles->buttonNo2, 4);
  EXPECT_EQ(puzzles->buttonNo, 0);
}

// The times add up from the tap: the fade starts at 0.18 s, its 26 steps of 0.02 s put the middle
// frame at 0.44 s and the end at 0.70 s, and the lock opens between 0.72 and 0.76 s. NoBack2_In is
// up from the tap until the lock opens, while NoBack_In is up only during the fade.
TEST_F(Locks, TheClockOpensAsItsFadeLandsOnThePumpkinAndSaysWhy) {
  items->rasinban_In = 1;
  setView("TOKEIUP");
  setHands(9, 6);
  call("AButton_Pass_Open4");
  EXPECT_EQ(move->NoBack2_In, 1);
  EXPECT_EQ(move->lockOpen[4], 0);
  frames(17, kFrame);  // 0.17 s
  EXPECT_EQ(move->NoBack_In, 0) << "the fade starts at 0.18 s";
  frames(2, kFrame);  // 0.19 s
  EXPECT_EQ(move->NoBack_In, 1);
  frames(23, kFrame);  // 0.42 s
  EXPECT_EQ(move->wallNo(), "TOKEIUP");
  frames(4, kFrame);  // 0.46 s
  EXPECT_EQ(move->wallNo(), "KABOTYA");
  EXPECT_EQ(panel(), panelOf("KABOTYA"));
  EXPECT_EQ(move->lockOpen[4], 0);
  frames(26, kFrame);  // 0.72 s
  EXPECT_EQ(move->NoBack_In, 0);
  EXPECT_EQ(move->NoBack2_In, 1);
  EXPECT_EQ(played("unlock"), 0);
  // No dead moment on the pumpkin: its lid comes off, with its sound and the clock's line,
  // as soon as the fade is over, before a player's first tap.
  frames(4, kFrame);  // 0.76 s
  EXPECT_EQ(move->lockOpen[4], 1);
  EXPECT_EQ(move->NoBack2_In, 0);
  EXPECT_EQ(played("unlock"), 1);
  EXPECT_EQ(played("Kabotya_Oto"), 1);
}

TEST_F(Locks, TheClockNeedsBothHandsRightTheCompassPlacedAndTheLockShut) {
  struct Case {
    int hour, minute;
    int32_t compass, open;
  };
  for (const Case& c :
       {Case{9, 5, 1, 0}, Case{8, 6, 1, 0}, Case{9, 6, 0, 0}, Case{9, 6, 1, 1}, Case{6, 9, 1, 0}}) {
    items->rasinban_In = c.compass;
    move->lockOpen[4] = c.open;
    setHands(c.hour, c.minute);
    call("AButton_Pass_Open4");
    // 2.5 s is far longer than the 0.76 s within which a proper opening finishes, so a chain
    // started by mistake would show.
    frames(250, kFrame);
    EXPECT_EQ(move->NoBack2_In, 0);
    EXPECT_EQ(played("unlock"), 0) << c.hour << ":" << c.minute;
    EXPECT_EQ(move->lockOpen[4], c.open);
  }
}

TEST_F(Locks, TheHandsCompareByPictureNotByLook) {
  items->rasinban_In = 1;
  setHands(9, 6);
  auto* hour = object("Tokei1_Go").getComponent<ImageElement>();
  // The copy has the same content but is a new object, so a comparison by content would wrongly
  // open the clock.
  hour->sprite = std::make_shared<Sprite>(*hour->sprite);
  call("AButton_Pass_Open4");
  EXPECT_EQ(move->NoBack2_In, 0);
}

TEST_F(Locks, TheDoorShowsItsFivePicturesFiveTimesAFifthOfASecondApart) {
  items->key2_In = 1;
  move->swingGardenDoor();
  EXPECT_EQ(played("open"), 1);
  frames(17, kFrame);
  EXPECT_EQ(pictureOf("DoorMove_Go", move->DoorMove_Sp), 0);
  frames(2, kFrame);  // 0.19 s
  EXPECT_EQ(pictureOf("DoorMove_Go", move->DoorMove_Sp), 1);
  EXPECT_EQ(played("Gi_Oto"), 1);
  // Picture 1 is seen at 0.19 s and each later one 0.20 s after the last, which puts picture 5 at
  // 0.99 s. A further second must leave it there.
  for (int picture = 2; picture <= 5; ++picture) {
    frames(20, kFrame);
    EXPECT_EQ(pictureOf("DoorMove_Go", move->DoorMove_Sp), picture);
  }
  frames(100, kFrame);
  EXPECT_EQ(pictureOf("DoorMove_Go", move->DoorMove_Sp), 5);
}

// Item 9 decides between the first line and the others; 4, 11 and 16 are what the room may still
// hide. With only 9 found all three are named, and with 4 and 16 added just the sweet thing
// remains. Even with all four found, this tap only changes the line and the door does not swing.
TEST_F(Locks, TheLockedGardenDoorSaysWhatItWaitsForAndStaysShut) {
  struct Case {
    std::vector<int> found;
    std::string line;
  };
  const Case cases[] = {
      {{}, "The garden door is locked. Its keyhole wants a big iron key."},
      {{9},
       "The key will not turn while this room still hides something to stir with, "
       "something sweet and a green stone."},
      {{9, 4, 16}, "The key will not turn while this room still hides something sweet."},
      {{9, 4, 11, 16}, "The garden door is locked. The iron key should turn in it now."},
  };
  for (const Case& c : cases) {
    for (int n : {4, 9, 11, 16}) items->haveItem[n] = 0;
    for (int n : c.found) items->haveItem[n] = 1;
    call("AButton_Move");
    frames(100, kFrame);
    EXPECT_EQ(played("open"), 0);
    EXPECT_EQ(pictureOf("DoorMove_Go", move->DoorMove_Sp), 0);
    EXPECT_EQ(items->gardenDoorLine(), c.line);
  }
}

// Unlocking needs item 23 found and slot 3 selected, and the key is kept. Once door is 1 the slot
// no longer matters: the next tap starts the ending with slot 0. Its steps are bracketed around
// 4.5, 8.5 and 12.5 s after that tap.
TEST_F(Locks, TheLastDoorUnlocksWithTheKeyAndTheNextTapStartsTheEndingOnce) {
  items->haveItem[23] = 1;
  items->item_Flame_Set = 2;
  call("AApushButton_Door");
  EXPECT_EQ(move->door, 0) << "another slot selected";
  items->item_Flame_Set = 3;
  call("AApushButton_Door");
  EXPECT_EQ(move->door, 1);
  EXPECT_EQ(played("lastunlock"), 1);
  EXPECT_FALSE(object("Clear_fadeout").activeSelf());
  EXPECT_EQ(items->haveItem[23], 1);

  items->item_Flame_Set = 0;
  call("AApushButton_Door");
  EXPECT_TRUE(object("Clear_fadeout").activeSelf());
  EXPECT_EQ(played("lastunlock"), 1);

  // Taps during the ending do not start it again.
  frames(100, kFrame);
  call("AApushButton_Door");
  frames(348, kFrame);  // 4.48 s after the tap that started it
  EXPECT_NE(object("Title_Clear").position(), (Vec3{500, 0, 0}));
  frames(4, kFrame);  // 4.52 s
  EXPECT_EQ(object("Title_Clear").position(), (Vec3{500, 0, 0}));
  EXPECT_TRUE(object("Clear_fadein").activeSelf());
  frames(396, kFrame);  // 8.48 s
  EXPECT_FALSE(object("Congratulation").activeSelf());
  frames(4, kFrame);
  EXPECT_TRUE(object("Congratulation").activeSelf());
  frames(396, kFrame);  // 12.48 s
  EXPECT_FALSE(object("OPENURL_Gamen").activeSelf());
  frames(4, kFrame);
  EXPECT_TRUE(object("OPENURL_Gamen").activeSelf());

  object("Title_Clear").setPosition({0, 0, 0});
  frames(500, kFrame);
  EXPECT_EQ(object("Title_Clear").position(), (Vec3{0, 0, 0})) << "no second ending ran";
}

TEST_F(Locks, TheLastDoorStaysShutWithoutTheKey) {
  items->item_Flame_Set = 3;
  call("AApushButton_Door");
  // A second tap, because on an unlocked door it is the one that would start the ending.
  call("AApushButton_Door");
  EXPECT_EQ(move->door, 0);
  EXPECT_FALSE(object("Clear_fadeout").activeSelf());
  EXPECT_EQ(audio.played.size(), 0u);
}

}  // namespace
}  // namespace tr::testing

#include <algorithm>
#include <string_view>
#include <utility>

#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/puzzles/puzzle_tables.h"
#include "game/rooms/lock_openings.h"
#include "game/rooms/rooms_tables.h"
#include "game/rooms/transitions.h"
#include "game/shared/picture_cycle.h"
#include "platform/scene_object.h"

// The lock openings, the clock lock, the door animation and the last door.

namespace tr {

namespace {

// The clock opens with the hour hand on picture 9 and the minute hand on picture 6.
constexpr int kHourAnswer = 9;
constexpr int kMinuteAnswer = 6;
constexpr float kClockFadeSeconds = 0.18f;
// The lock opens as soon as the fade has brought the player to the pumpkin, so that its lid is
// seen to come off there: a pumpkin shown whole after the jump reads as a jump for nothing.
constexpr float kClockOpenSeconds = 0.75f;
constexpr float kDoorFirstSeconds = 0.18f;
constexpr float kDoorStepSeconds = 0.2f;
constexpr float kEndingSeconds = 4.5f;
// How long a try's sign stays; the clock's hands spring back once the rattle is heard.
constexpr float kSignSeconds = 0.7f;
constexpr float kHandsBackSeconds = 0.35f;
constexpr std::string_view kClockWaits =
    "The hands slip back: the dresser's compass stand is empty.";
constexpr std::string_view kClockOpens = "KABOTYA";
constexpr std::string_view kLidLoose = "LidLoose_KABOTYA";
constexpr std::string_view kClockOpened =
    "The clock strikes, and across the room the pumpkin's lid comes loose.";
constexpr float kLidLooseSeconds = 1.2f;
// The slot of the last key (items 3, 13 and 23 share it).
constexpr int kLastKey = 23;
// The unlocked door's steps: its light takes turns every other step until the door is
// tapped again, when it swings open a picture a step, well before the dark has fallen.
constexpr float kLastDoorStepSeconds = 0.25f;
constexpr int kLastDoorLight = 0;
constexpr int kLastDoorSwing = 2;
// What a wrong try says besides its sound and its frame's flash.
constexpr std::string_view kWrongLine = "Not the right answer.";
// The grate's latch, whose sixth press is its try, opens nothing: it says so when right.
constexpr std::string_view kEntryRightLine =
    "Its lamp lights: the latch is set. It opens nothing; the garden lies through the bars.";
constexpr std::string_view kEntrySetLine = "The latch is set, its lamp lit. It opens nothing more.";
// A press past a full row of pips: the row starts again, and says so, since the pips going out
// alone read as a fault.
constexpr std::string_view kRowFullLine =
    "One press too many: the lamps go out. Enter the code again from the first press.";
// The result the symbol dials leave once they show their answer.
constexpr int32_t kDialsSolved = 1;

}  // namespace

void MoveManager::openLock(const LockOpening& lock) {
  auto* pad = puzzles();
  if (pad == nullptr) return;
  const bool solved = pad->buttonNo == lock.result ||
                      (lock.orLampCounter && pad->buttonNo2 == lock.result) ||
                      (lock.result == kDialsSolved && pad->dialsShowAnswer(lock.flag));
  // A lock held by something else says so at every try, right code or wrong: a player told
  // only "wrong" would go on hunting for another code that does not exist.
  if (this->*lock.flag == 0 && !holds(lock.further, *this, items())) {
    lastTry_ = TryResult::Waiting;
    waitLine_ = lock.waitLine;
    return;
  }
  lastTry_ = TryResult::Wrong;
  if (!solved) return;
  lastTry_ = TryResult::None;
  if (this->*lock.flag != 0) return;
  lastTry_ = TryResult::Opened;

  wallNo_ = std::string(lock.openedView);
  invoke("Display", lock.displaySeconds);
  // The one direct call between controllers: the candles go out with the lock open.
  if (lock.putsCandlesOut) pad->Candle_Miss();
  play(unlock);
  if (!lock.openedLine.empty()) sayLine(lock.openedLine, false);
  this->*lock.flag = 1;
  pad->buttonNo = 0;
}

void MoveManager::AButton_Pass_Open4() {
  const auto* held = items();
  // Whatever time is set, the hands will not hold while the compass stand is empty.
  if (lockOpen[4] == 0 && (held == nullptr || held->rasinban_In != 1)) {
    lastTry_ = TryResult::Waiting;
    waitLine_ = kClockWaits;
    invoke("ClockHandsBack", kHandsBackSeconds);
    return;
  }
  lastTry_ = TryResult::Wrong;
  if (!showsPicture(Tokei1_Go, Tokei1_Sp, kHourAnswer)) return;
  if (!showsPicture(Tokei2_Go, Tokei2_Sp, kMinuteAnswer)) return;
  lastTry_ = TryResult::None;
  if (lockOpen[4] != 0) return;
  lastTry_ = TryResult::Opened;
  NoBack2_In = 1;
  invoke(fadeSequences()[0].start, kClockFadeSeconds);
  invoke("TOPEN4_2", kClockOpenSeconds);
}

void MoveManager::ClockHandsBack() {
  showPicture(Tokei1_Go, Tokei1_Sp, 0);
  showPicture(Tokei2_Go, Tokei2_Sp, 0);
}

void MoveManager::AMark_Attempt() {
  if (const auto* pad = puzzles(); pad != nullptr && pad->lastPressIgnored()) return;
  if (marksView_ != wallNo_) {
    clearMarks();
    marksView_ = wallNo_;
  }
  SceneObject* view = find(wallNo_).get();
  SceneObject* row = view != nullptr ? findInTree(*view, "Attempt_" + wallNo_) : nullptr;
  if (row == nullptr) return;
  if (marks_ < row->children().size()) {
    row->children()[marks_++]->setActive(true);
    return;
  }
  // The row holds as many pips as the code has presses, so one press more is never right:
  // it is refused where it can be seen, and the entry starts again from nothing.
  clearMarks();
  marksView_ = wallNo_;
  if (auto* pad = puzzles()) pad->buttonNo = 0;
  play(refuse);
  showSign("Wrong_" + wallNo_, kSignSeconds);
  sayLine(kRowFullLine, false);
}

void MoveManager::AAnswer_Entry() {
  const auto* pad = puzzles();
  if (pad == nullptr) return;
  if (pad->lastPressHeld()) {
    sayLine(kEntrySetLine, false);
    return;
  }
  if (pad->lastPressIgnored() || marksView_ != wallNo_) return;
  SceneObject* view = find(wallNo_).get();
  SceneObject* row = view != nullptr ? findInTree(*view, "Attempt_" + wallNo_) : nullptr;
  if (row == nullptr || marks_ < row->children().size()) return;
  clearMarks();
  marksView_ = wallNo_;
  if (pad->lastPressSolved()) {
    // The light and its chime come with the press; the line says that nothing more opens.
    sayLine(kEntryRightLine, false);
    return;
  }
  if (auto* p = puzzles()) p->buttonNo = 0;
  showSign("Wrong_" + wallNo_, kSignSeconds);
  sayLine(kWrongLine, false);
  play(wrong);
}

void MoveManager::clearMarks() {
  SceneObject* view = marksView_.empty() ? nullptr : find(marksView_).get();
  if (SceneObject* row = view != nullptr ? findInTree(*view, "Attempt_" + marksView_) : nullptr) {
    for (const auto& pip : row->children()) pip->setActive(false);
  }
  marks_ = 0;
}

void MoveManager::AAnswer_Try() {
  // A try takes the attempt, whatever it comes to: the pips empty, and so does the count they
  // show, or a code entered after a wrong try would run on from the old one's leftovers and
  // fail though every pip was right.
  clearMarks();
  SceneObject* view = find(wallNo_).get();
  const bool marked = view != nullptr && findInTree(*view, "Attempt_" + wallNo_) != nullptr;
  if (auto* pad = puzzles(); marked && pad != nullptr) pad->buttonNo = 0;
  const TryResult result = std::exchange(lastTry_, TryResult::None);
  if (result != TryResult::Wrong && result != TryResult::Waiting) return;
  const bool waits = result == TryResult::Waiting;
  showSign((waits ? "Waits_" : "Wrong_") + wallNo_, kSignSeconds);
  // Seen as well as heard: the line names what holds the lock (and brings the rattle).
  if (waits && !waitLine_.empty()) {
    sayLine(waitLine_);
  } else {
    // The frame's flash is soon gone; the line stays long enough to be read.
    if (!waits) sayLine(kWrongLine, false);
    play(waits ? refuse : wrong);
  }
}

void MoveManager::AAnswer_Lit() {
  const auto* pad = puzzles();
  if (pad == nullptr || !(pad->allLit(lamps()) || pad->allLit(candles()))) {
    lastTry_ = TryResult::None;
    return;
  }
  AAnswer_Try();
}

void MoveManager::showSign(const std::string& name, float seconds) {
  SceneObject* view = find(wallNo_).get();
  SceneObject* sign = view != nullptr ? findInTree(*view, name) : nullptr;
  if (sign == nullptr) return;
  // One sign at a time: a quick second try moves the sign on, never leaves two lit.
  setActive(shownSign_, false);
  sign->setActive(true);
  shownSign_ = sign->ref();
  invoke("HideSign", seconds);
}

void MoveManager::HideSign() {
  setActive(shownSign_, false);
  shownSign_ = {};
}

void MoveManager::TOPEN4_2() {
  NoBack2_In = 0;
  play(unlock);
  lockOpen[4] = 1;
  // What the clock opened is seen to open: the pumpkin's lid comes off in front of the
  // player, whom the fade has brought to it.
  if (wallNo_ == kClockOpens) {
    play(Kabotya_Oto);
    showSign(std::string(kLidLoose), kLidLooseSeconds);
    // Said as well as shown, since the fade has carried the player to another wall.
    sayLine(kClockOpened, false);
  }
}

void MoveManager::AButton_Move() {
  const ItemManager* held = items();
  // The door is one thing to tap, with three bindings: this one speaks for the locked door
  // tapped empty-handed (what it waits for); the next leads through it once unlocked; the
  // last answers an item held out to it (the key turns, or says why not).
  if (held != nullptr && held->key2_In != 1 && held->selectedItem() == 0) {
    sayLine(held->gardenDoorLine());
  }
}

void MoveManager::swingGardenDoor() {
  if (doorOpen_) return;
  play(open);
  invoke(std::string(kDoorStepPrefix) + "1", kDoorFirstSeconds);
}

void MoveManager::doorStep(int step) {
  if (step == 1) Display();
  showPicture(DoorMove_Go, DoorMove_Sp, step);
  if (step < kDoorSteps) {
    invoke(std::string(kDoorStepPrefix) + std::to_string(step + 1), kDoorStepSeconds);
  } else {
    doorOpen_ = true;
  }
  if (step == 1) play(Gi_Oto);
}

void MoveManager::placeGardenDoor() {
  const ItemManager* held = items();
  const bool unlocked = held != nullptr && held->key2_In == 1;
  // A resumed game finds the unlocked door standing open, as it was left.
  if (unlocked && !doorOpen_ && !doorPlaced_) {
    showPicture(DoorMove_Go, DoorMove_Sp, kDoorSteps);
    doorOpen_ = true;
  }
  if (!unlocked && doorOpen_) {
    showPicture(DoorMove_Go, DoorMove_Sp, 0);
    doorOpen_ = false;
  }
  doorPlaced_ = true;
}

void MoveManager::AApushButton_Door() {
  const auto* held = items();
  if (held != nullptr && held->holdsOut(kLastKey) && door == 0) {
    door = 1;
    play(lastunlock);
    // The key is seen to turn: the door shows itself unlocked, its light inviting the tap
    // that opens it.
    lastDoorPicture_ = kLastDoorLight;
    lastDoorTicks_ = 0;
    showPicture(LastDoor_Go, LastDoor_Sp, lastDoorPicture_);
    invoke("LastDoorStep", kLastDoorStepSeconds);
    return;
  }
  if (door == 1 && !endingStarted_) {
    endingStarted_ = true;
    setActive(Clear_fadeout, true);
    invoke("CLEAR_Display", kEndingSeconds);
    // The door's running steps turn from its light to its swing at their next step.
  }
}

void MoveManager::LastDoorStep() {
  if (lastDoorPicture_ >= kLastDoorPictures - 1) return;
  if (endingStarted_) {
    lastDoorPicture_ = std::max(lastDoorPicture_ + 1, kLastDoorSwing);
  } else if (++lastDoorTicks_ % 2 == 0) {
    lastDoorPicture_ = kLastDoorLight + 1 - lastDoorPicture_;
  }
  showPicture(LastDoor_Go, LastDoor_Sp, lastDoorPicture_);
  invoke("LastDoorStep", kLastDoorStepSeconds);
}

}  // namespace tr

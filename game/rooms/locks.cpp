#include "game/inventory/item_manager.h"
#include "game/navigation/component_of.h"
#include "game/navigation/move_manager.h"
#include "game/puzzles/button_pass_manager.h"
#include "game/rooms/lock_openings.h"
#include "game/rooms/rooms_tables.h"
#include "game/shared/picture_cycle.h"
#include "platform/scene_object.h"

// The lock openings, the clock lock, the door animation and the last door.

namespace tr {

namespace {

// The clock opens with the hour hand on picture 9 and the minute hand on picture 6.
constexpr int kHourAnswer = 9;
constexpr int kMinuteAnswer = 6;
constexpr float kClockFadeSeconds = 0.18f;
constexpr float kClockOpenSeconds = 2.0f;
constexpr float kDoorFirstSeconds = 0.18f;
constexpr float kDoorStepSeconds = 0.2f;
constexpr float kEndingSeconds = 4.5f;
// The slot of the last key (items 3, 13 and 23 share it).
constexpr int32_t kLastKeySlot = 3;

}  // namespace

void MoveManager::openLock(const LockOpening& lock) {
  auto* pad = puzzles();
  if (pad == nullptr) return;
  const bool solved =
      pad->buttonNo == lock.result || (lock.orLampCounter && pad->buttonNo2 == lock.result);
  if (!solved) return;
  if (this->*lock.flag != 0) return;
  if (!holds(lock.further, *this, items())) return;

  wallNo_ = std::string(lock.openedView);
  invoke("Display", lock.displaySeconds);
  // The one direct call between controllers: the candles go out with the lock open.
  if (lock.putsCandlesOut) pad->Candle_Miss();
  play(unlock);
  this->*lock.flag = 1;
  pad->buttonNo = 0;
}

void MoveManager::AButton_Pass_Open4() {
  if (!showsPicture(Tokei1_Go, Tokei1_Sp, kHourAnswer)) return;
  if (!showsPicture(Tokei2_Go, Tokei2_Sp, kMinuteAnswer)) return;
  if (t4open != 0) return;
  const auto* held = items();
  if (held == nullptr || held->rasinban_In != 1) return;
  NoBack2_In = 1;
  invoke(fadeSequences()[0].start, kClockFadeSeconds);
  invoke("TOPEN4_2", kClockOpenSeconds);
}

void MoveManager::TOPEN4_2() {
  NoBack2_In = 0;
  play(unlock);
  t4open = 1;
}

void MoveManager::AButton_Move() {
  play(open);
  invoke(std::string(kDoorStepPrefix) + "1", kDoorFirstSeconds);
}

void MoveManager::doorStep(int step) {
  if (step == 1) Display();
  showPicture(DoorMove_Go, DoorMove_Sp, step);
  if (step < kDoorSteps) {
    invoke(std::string(kDoorStepPrefix) + std::to_string(step + 1), kDoorStepSeconds);
  }
  if (step == 1) play(Gi_Oto);
}

void MoveManager::AApushButton_Door() {
  const auto* held = items();
  if (held != nullptr && held->haveItem23 == 1 && held->item_Flame_Set == kLastKeySlot &&
      door == 0) {
    door = 1;
    play(lastunlock);
    return;
  }
  if (door == 1 && !endingStarted_) {
    endingStarted_ = true;
    setActive(Clear_fadeout, true);
    invoke("CLEAR_Display", kEndingSeconds);
  }
}

}  // namespace tr

#include <string>
#include <string_view>

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/rooms/lock_openings.h"
#include "game/rooms/looks.h"
#include "game/rooms/rooms_tables.h"
#include "game/rooms/transitions.h"

// The rooms' handlers under their layout names. The families (the transitions, the lock
// openers, the fade, door and dial steps) are one implementation each, registered by a loop.

namespace tr {

namespace {

// A tap on a locked thing, or on the view that leads to it, with the item it wants held out
// uses the item there and then: a player who holds out the right thing expects it to work at
// once, not to be told the thing is locked and look for the keyhole.
struct HeldUse {
  std::string_view handler;
  int item;
  IntField<ItemManager> done;
  std::string_view use;
};
constexpr HeldUse kHeldUses[] = {
    // The little key on the dresser's glass doors, from the wall or on the glass.
    {"AUseHeld_Key", 3, &ItemManager::key_In, "AKey_ari"},
    // The compass on its stand, from the open lower doors.
    {"AUseHeld_Compass", 2, &ItemManager::rasinban_In, "ARasinban_ari"},
};

}  // namespace

void MoveManager::describeRooms(TypeBuilder<MoveManager>& type) {
  for (const Transition& row : transitions()) {
    type.handler(
        std::string(row.handler), [&row](MoveManager& m) { m.runTransition(row); }, row.access);
  }
  for (const LockOpening& lock : lockOpenings()) {
    type.handler(std::string(lock.handler), [&lock](MoveManager& m) { m.openLock(lock); });
  }
  for (const Look& row : looks()) {
    type.handler(std::string(row.handler), [&row](MoveManager& m) { m.look(row); });
  }
  for (const HeldUse& row : kHeldUses) {
    type.handler(std::string(row.handler),
                 [&row](MoveManager& m) { m.useHeldOnLock(row.item, row.done, row.use); });
  }
  type.handler("HideRoomLine", &MoveManager::HideRoomLine, Access::Private);
  type.handler("ForgetHeldLook", &MoveManager::ForgetHeldLook, Access::Private);
  type.handler("AButton_Pass_Open4", &MoveManager::AButton_Pass_Open4)
      .handler("TOPEN4_2", &MoveManager::TOPEN4_2, Access::Private)
      .handler("AAnswer_Try", &MoveManager::AAnswer_Try)
      .handler("AAnswer_Lit", &MoveManager::AAnswer_Lit)
      .handler("AMark_Attempt", &MoveManager::AMark_Attempt)
      .handler("AAnswer_Entry", &MoveManager::AAnswer_Entry)
      .handler("HideSign", &MoveManager::HideSign, Access::Private)
      .handler("ClockHandsBack", &MoveManager::ClockHandsBack, Access::Private)
      .handler("AButton_Move", &MoveManager::AButton_Move);
  for (int step = 1; step <= kDoorSteps; ++step) {
    type.handler(
        std::string(kDoorStepPrefix) + std::to_string(step),
        [step](MoveManager& m) { m.doorStep(step); }, Access::Private);
  }
  type.handler("AApushButton_Door", &MoveManager::AApushButton_Door)
      .handler("LastDoorStep", &MoveManager::LastDoorStep, Access::Private)
      .handler("AAAFADE_0", &MoveManager::AAAFADE_0)
      .handler("AAAFADE2_0", &MoveManager::AAAFADE2_0);
  for (const FadeSequence& fade : fadeSequences()) {
    for (int step = 1; step <= kFadeSteps; ++step) {
      type.handler(
          std::string(fade.stepPrefix) + std::to_string(step),
          [&fade, step](MoveManager& m) { m.fadeStep(fade, step); }, Access::Private);
    }
  }
  type.handler("AAAKama1", &MoveManager::AAAKama1).handler("AAAKama2", &MoveManager::AAAKama2);
  for (const Dial& dial : dials()) {
    type.handler(std::string(dial.handler), [&dial](MoveManager& m) { m.turnDial(dial); });
    if (!dial.dimStep.empty()) {
      type.handler(
          std::string(dial.dimStep), [&dial](MoveManager& m) { m.dimDial(dial); }, Access::Private);
    }
  }
  type.handler("AAPush_Book1_1", &MoveManager::AAPush_Book1_1)
      .handler("AAPush_Book1_2", &MoveManager::AAPush_Book1_2)
      .handler("ALook_BookLeft", [](MoveManager& m) { m.lookAtPage(0); })
      .handler("ALook_BookRight", [](MoveManager& m) { m.lookAtPage(1); })
      .handler("AATest_0", &MoveManager::AATest_0)
      .handler("CLEAR_Display", &MoveManager::CLEAR_Display)
      .handler("congratulation", &MoveManager::congratulation)
      .handler("OPENURL", &MoveManager::OPENURL)
      .handler("AAPush_Another", &MoveManager::AAPush_Another)
      .handler("AAPush_Review", &MoveManager::AAPush_Review)
      .handler("AABgmOnOff", &MoveManager::AABgmOnOff);
}

}  // namespace tr

/*
 * Ties the navigation controllers to the names the layouts use. registerNavigationTypes adds
 * MoveManager to the registry and hands the builder it gets back to MoveManager::describe, which
 * binds each name to a member pointer: data fields first, then the view and turning handlers, and
 * last the room handlers through describeRooms. Since names are bound to members rather than to an
 * object, no MoveManager has to exist when this runs. ViewCell is entered by its name alone.
 */
#include "game/navigation/register_navigation.h"

#include "game/navigation/move_manager.h"
#include "game/navigation/view_cell.h"

#include <string>

namespace tr {

// The names are the layout's: fields in declaration order, then the handlers of this
// folder, then those of game/rooms/.
void MoveManager::describe(TypeBuilder<MoveManager>& type) {
  type.field("Sumi_in", &MoveManager::Sumi_in);
  // The locks sit in one array but the layout knows them as separate fields, so each slot gets its
  // own name: n = 9 gives "t9open", bound to lockOpen[9]. The loop starts at 1 because slot 0
  // stands for no lock and has no layout name. Raising kLockCount adds names here without further
  // edits.
  for (int n = 1; n <= kLockCount; ++n) {
    type.field("t" + std::to_string(n) + "open", &MoveManager::lockOpen, n);
  }
  // The string is what a layout is matched by and the member name is free to differ, as "wallNo"
  // and wallNo_ do. A member can therefore be renamed on its own, while changing a string breaks
  // the tie to layouts that use it. The two Access::Private entries are private members; describe
  // can name them because it belongs to the class.
  type.field("kakure_In", &MoveManager::kakure_In)
      .field("Kama1_In", &MoveManager::Kama1_In)
      .field("Kama2_In", &MoveManager::Kama2_In)
      .field("BGM_In", &MoveManager::BGM_In)
      .field("NoBack_In", &MoveManager::NoBack_In)
      .field("NoBack2_In", &MoveManager::NoBack2_In)
      .field("Back2_In", &MoveManager::Back2_In)
      .field("door", &MoveManager::door)
      .field("wallNo", &MoveManager::wallNo_, Access::Private)
      .field("roomLine", &MoveManager::roomLine_, Access::Private)
      .field("move", &MoveManager::move)
      .field("LeftRightBack", &MoveManager::LeftRightBack)
      .field("conect", &MoveManager::sikakeLink)
      .field("conect2", &MoveManager::itemsLink)
      .field("conect3", &MoveManager::puzzlesLink)
      .field("Clear_fadeout", &MoveManager::Clear_fadeout)
      .field("Clear_fadein", &MoveManager::Clear_fadein)
      .field("BGM", &MoveManager::BGM)
      .field("BGM2", &MoveManager::BGM2)
      .field("Title_Clear", &MoveManager::Title_Clear)
      .field("OPENURL_Gamen", &MoveManager::OPENURL_Gamen)
      .field("Congratulation", &MoveManager::Congratulation)
      .field("DoorMove_Go", &MoveManager::DoorMove_Go)
      .field("No_Back", &MoveManager::No_Back)
      .field("Fade_Go", &MoveManager::Fade_Go)
      .field("Fade2_Go", &MoveManager::Fade2_Go)
      .field("Book1_Go", &MoveManager::Book1_Go)
      .field("PObake_Go", &MoveManager::PObake_Go)
      .field("Rasinban_Go", &MoveManager::Rasinban_Go)
      .field("Tokei1_Go", &MoveManager::Tokei1_Go)
      .field("Tokei1ok_Go", &MoveManager::Tokei1ok_Go)
      .field("Tokei2_Go", &MoveManager::Tokei2_Go)
      .field("Tokei2ok_Go", &MoveManager::Tokei2ok_Go)
      .field("Kama1_Go", &MoveManager::Kama1_Go)
      .field("Kama1Hiki_Go", &MoveManager::Kama1Hiki_Go)
      .field("Kama1Hiki2_Go", &MoveManager::Kama1Hiki2_Go)
      .field("Kama2_Go", &MoveManager::Kama2_Go)
      .field("Kama2Hiki_Go", &MoveManager::Kama2Hiki_Go)
      .field("T9open_Go", &MoveManager::T9open_Go)
      .field("DoorMove_Sp", &MoveManager::DoorMove_Sp)
      .field("Fade_Sp", &MoveManager::Fade_Sp)
      .field("Fade2_Sp", &MoveManager::Fade2_Sp)
      .field("Book1_Sp", &MoveManager::Book1_Sp)
      .field("Rasinban_Sp", &MoveManager::Rasinban_Sp)
      .field("Tokei1_Sp", &MoveManager::Tokei1_Sp)
      .field("Tokei2_Sp", &MoveManager::Tokei2_Sp)
      .field("unlock", &MoveManager::unlock)
      .field("open", &MoveManager::open)
      .field("get", &MoveManager::get)
      .field("push1", &MoveManager::push1)
      .field("push2", &MoveManager::push2)
      .field("lastunlock", &MoveManager::lastunlock)
      .field("tetugousi_Oto", &MoveManager::tetugousi_Oto)
      .field("clearsong", &MoveManager::clearsong)
      .field("book_Oto", &MoveManager::book_Oto)
      .field("Gi_Oto", &MoveManager::Gi_Oto)
      .field("Kusa_Oto", &MoveManager::Kusa_Oto)
      .field("Kabotya_Oto", &MoveManager::Kabotya_Oto)
      .field("refuse", &MoveManager::refuse)
      .field("wrong", &MoveManager::wrong)
      .field("steps", &MoveManager::steps)
      .field("RoomLine_Go", &MoveManager::RoomLine_Go)
      .field("LastDoor_Go", &MoveManager::LastDoor_Go)
      .field("LastDoor_Sp", &MoveManager::LastDoor_Sp)
      .handler("Display", &MoveManager::Display)
      .handler("PushButtonRight", &MoveManager::PushButtonRight)
      .handler("PushButtonLeft", &MoveManager::PushButtonLeft)
      .handler("PushButtonBack", &MoveManager::PushButtonBack)
      .handler("AAABack2", &MoveManager::AAABack2)
      .handler("All", &MoveManager::All);
  // Goes on with the same builder, so the room handlers join the type that already holds the
  // fields and handlers above.
  describeRooms(type);
}

void registerNavigationTypes(Registry& registry) {
  auto moveManager = registry.add<MoveManager>("MoveManager");
  // describe takes the builder by non-const reference, which a temporary cannot bind to, hence the
  // named variable.
  MoveManager::describe(moveManager);
  registry.add<ViewCell>("ViewCell");
}

}  // namespace tr

/*
 * Tests one condition against the current flags, reading the field through the member pointer the
 * condition itself carries.
 */
#include "game/rooms/conditions.h"

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"

namespace tr {

bool holds(const Condition& c, const MoveManager& rooms, const ItemManager* items) {
  switch (c.kind) {
    case Condition::Kind::None:
      return true;
    case Condition::Kind::RoomIs:
      return c.room.of(rooms) == c.value;
    case Condition::Kind::ItemIs:
      return items != nullptr && items->*c.item == c.value;
    case Condition::Kind::NotHolding:
      // Without an item controller this fails too, rather than passing as empty-handed.
      return items != nullptr && !items->holdsOut(c.value);
  }
  return false;
}

}  // namespace tr

#pragma once

#include <cstdint>

#include "game/shared/int_field.h"

namespace tr {

class ItemManager;
class MoveManager;

// One test of a handler's condition on a flag of the rooms or of the item controller.
struct Condition {
  enum class Kind : uint8_t {
    None,        // no test: always holds
    RoomIs,      // MoveManager's `room` equals `value`
    ItemIs,      // ItemManager's `item` equals `value`
    NotHolding,  // item number `value` is not the one held out (ItemManager::holdsOut)
  };
  Kind kind = Kind::None;
  IntField<MoveManager> room = nullptr;
  IntField<ItemManager> item = nullptr;
  int32_t value = 0;
};

constexpr Condition roomIs(IntField<MoveManager> room, int32_t value) {
  return {Condition::Kind::RoomIs, room, nullptr, value};
}
constexpr Condition itemIs(IntField<ItemManager> item, int32_t value) {
  return {Condition::Kind::ItemIs, nullptr, item, value};
}
constexpr Condition notHolding(int32_t item) {
  return {Condition::Kind::NotHolding, nullptr, nullptr, item};
}

// Whether `c` holds. A test on the item controller fails when there is none to read.
bool holds(const Condition& c, const MoveManager& rooms, const ItemManager* items);

}  // namespace tr

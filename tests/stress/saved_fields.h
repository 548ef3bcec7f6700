#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

namespace tr::stress {

// One key of the saved game and the controller field it mirrors, by registered names.
struct SavedField {
  std::string key;    // "KEY_T3OPEN"
  std::string owner;  // "MoveManager"
  std::string field;  // "t3open"
};

// Every key of the saved-key tables whose field the registry knows, in table order. The names
// come from matching each table's member against the registry's fields, so keys and fields
// added to the game later are picked up without a change here.
std::vector<SavedField> savedFields(const Registry& registry);

}  // namespace tr::stress

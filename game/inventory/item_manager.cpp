#include "game/inventory/item_manager.h"

#include "game/title/saved_keys.h"

namespace tr {

void ItemManager::start() {
  restoreSavedFlags(settings(), *this);
}

void ItemManager::Save() {
  writeSavedFlags(settings(), *this);
}

}  // namespace tr

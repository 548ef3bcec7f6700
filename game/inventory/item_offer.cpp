#include "game/inventory/item_manager.h"
#include "game/inventory/item_tables.h"
#include "game/navigation/move_manager.h"

// What the item bar offers of each slot's three items: which are in the hand, which one is in
// front, which the selection stands for, and which pictures show them.

namespace tr {

namespace {

constexpr int kBlade = 5;
// The screwdriver is drawn in place of the blade once it is made.
constexpr size_t kScrewdriverSlotPicture = 4;
// So is the half-poured flask in place of the full one, in the brew's slot.
constexpr size_t kHalfBrewSlotPicture = 4;

}  // namespace

bool ItemManager::usedUp(int number) const {
  return itemUsedUp(*this, rooms(), number);
}

bool ItemManager::needed(int number) const {
  const int32_t* state = item(number);
  return state != nullptr && *state == 1 && kItemPurposes[number - 1].hasUse && !usedUp(number);
}

int ItemManager::heldItems(int slot, std::array<int, 3>& held) const {
  int count = 0;
  if (slot < 1 || slot > kSlotCount) return 0;
  const MoveManager* r = rooms();
  for (int number : {slot, slot + 10, slot + 20}) {
    if (*item(number) != 1) continue;
    if (!itemUsedUp(*this, r, number) || itemKeptInBar(*this, r, number)) held[count++] = number;
  }
  return count;
}

int ItemManager::shownItem(int slot) const {
  if (slot < 1 || slot > kSlotCount) return 0;
  std::array<int, 3> held{};
  const int count = heldItems(slot, held);
  const int chosen = chosen_[slot];
  int mostNeeded = 0;
  for (int i = 0; i < count; ++i) {
    if (held[i] == chosen) return chosen;
    if (needed(held[i])) mostNeeded = held[i];
  }
  if (mostNeeded != 0) return mostNeeded;
  if (count > 0) return held[count - 1];
  // Nothing left in the hand: the last found item stays, ticked off.
  for (int number : {slot + 20, slot + 10, slot}) {
    if (*item(number) == 1) return number;
  }
  return 0;
}

int ItemManager::selectedItem() const {
  return shownItem(item_Flame_Set);
}

bool ItemManager::holdsOut(int number) const {
  const int32_t* state = item(number);
  return state != nullptr && *state == 1 && item_Flame_Set == (number - 1) % kSlotCount + 1 &&
         selectedItem() == number;
}

bool ItemManager::itemShown(int number) const {
  const int32_t* state = item(number);
  if (state == nullptr || *state != 1) return false;
  const int slot = (number - 1) % kSlotCount + 1;
  if (shownItem(slot) == number) return true;
  // Every other item in the hand has a place at the slot's corner.
  std::array<int, 3> held{};
  const int count = heldItems(slot, held);
  for (int i = 0; i < count; ++i) {
    if (held[i] == number) return true;
  }
  return false;
}

size_t ItemManager::slotPictureOf(int number) const {
  if (number == kBlade && driba_In == 1) return kScrewdriverSlotPicture;
  if (number == kBrewItem && brewHalfPoured()) return kHalfBrewSlotPicture;
  return static_cast<size_t>((number - 1) / kSlotCount + 1);
}

int ItemManager::closeUpPictureOf(int number) const {
  if (number == kBrewItem && brewHalfPoured()) return kHalfBrewPicture;
  return number == kBlade && driba_In == 1 ? kScrewdriverPicture : number;
}

bool ItemManager::brewHalfPoured() const {
  const MoveManager* r = rooms();
  return r != nullptr && r->Kama1_In + r->Kama2_In == 1;
}

}  // namespace tr

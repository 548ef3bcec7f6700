#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/inventory/item_manager.h"
#include "game/inventory/item_tables.h"
#include "game/navigation/move_manager.h"

// Using the selected item on the rooms' things, and the two follow-ups that hand over an
// item a moment later.

namespace tr {

void ItemManager::use(std::string_view handler) {
  for (const UseRule& rule : kUseRules) {
    if (rule.handler != handler) continue;
    // The unlocked door is a doorway: a tap on it goes through, whatever is held.
    if (this->*rule.flag != 0 && rule.followUp == FollowUp::OpenDoor) return;
    if (this->*rule.flag != 0) continue;
    // The item held out must be the rule's own, not another of its slot: a chair at the
    // front of the second key's slot does not turn the garden door's lock.
    if (rule.item != 0 ? !holdsOut(rule.item) : item_Flame_Set != rule.slot) continue;
    if (rule.alsoNeeds != nullptr && this->*rule.alsoNeeds != 1) continue;
    if (!waitsOver(handler)) {
      say(waitLine(handler));
      play(refuse_Oto);
      return;
    }
    this->*rule.flag = 1;
    finishUse(this->*rule.clip);
    switch (rule.followUp) {
      case FollowUp::None:
        break;
      case FollowUp::LastKey:
        LAST_KEY();
        break;
      case FollowUp::ThirdScrew:
        invoke("NEZI3", kThirdScrewDelay);
        break;
      case FollowUp::OpenDoor:
        if (MoveManager* r = rooms()) r->swingGardenDoor();
        break;
      case FollowUp::GemSet:
        if (panel1_In == 1 && panel2_In == 1) say(kHearthLitLine);
        break;
    }
    return;
  }
  refuse(handler);
}

namespace {

// A part that must be combined before it can work, or a sweet held out to another sweet's plate,
// answers why when it is tried there.
struct Refusal {
  std::span<const std::string_view> handlers;  // the uses it is tried on
  int item;                                    // the selected item that is refused
  ItemFlag unlessSet;                          // no refusal once this flag is 1
  std::string_view line;
};
constexpr std::string_view kScrews[3] = {"ANezi_ari", "ANezi2_ari", "ANezi3_ari"};
constexpr std::string_view kRoundSetting[1] = {"AEmeraru1_ari"};
constexpr std::string_view kEightSidedSetting[1] = {"AEmeraru2_ari"};
constexpr std::string_view kTopPlate[1] = {"AKasi1_ari"};
constexpr std::string_view kMiddlePlate[1] = {"AKasi2_ari"};
constexpr std::string_view kBottomPlate[1] = {"AKasi3_ari"};
// A sweet held out to another sweet's plate: sweets do go on the plates, just not that one.
constexpr std::string_view kOtherPlateLine =
    "Not this sweet. Tap the ghost: it shows which sweet goes on which plate.";
constexpr Refusal kRefusals[] = {
    {kScrews, 5, &ItemManager::driba_In, "It needs a handle."},
    {kScrews, 6, &ItemManager::driba_In, "It needs a blade."},
    {kRoundSetting, 17, &ItemManager::panel2_In, "This setting is round; it fits the other."},
    {kEightSidedSetting, 16, &ItemManager::panel1_In, "This one has eight sides; try the other."},
    {kTopPlate, 21, &ItemManager::kasi1_In, kOtherPlateLine},
    {kTopPlate, 22, &ItemManager::kasi1_In, kOtherPlateLine},
    {kMiddlePlate, 20, &ItemManager::kasi2_In, kOtherPlateLine},
    {kMiddlePlate, 21, &ItemManager::kasi2_In, kOtherPlateLine},
    {kBottomPlate, 20, &ItemManager::kasi3_In, kOtherPlateLine},
    {kBottomPlate, 22, &ItemManager::kasi3_In, kOtherPlateLine},
};
// Any other item held out to a thing that has no use for it.
constexpr std::string_view kNoUseLine = "That is of no use here.";

}  // namespace

void ItemManager::refuse(std::string_view handler) {
  const int selected = selectedItem();
  for (const Refusal& r : kRefusals) {
    if (r.item != selected || this->*r.unlessSet == 1) continue;
    for (std::string_view h : r.handlers) {
      if (h != handler) continue;
      // The refusal speaks of the thing itself, so its look would only be a second line.
      say(r.line);
      play(refuse_Oto);
      return;
    }
  }
  // Empty-handed, the thing's own look (if it has one) answers instead.
  if (selected == 0) return;
  say(kNoUseLine);
  play(refuse_Oto);
  // Held out, the item is refused and the thing still says what it is: a player who always
  // holds something would otherwise never hear it.
  if (MoveManager* world = rooms()) world->sayHeldLook();
}

bool ItemManager::waitsOver(std::string_view handler) const {
  for (const UseWait& wait : kUseWaits) {
    if (wait.handler != handler) continue;
    for (int n : wait.items) {
      if (n != 0 && *item(n) != 1) return false;
    }
  }
  return true;
}

std::string ItemManager::waitLine(std::string_view handler) const {
  std::vector<std::string_view> missing;
  for (const UseWait& wait : kUseWaits) {
    if (wait.handler != handler) continue;
    for (size_t k = 0; k < std::size(wait.items); ++k) {
      if (wait.items[k] != 0 && *item(wait.items[k]) != 1) missing.push_back(wait.clues[k]);
    }
  }
  if (missing.empty()) return std::string(kWaitLine);
  std::string line = "The key will not turn while this room still hides ";
  for (size_t k = 0; k < missing.size(); ++k) {
    if (k > 0) line += k + 1 == missing.size() ? " and " : ", ";
    line += missing[k];
  }
  return line + ".";
}

std::string ItemManager::gardenDoorLine() const {
  constexpr int kGardenKey = 9;
  constexpr std::string_view kGardenKeyUse = "AKey2_ari";
  if (*item(kGardenKey) == 0) return "The garden door is locked. Its keyhole wants a big iron key.";
  if (waitsOver(kGardenKeyUse))
    return "The garden door is locked. The iron key should turn in it now.";
  return waitLine(kGardenKeyUse);
}

void ItemManager::finishUse(const ClipRef& clip) {
  Save();
  play(clip);
  item_Flame_Set = 0;
  Flame_Display();
}

void ItemManager::ADokuro_ari() {
  constexpr int kSkull = 13;
  if (dokuro_In == 1) {
    // Taken back into the hand, whatever is selected.
    dokuro_In = 0;
    Save();
    play(tetu_Oto);
    return;
  }
  if (dokuro_In == 0 && holdsOut(kSkull)) {
    dokuro_In = 1;
    finishUse(tetu_Oto);
    return;
  }
  refuse("ADokuro_ari");
}

void ItemManager::LAST_KEY() {
  if (kasi1_In == 1 && kasi2_In == 1 && kasi3_In == 1) invoke("LAST_KEY2", kLastKeyDelay);
}

void ItemManager::LAST_KEY2() {
  openCloseUp(kLastKeyItem);
  pickUp(kLastKeyItem);
  setRoomsNoBack(0);
}

void ItemManager::NEZI3() {
  pickUp(kIronPlateItem);
  openCloseUp(kIronPlateItem);
}

}  // namespace tr
